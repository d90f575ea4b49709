// A view that shows one line of text.
#pragma once

#include <String.h>
#include <View.h>

class _EXPORT BStringView : public BView {
public:
	BStringView(BRect frame, const char* name, const char* text,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	// Without a frame, for a layout.
	BStringView(const char* name, const char* text, uint32 flags = B_WILL_DRAW);
	~BStringView() override;

	// Archiving (StringViewArchive.cpp): "_text" and "_align", beside the view's fields.
	explicit BStringView(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	void AttachedToWindow() override;
	// The text in the high colour on the view colour, its baseline above the font's descent; cut
	// at its end with an ellipsis when it is wider than the view.
	void Draw(BRect updateRect) override;
	void GetPreferredSize(float* width, float* height) override;
	// For layouts: its text sets every size.
	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;
	// Placed in a wider cell as its text is aligned, in the middle of a taller one.
	BAlignment LayoutAlignment() override;
	void ResizeToPreferred() override;

	void SetText(const char* text);
	// Null when no text was given.
	const char* Text() const;
	// B_ALIGN_LEFT (0), B_ALIGN_RIGHT (1), B_ALIGN_CENTER (2).
	void SetAlignment(alignment flag);
	alignment Alignment() const;

private:
	BString fText;
	bool fHasText;
	alignment fAlignment;
};
