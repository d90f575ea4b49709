// A push button: pressed and released over it, or Enter when it is the default, it invokes.
#pragma once

#include <Control.h>

class _EXPORT BButton : public BControl {
public:
	// Takes ownership of `message`.
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Without a frame, for a layout; takes ownership of `message`.
	BButton(const char* name, const char* label, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE);
	explicit BButton(const char* label, BMessage* message = nullptr);
	~BButton() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void GetPreferredSize(float* width, float* height) override;
	void ResizeToPreferred() override;

	// A default button has a heavier frame and answers Enter in its window. Made default before
	// it is attached, it becomes its window's default when attached; the last one wins.
	virtual void MakeDefault(bool isDefault);
	bool IsDefault() const;

private:
	// The three faces a button shows.
	enum class Look { kNormal, kPressed, kDisabled };

	void _DrawFrame(BRect frame, Look look, bool isDefault);
	void _DrawLabel(BRect face, Look look);

	// Asked for by MakeDefault; what counts once attached is the window's record.
	bool fWantsDefault;
	// A press began over the button and its release is awaited.
	bool fTracking;
};
