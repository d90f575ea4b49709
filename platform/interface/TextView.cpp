// BTextView: multi-line text laid out in a text rectangle, broken at line feeds and wrapped.
#include <TextView.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr rgb_color kDefaultTextColor = {0, 0, 0, 255};

bool IsBreakingSpace(char c)
{
	return c == ' ' || c == '\t';
}

// UTF-8 continuation bytes never start a character.
bool IsCharacterStart(char c)
{
	return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

float WidthOf(const BFont& font, const char* text, int32 length)
{
	return length > 0 ? font.StringWidth(text, length) : 0;
}

} // namespace

BTextView::BTextView(
	BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(textRect, nullptr);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
	const rgb_color* color, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(textRect, color);
	if (font != nullptr)
		SetFont(font);
}

BTextView::~BTextView() = default;

void BTextView::_Init(BRect textRect, const rgb_color* color)
{
	fTextRect = textRect;
	fColor = color != nullptr ? *color : kDefaultTextColor;
	fEditable = true;
	fSelectable = true;
	fWordWrap = true;
	fLayoutValid = false;
}

void BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
	Invalidate();
}

void BTextView::Draw(BRect updateRect)
{
	_LayOutIfNeeded();
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	const float lineHeight = LineHeight(0);
	// The low colour stands for the background when text is drawn in copy mode.
	SetLowColor(ViewColor());
	SetHighColor(fColor);
	for (size_t i = 0; i < fLines.size(); i++) {
		const float top = fTextRect.top + static_cast<float>(i) * lineHeight;
		if (top > updateRect.bottom)
			break;
		if (top + lineHeight <= updateRect.top || fLines[i].length == 0)
			continue;
		DrawString(fText.String() + fLines[i].offset, fLines[i].length,
			BPoint(fTextRect.left, top + fontHeight.ascent));
	}
}

void BTextView::FrameResized(float newWidth, float newHeight)
{
	Invalidate();
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	BView::KeyDown(bytes, numBytes);
}

void BTextView::SetText(const char* text)
{
	fText.SetTo(text);
	_TextChanged();
}

void BTextView::SetText(const char* text, int32 length)
{
	fText.SetTo(text, length);
	_TextChanged();
}

const char* BTextView::Text() const
{
	return fText.String();
}

int32 BTextView::TextLength() const
{
	return fText.Length();
}

void BTextView::MakeEditable(bool editable)
{
	fEditable = editable;
}

bool BTextView::IsEditable() const
{
	return fEditable;
}

void BTextView::MakeSelectable(bool selectable)
{
	fSelectable = selectable;
}

bool BTextView::IsSelectable() const
{
	return fSelectable;
}

void BTextView::SetWordWrap(bool wrap)
{
	if (wrap == fWordWrap)
		return;
	fWordWrap = wrap;
	_TextChanged();
}

bool BTextView::DoesWordWrap() const
{
	return fWordWrap;
}

void BTextView::SetTextRect(BRect rect)
{
	if (rect == fTextRect)
		return;
	fTextRect = rect;
	_TextChanged();
}

BRect BTextView::TextRect() const
{
	return fTextRect;
}

int32 BTextView::CountLines() const
{
	_LayOutIfNeeded();
	return static_cast<int32>(fLines.size());
}

float BTextView::LineWidth(int32 lineIndex) const
{
	_LayOutIfNeeded();
	if (lineIndex < 0 || lineIndex >= static_cast<int32>(fLines.size()))
		return 0;
	return fLines[lineIndex].width;
}

float BTextView::LineHeight(int32 lineIndex) const
{
	// Every line has the one font of the whole text.
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	return std::ceil(fontHeight.ascent + fontHeight.descent + fontHeight.leading);
}

float BTextView::TextHeight(int32 startLine, int32 endLine) const
{
	const int32 last = CountLines() - 1;
	startLine = std::max(startLine, int32(0));
	endLine = std::min(endLine, last);
	if (endLine < startLine)
		return 0;
	return static_cast<float>(endLine - startLine + 1) * LineHeight(startLine);
}

void BTextView::SetFontAndColor(const BFont* font, uint32 mask, const rgb_color* color)
{
	if (font != nullptr)
		SetFont(font, mask);
	if (color != nullptr)
		fColor = *color;
	_TextChanged();
}

void BTextView::GetFontAndColor(
	BFont* font, uint32* sameProperties, rgb_color* color, bool* sameColor) const
{
	GetFont(font);
	if (sameProperties != nullptr)
		*sameProperties = B_FONT_ALL;
	if (color != nullptr)
		*color = fColor;
	if (sameColor != nullptr)
		*sameColor = true;
}

void BTextView::_TextChanged()
{
	fLayoutValid = false;
	Invalidate();
}

void BTextView::_LayOutIfNeeded() const
{
	BFont font;
	GetFont(&font);
	if (fLayoutValid && font == fLayoutFont)
		return;
	fLines.clear();
	const char* text = fText.String();
	const int32 length = fText.Length();
	int32 start = 0;
	// Every line feed starts a new line, so a text that ends in one ends in an empty line.
	while (true) {
		int32 end = start;
		while (end < length && text[end] != '\n')
			end++;
		if (fWordWrap)
			_WrapParagraph(start, end, font);
		else
			fLines.push_back(Line{start, end - start, WidthOf(font, text + start, end - start)});
		if (end == length)
			break;
		start = end + 1;
	}
	fLayoutFont = font;
	fLayoutValid = true;
}

void BTextView::_WrapParagraph(int32 start, int32 end, const BFont& font) const
{
	const char* text = fText.String();
	const float maxWidth = fTextRect.Width();
	int32 lineStart = start;
	while (true) {
		// The words taken into the line so far: up to `contentEnd`, and their spaces up to
		// `lineEnd`.
		int32 contentEnd = lineStart;
		int32 lineEnd = lineStart;
		int32 position = lineStart;
		bool wrapped = false;
		while (position < end) {
			int32 wordEnd = position;
			while (wordEnd < end && !IsBreakingSpace(text[wordEnd]))
				wordEnd++;
			int32 spaceEnd = wordEnd;
			while (spaceEnd < end && IsBreakingSpace(text[spaceEnd]))
				spaceEnd++;
			if (WidthOf(font, text + lineStart, wordEnd - lineStart) > maxWidth) {
				wrapped = true;
				break;
			}
			contentEnd = wordEnd;
			lineEnd = spaceEnd;
			position = spaceEnd;
		}
		if (!wrapped) {
			// The paragraph's last line keeps its trailing spaces in its width.
			fLines.push_back(
				Line{lineStart, end - lineStart, WidthOf(font, text + lineStart, end - lineStart)});
			return;
		}
		if (lineEnd == lineStart) {
			// The first word alone is too wide: break inside it after the last character that
			// fits, and after one character at least.
			int32 cut = lineStart + 1;
			while (cut < end && !IsCharacterStart(text[cut]))
				cut++;
			for (int32 next = cut; next < end && !IsBreakingSpace(text[next]);) {
				next++;
				while (next < end && !IsCharacterStart(text[next]))
					next++;
				if (WidthOf(font, text + lineStart, next - lineStart) > maxWidth)
					break;
				cut = next;
			}
			contentEnd = cut;
			lineEnd = cut;
		}
		fLines.push_back(Line{lineStart, contentEnd - lineStart,
			WidthOf(font, text + lineStart, contentEnd - lineStart)});
		lineStart = lineEnd;
	}
}
