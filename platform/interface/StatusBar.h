// A status bar: a bar that fills as work proceeds, with a label and a text above it at the left
// and a trailing text and trailing label at the right.
#pragma once

#include <AppDefs.h>
#include <String.h>
#include <View.h>

// The value runs from 0 to MaxValue() (100 unless set); Update adds to it and SetTo sets it,
// both kept within those limits. Above the bar: the label and after it the text at the left;
// at the right the trailing text and after it the trailing label. The view also answers
// B_UPDATE_STATUS_BAR ("delta", "text", "trailing_text") and B_RESET_STATUS_BAR ("label",
// "trailing_label"), so another thread can drive it with messages.
class _EXPORT BStatusBar : public BView {
public:
	BStatusBar(BRect frame, const char* name, const char* label = nullptr,
		const char* trailingLabel = nullptr);
	// Without a frame, for a layout.
	explicit BStatusBar(
		const char* name, const char* label = nullptr, const char* trailingLabel = nullptr);
	~BStatusBar() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;
	void MessageReceived(BMessage* message) override;
	void GetPreferredSize(float* width, float* height) override;

	virtual void SetBarColor(rgb_color color);
	rgb_color BarColor() const;
	// The bar's height in pixels, its frame included; 16 unless set.
	virtual void SetBarHeight(float height);
	float BarHeight() const;

	virtual void SetText(const char* string);
	virtual void SetTrailingText(const char* string);
	// A maximum that is not positive is refused.
	virtual void SetMaxValue(float max);

	// Adds `delta` to the value; a non-null text or trailing text replaces the current one.
	virtual void Update(
		float delta, const char* text = nullptr, const char* trailingText = nullptr);
	void SetTo(float value, const char* text = nullptr, const char* trailingText = nullptr);
	// Back to 0 with no texts and a maximum of 100, and the labels given (none when null).
	virtual void Reset(const char* label = nullptr, const char* trailingLabel = nullptr);

	float CurrentValue() const;
	float MaxValue() const;
	const char* Text() const;
	const char* TrailingText() const;
	const char* Label() const;
	const char* TrailingLabel() const;

private:
	// The bar's rectangle under the line of text.
	BRect _BarFrame() const;
	float _TextHeight() const;

	BString fLabel;
	BString fTrailingLabel;
	BString fText;
	BString fTrailingText;
	float fValue;
	float fMax;
	float fBarHeight;
	rgb_color fBarColor;
};
