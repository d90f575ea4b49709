// A view of multi-line text laid out in a text rectangle, with word wrapping.
// Keyboard editing is not offered yet: an editable text view accepts no keys.
#pragma once

#include <vector>

#include <Font.h>
#include <String.h>
#include <View.h>

class BTextView : public BView {
public:
	// `textRect` is in the view's coordinates; lines are laid out inside its width.
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
		const rgb_color* color, uint32 resizingMode, uint32 flags);
	~BTextView() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;
	void KeyDown(const char* bytes, int32 numBytes) override;

	void SetText(const char* text);
	void SetText(const char* text, int32 length);
	// Never null: "" when empty.
	const char* Text() const;
	int32 TextLength() const;

	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;
	void SetTextRect(BRect rect);
	BRect TextRect() const;

	// Lines break at line feeds and, with word wrap, before the word that would cross the text
	// rectangle's right edge (a word wider than the rectangle breaks inside). These work on a
	// text view attached to no window.
	int32 CountLines() const;
	float LineWidth(int32 lineIndex = 0) const;
	float LineHeight(int32 lineIndex = 0) const;
	float TextHeight(int32 startLine, int32 endLine) const;

	// The whole text takes the font properties in `mask` and, when given, the colour.
	void SetFontAndColor(
		const BFont* font, uint32 mask = B_FONT_ALL, const rgb_color* color = nullptr);
	void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = nullptr,
		bool* sameColor = nullptr) const;

private:
	// One laid-out line: `length` bytes of the text from `offset`, without a line feed or the
	// spaces at a wrap, and their width.
	struct Line {
		int32 offset;
		int32 length;
		float width;
	};

	void _Init(BRect textRect, const rgb_color* color);
	// Lays the text out anew when the text, the text rectangle, the wrapping or the view's font
	// changed since the last time. The font is compared because BView::SetFontSize and
	// BView::SetFont change it without the text view hearing of it.
	void _LayOutIfNeeded() const;
	void _WrapParagraph(int32 start, int32 end, const BFont& font) const;
	void _TextChanged();

	BString fText;
	BRect fTextRect;
	rgb_color fColor;
	bool fEditable;
	bool fSelectable;
	bool fWordWrap;
	mutable std::vector<Line> fLines;
	mutable BFont fLayoutFont;
	mutable bool fLayoutValid;
};
