// Text forms of messages for the settings inspector: values, escapes and hex dumps.
#include "SettingsText.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace saffron::tool {

namespace {

// Renders a message as text by mutual recursion. DumpLines starts MessageLines, which walks the
// fields and their items and asks FormatItem for each item's text; for a nested message FormatItem
// calls MessageLines again. Each level returns unindented lines and its caller indents them, so no
// depth is passed along. One type table serves the type words in both directions and the size
// check that comes before decoding. No state is kept between calls.
constexpr const char* kIndent = "    ";
constexpr size_t kDumpWidth = 16;

struct TypeName {
	type_code type;
	const char* name;
	// The size of every item, or 0 for variable-size types.
	size_t itemSize;
};

// A new row needs a matching case in FormatItem, or its items still come out as a hex dump; a case
// without a row is never reached, because unlisted types are dumped first.
constexpr TypeName kTypeNames[] = {
	{B_INT8_TYPE, "int8", 1},
	{B_INT16_TYPE, "int16", 2},
	{B_INT32_TYPE, "int32", 4},
	{B_INT64_TYPE, "int64", 8},
	{B_UINT32_TYPE, "uint32", 4},
	{B_BOOL_TYPE, "bool", 1},
	{B_FLOAT_TYPE, "float", 4},
	{B_DOUBLE_TYPE, "double", 8},
	{B_POINT_TYPE, "point", 8},
	{B_RECT_TYPE, "rect", 16},
	{B_RGB_COLOR_TYPE, "color", 4},
	{B_STRING_TYPE, "string", 0},
	{B_MESSAGE_TYPE, "message", 0},
	{B_RAW_TYPE, "raw", 0},
};

const TypeName* FindTypeName(type_code type)
{
	for (const TypeName& entry : kTypeNames) {
		if (entry.type == type)
			return &entry;
	}
	return nullptr;
}

// The shortest text that reads back as the same number.
template <typename Number> std::string NumberText(Number value)
{
	// to_chars writes no terminating zero, so the string is built from the end pointer. The
	// shortest form of a double takes at most 24 characters, well within the buffer.
	char buffer[64];
	const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
	return std::string(buffer, result.ptr);
}

std::string Joined(std::initializer_list<float> values)
{
	std::string text;
	for (float value : values) {
		if (!text.empty())
			text += ' ';
		text += NumberText(value);
	}
	return text;
}

// Copies the bytes out, so `data` need not be aligned for Value. The caller must already have
// checked that sizeof(Value) bytes are there.
template <typename Value> Value ItemValue(const void* data)
{
	Value value;
	memcpy(&value, data, sizeof(value));
	return value;
}

// The length of the valid UTF-8 sequence at `text` for a code point from U+00A0 on, or 0.
size_t PrintableUtf8Length(const unsigned char* text, size_t length)
{
	const unsigned char lead = text[0];
	size_t size;
	uint32 codePoint;
	// 0xc0 and 0xc1 could only begin overlong forms, and leads above 0xf4 only code points past
	// U+10FFFF, so none of them is accepted.
	if (lead >= 0xc2 && lead <= 0xdf) {
		size = 2;
		codePoint = lead & 0x1fu;
	} else if (lead >= 0xe0 && lead <= 0xef) {
		size = 3;
		codePoint = lead & 0x0fu;
	} else if (lead >= 0xf0 && lead <= 0xf4) {
		size = 4;
		codePoint = lead & 0x07u;
	} else {
		return 0;
	}
	if (size > length)
		return 0;
	for (size_t i = 1; i < size; i++) {
		if ((text[i] & 0xc0) != 0x80)
			return 0;
		// Each continuation byte adds six bits: c3 a9 gives 0x03, then 0x03 << 6 | 0x29 = 0xe9.
		codePoint = codePoint << 6 | (text[i] & 0x3fu);
	}
	// Indexed by sequence length, to refuse overlong forms: e0 80 80 decodes to 0, below the 0x800
	// a three-byte sequence must reach.
	const uint32 smallest[] = {0, 0, 0x80, 0x800, 0x10000};
	if (codePoint < smallest[size] || codePoint < 0xa0 || codePoint > 0x10ffff ||
		(codePoint >= 0xd800 && codePoint <= 0xdfff))
		return 0;
	return size;
}

// Gives one line for every 16 bytes begun, and none for empty data.
std::vector<std::string> HexDump(const uint8* data, size_t size)
{
	std::vector<std::string> lines;
	for (size_t offset = 0; offset < size; offset += kDumpWidth) {
		char line[128];
		int length = snprintf(line, sizeof(line), "%08zx ", offset);
		std::string characters;
		for (size_t i = 0; i < kDumpWidth; i++) {
			if (offset + i < size) {
				const uint8 byte = data[offset + i];
				length += snprintf(
					line + length, sizeof(line) - static_cast<size_t>(length), " %02x", byte);
				characters += byte >= 0x20 && byte < 0x7f ? static_cast<char>(byte) : '.';
			} else {
				// Pads a short last row so its character column lines up with the rows above: 3
				// bytes leave 13 gaps of three spaces.
				length +=
					snprintf(line + length, sizeof(line) - static_cast<size_t>(length), "   ");
			}
		}
		lines.push_back(std::string(line) + "  |" + characters + "|");
	}
	return lines;
}

ItemText BytesText(const void* data, size_t size)
{
	return {std::to_string(size) + (size == 1 ? " byte" : " bytes"),
		HexDump(static_cast<const uint8*>(data), size)};
}

std::vector<std::string> MessageLines(const BMessage& message, bool withWhat)
{
	std::vector<std::string> lines;
	if (withWhat)
		lines.push_back("what " + WhatText(message.what));
	char* name;
	type_code type;
	int32 count;
	// GetInfo fails once `field` passes the last field, which ends the loop.
	for (int32 field = 0; message.GetInfo(B_ANY_TYPE, field, &name, &type, &count) == B_OK;
		 field++) {
		for (int32 index = 0; index < count; index++) {
			std::string line = NameText(name);
			if (count > 1) {
				line += '[';
				line += std::to_string(index);
				line += ']';
			}
			const ItemText item = FormatItem(message, name, type, index);
			lines.push_back(line + " " + TypeText(type) + " " + item.head);
			// Indents once per level, so an item two messages deep has passed here twice and
			// starts after eight spaces.
			for (const std::string& below : item.lines)
				lines.push_back(kIndent + below);
		}
	}
	return lines;
}

} // namespace

std::string WhatText(uint32 what)
{
	bool printable = true;
	std::string text = "'";
	for (int shift = 24; shift >= 0; shift -= 8) {
		const char c = static_cast<char>((what >> shift) & 0xff);
		// Quote and backslash count as unprintable because they would be ambiguous between the
		// single quotes. Bytes from 0x80 on fail one of the range tests whether char is signed or
		// not.
		printable = printable && c >= 0x20 && c < 0x7f && c != '\'' && c != '\\';
		text += c;
	}
	if (printable)
		return text + "'";
	char buffer[16];
	snprintf(buffer, sizeof(buffer), "0x%08x", what);
	return buffer;
}

std::string TypeText(type_code type)
{
	const TypeName* entry = FindTypeName(type);
	return entry != nullptr ? entry->name : WhatText(type);
}

// Matches whole words, case included. The code forms TypeText falls back to for unlisted types are
// not parsed and give 0.
type_code TypeFromText(const char* word)
{
	for (const TypeName& entry : kTypeNames) {
		if (strcmp(entry.name, word) == 0)
			return entry.type;
	}
	return 0;
}

std::string NameText(const char* name)
{
	const size_t length = strlen(name);
	for (size_t i = 0; i < length; i++) {
		const unsigned char c = static_cast<unsigned char>(name[i]);
		// One such byte sends the whole name to QuotedText. UTF-8 names are therefore quoted too,
		// though their valid sequences stay readable inside the quotes.
		if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\')
			return QuotedText(name, length);
	}
	return name;
}

std::string QuotedText(const char* text, size_t length)
{
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
	std::string quoted = "\"";
	for (size_t i = 0; i < length; i++) {
		const unsigned char c = bytes[i];
		switch (c) {
		case '"':
			quoted += "\\\"";
			continue;
		case '\\':
			quoted += "\\\\";
			continue;
		case '\n':
			quoted += "\\n";
			continue;
		case '\t':
			quoted += "\\t";
			continue;
		case '\r':
			quoted += "\\r";
			continue;
		default:
			break;
		}
		if (c >= 0x20 && c < 0x7f) {
			quoted += static_cast<char>(c);
			continue;
		}
		if (const size_t size = c >= 0x80 ? PrintableUtf8Length(bytes + i, length - i) : 0) {
			quoted.append(text + i, size);
			// The loop's own increment steps over the last byte of the sequence.
			i += size - 1;
			continue;
		}
		char escape[8];
		// Always three digits, so a digit that follows is not read as part of the escape: byte 1
		// before '2' gives \0012.
		snprintf(escape, sizeof(escape), "\\%03o", c);
		quoted += escape;
	}
	return quoted + "\"";
}

ItemText FormatItem(const BMessage& message, const char* name, type_code type, int32 index)
{
	if (type == B_MESSAGE_TYPE) {
		BMessage nested;
		if (message.FindMessage(name, index, &nested) != B_OK)
			return {"?", {}};
		return {"what " + WhatText(nested.what), MessageLines(nested, false)};
	}
	const void* data;
	ssize_t size;
	if (message.FindData(name, type, index, &data, &size) != B_OK)
		return {"?", {}};
	const size_t length = static_cast<size_t>(size);
	// Items of a size their type does not have are shown as bytes.
	const TypeName* entry = FindTypeName(type);
	// This must come before any decoding: it keeps ItemValue from reading past a short item, and
	// `length - 1` from wrapping for an empty string. A 3-byte int32 becomes "3 bytes" with its
	// dump.
	if (entry == nullptr || (entry->itemSize != 0 && entry->itemSize != length) ||
		(type == B_STRING_TYPE && length == 0))
		return BytesText(data, length);
	switch (type) {
	case B_INT8_TYPE:
		return {std::to_string(ItemValue<int8>(data)), {}};
	case B_INT16_TYPE:
		return {std::to_string(ItemValue<int16>(data)), {}};
	case B_INT32_TYPE:
		return {std::to_string(ItemValue<int32>(data)), {}};
	case B_INT64_TYPE:
		return {std::to_string(ItemValue<int64>(data)), {}};
	case B_UINT32_TYPE:
		return {std::to_string(ItemValue<uint32>(data)), {}};
	case B_BOOL_TYPE: {
		// Read as a byte, since a bool may only hold 0 or 1; a stored 2 is shown as "2".
		const uint8 value = ItemValue<uint8>(data);
		return {value == 0 ? "false" : value == 1 ? "true" : std::to_string(value), {}};
	}
	case B_FLOAT_TYPE:
		return {NumberText(ItemValue<float>(data)), {}};
	case B_DOUBLE_TYPE:
		return {NumberText(ItemValue<double>(data)), {}};
	case B_POINT_TYPE: {
		const BPoint point = ItemValue<BPoint>(data);
		return {Joined({point.x, point.y}), {}};
	}
	case B_RECT_TYPE: {
		const BRect rect = ItemValue<BRect>(data);
		return {Joined({rect.left, rect.top, rect.right, rect.bottom}), {}};
	}
	case B_RGB_COLOR_TYPE: {
		const rgb_color color = ItemValue<rgb_color>(data);
		return {std::to_string(color.red) + " " + std::to_string(color.green) + " " +
				std::to_string(color.blue) + " " + std::to_string(color.alpha),
			{}};
	}
	case B_STRING_TYPE:
		// The item's size counts its terminating zero.
		return {QuotedText(static_cast<const char*>(data), length - 1), {}};
	// Raw items land here; messages have already returned above.
	default:
		return BytesText(data, length);
	}
}

std::vector<std::string> DumpLines(const BMessage& message)
{
	return MessageLines(message, true);
}

} // namespace saffron::tool
