// How the settings inspector writes messages and their items as text.
#pragma once

#include <string>
#include <vector>

#include <Message.h>

namespace saffron::tool {

// One item as text: `head` follows the item's name and type on its line; `lines` (a nested
// message's items, a hex dump) go below it, indented one step further.
struct ItemText {
	std::string head;
	std::vector<std::string> lines;
};

// A what code as 'pref' when its four characters are printable, else as 0x00000001.
std::string WhatText(uint32 what);
// The type word of the dump ("int32", "rect" ...), or the type code as WhatText writes it.
std::string TypeText(type_code type);
// The type of a dump's type word, or 0 for a word that names none.
type_code TypeFromText(const char* word);
// A field name as it is, or quoted with C escapes when it holds spaces or unusual bytes.
std::string NameText(const char* name);
// Text as a C string literal: quotes, backslash escapes, octal escapes for other control
// bytes and for bytes that are no UTF-8; valid UTF-8 stays as it is.
std::string QuotedText(const char* text, size_t length);

ItemText FormatItem(const BMessage& message, const char* name, type_code type, int32 index);
// The dump: the what line, then one line per item, NAME[i] for fields of several items.
std::vector<std::string> DumpLines(const BMessage& message);

} // namespace saffron::tool
