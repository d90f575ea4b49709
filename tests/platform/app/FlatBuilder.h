// Test helpers: flattened messages built byte by byte, hostile ones included.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <Message.h>

namespace saffron::test {

using Bytes = std::vector<uint8>;

inline void PutWord(Bytes& out, uint32 value)
{
	for (int i = 0; i < 4; i++)
		out.push_back(static_cast<uint8>(value >> (8 * i)));
}

inline uint32 WordAt(const Bytes& bytes, size_t offset)
{
	uint32 value = 0;
	for (int i = 3; i >= 0; i--)
		value = value << 8 | bytes[offset + static_cast<size_t>(i)];
	return value;
}

inline Bytes BytesOf(const void* data, size_t size)
{
	const uint8* bytes = static_cast<const uint8*>(data);
	return Bytes(bytes, bytes + size);
}

// A variable-size item: size word, bytes, zeros up to a multiple of 8.
inline Bytes Item(const Bytes& data)
{
	Bytes out((4 + data.size() + 7) / 8 * 8, 0);
	for (size_t i = 0; i < 4; i++)
		out[i] = static_cast<uint8>(data.size() >> (8 * i));
	std::copy(data.begin(), data.end(), out.begin() + 4);
	return out;
}

inline Bytes StringItem(const std::string& text)
{
	return Item(BytesOf(text.c_str(), text.size() + 1));
}

// Builds a message field by field; Finish adds the end byte and writes the size.
class FlatBuilder {
public:
	explicit FlatBuilder(uint32 what = 'test', uint8 headerFlags = 0x01)
	{
		PutWord(fBytes, 'FOB1');
		PutWord(fBytes, 0);
		PutWord(fBytes, 0);
		PutWord(fBytes, what);
		fBytes.push_back(headerFlags);
	}

	// Every part exactly as given: `count` is written unless flags hold 0x08, and counts and
	// lengths take one byte when flags hold 0x02.
	FlatBuilder& Field(uint8 flags, uint32 type, uint32 count, uint32 length,
		const std::string& name, const Bytes& data)
	{
		const bool mini = (flags & 0x02) != 0;
		fBytes.push_back(flags);
		PutWord(fBytes, type);
		if ((flags & 0x08) == 0)
			_PutCount(count, mini);
		_PutCount(length, mini);
		fBytes.push_back(static_cast<uint8>(name.size()));
		fBytes.insert(fBytes.end(), name.begin(), name.end());
		fBytes.insert(fBytes.end(), data.begin(), data.end());
		return *this;
	}

	// A well-formed mini field with its lengths computed.
	FlatBuilder& Fixed(uint32 type, const std::string& name, const Bytes& data, uint32 count)
	{
		const uint8 flags = 0x05 | _MiniFlag(count, data.size()) | (count == 1 ? 0x08 : 0);
		return Field(flags, type, count, static_cast<uint32>(data.size()), name, data);
	}

	FlatBuilder& Variable(uint32 type, const std::string& name, const std::vector<Bytes>& items)
	{
		Bytes data;
		for (const Bytes& item : items)
			data.insert(data.end(), item.begin(), item.end());
		const uint8 flags =
			0x01 | _MiniFlag(items.size(), data.size()) | (items.size() == 1 ? 0x08 : 0);
		return Field(flags, type, static_cast<uint32>(items.size()),
			static_cast<uint32>(data.size()), name, data);
	}

	FlatBuilder& Raw(const Bytes& bytes)
	{
		fBytes.insert(fBytes.end(), bytes.begin(), bytes.end());
		return *this;
	}

	Bytes Finish() const
	{
		Bytes out = fBytes;
		out.push_back(0);
		const uint32 size = static_cast<uint32>(out.size());
		for (int i = 0; i < 4; i++)
			out[8 + static_cast<size_t>(i)] = static_cast<uint8>(size >> (8 * i));
		return out;
	}

private:
	static uint8 _MiniFlag(size_t count, size_t length)
	{
		return count <= 255 && length <= 255 ? 0x02 : 0;
	}

	void _PutCount(uint32 value, bool mini)
	{
		if (mini)
			fBytes.push_back(static_cast<uint8>(value));
		else
			PutWord(fBytes, value);
	}

	Bytes fBytes;
};

inline Bytes Flattened(const BMessage& message)
{
	const ssize_t size = message.FlattenedSize();
	if (size < 0)
		return {};
	Bytes out(static_cast<size_t>(size));
	if (message.Flatten(reinterpret_cast<char*>(out.data()), size) != B_OK)
		return {};
	return out;
}

} // namespace saffron::test
