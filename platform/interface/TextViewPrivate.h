// What the text view's source files share: UTF-8 steps, word characters and the undo record.
#pragma once

#include <String.h>
#include <TextView.h>

namespace saffron::text {

// The message that makes the caret blink.
inline constexpr uint32 kBlinkMessage = '_TVB';

// UTF-8 continuation bytes never start a character.
inline bool IsCharacterStart(char c)
{
	return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Letters, digits, the underscore and every character beyond ASCII make words.
inline bool IsWordByte(char c)
{
	const unsigned char byte = static_cast<unsigned char>(c);
	return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
		(byte >= 'a' && byte <= 'z') || byte == '_';
}

inline bool SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Two runs that draw alike.
inline bool SameStyle(const text_run& a, const text_run& b)
{
	return a.font == b.font && SameColor(a.color, b.color);
}

} // namespace saffron::text

struct BTextView::UndoRecord {
	undo_state state;
	BString text;
	std::vector<text_run> styles;
	int32 selStart;
	int32 selEnd;
	// Undone once already: undoing again redoes.
	bool redo;
	// A run of typing still adding to this step.
	bool open;
};
