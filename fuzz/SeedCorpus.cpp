// Writes the message fuzzer's seeds: the format vector and hand-made messages of every shape.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <Message.h>

#include "FlatBuilder.h"

using namespace saffron::test;

namespace {

// One field of every type, each with one item, so every field is mini and single.
BMessage EveryType()
{
	BMessage inner('innr');
	inner.AddString("s", "inside");
	BMessage message('all1');
	message.AddInt32("int32", -5);
	// Above the int32 maximum of 2147483647, so the top bit is set; read as signed it would be
	// -294967296.
	message.AddUInt32("uint32", 4000000000u);
	message.AddInt64("int64", -1234567890123LL);
	message.AddInt16("int16", -300);
	message.AddInt8("int8", -7);
	message.AddBool("bool", true);
	message.AddFloat("float", 1.25f);
	message.AddDouble("double", -2.5e100);
	message.AddPoint("point", BPoint(3.5f, -2));
	message.AddRect("rect", BRect(1, 2, 30, 40));
	message.AddColor("color", rgb_color{10, 20, 30, 255});
	message.AddString("string", "Saffron");
	message.AddMessage("message", &inner);
	message.AddData("raw", B_RAW_TYPE, "\x01\x02\x03", 3, false);
	return message;
}

// Every type again with three items each.
BMessage EveryTypeThrice()
{
	BMessage message('all3');
	for (int i = 0; i < 3; i++) {
		BMessage inner('in00' + static_cast<uint32>(i));
		inner.AddInt32("i", i);
		message.AddInt32("int32", i);
		message.AddUInt32("uint32", static_cast<uint32>(i));
		message.AddInt64("int64", i);
		message.AddInt16("int16", static_cast<int16>(i));
		message.AddInt8("int8", static_cast<int8>(i));
		message.AddBool("bool", i == 1);
		message.AddFloat("float", static_cast<float>(i) / 2);
		message.AddDouble("double", i * 1e-3);
		message.AddPoint("point", BPoint(static_cast<float>(i), 0));
		message.AddRect("rect", BRect(0, 0, static_cast<float>(i), 1));
		message.AddColor("color", rgb_color{static_cast<uint8>(i), 0, 0, 255});
		message.AddString("string", std::string(static_cast<size_t>(i), 'x').c_str());
		message.AddMessage("message", &inner);
		// The items are "a", "ab" and "abc"; as their lengths differ, the field has to be marked
		// as not fixed-size.
		message.AddData("raw", B_RAW_TYPE, "abcdefgh", i + 1, false);
	}
	return message;
}

// Fields too large for the narrow form: counts or lengths above 255.
BMessage Wide()
{
	BMessage message('wide');
	// One byte per item, so 300 items pass 255 in both count and length. The cast wraps: 127 is
	// followed by -128.
	for (int i = 0; i < 300; i++)
		message.AddInt8("bytes", static_cast<int8>(i));
	// The count of 64 stays small while the data takes 64 * 4 = 256 bytes, the first length that
	// 255 cannot hold.
	for (int i = 0; i < 64; i++)
		message.AddInt32("longs", i * 1000);
	message.AddString("long string", std::string(400, 's').c_str());
	const std::string raw(300, '\x5a');
	message.AddData("raw", B_RAW_TYPE, raw.data(), static_cast<ssize_t>(raw.size()), false);
	return message;
}

// Three levels, several fields at each.
BMessage Nested()
{
	// Built from the innermost message outwards, because AddMessage stores the child as it stands
	// at the call; a field added to it later would not reach the parent.
	BMessage third('lvl3');
	third.AddBool("last", true);
	third.AddString("word", "deep");
	BMessage second('lvl2');
	second.AddMessage("child", &third);
	// The same name and type again makes a second item of the field "child", not a second field.
	second.AddMessage("child", &third);
	second.AddInt32("n", 2);
	BMessage first('lvl1');
	first.AddRect("frame", BRect(0, 0, 9, 9));
	first.AddMessage("child", &second);
	first.AddString("after", "nested");
	return first;
}

// A chain as deep as messages may be.
BMessage DeepestChain()
{
	BMessage message('nest');
	message.AddInt32("level", 32);
	// The message starts as the innermost, level 32. The first pass wraps it in level 31, the last
	// in level 1, which makes 32 messages in all.
	for (int32 level = 31; level >= 1; level--) {
		BMessage outer('nest');
		outer.AddInt32("level", level);
		outer.AddMessage("inner", &message);
		message = outer;
	}
	return message;
}

// Layouts other writers produce: wide small fields, header flags 0, repeated names, size words
// on a fixed-size type, types the kit does not know.
Bytes OtherLayouts()
{
	Bytes longs;
	PutWord(longs, 1);
	PutWord(longs, 2);
	Bytes sized = Item(Bytes{4, 0, 0, 0});
	Bytes sizedLongs = sized;
	sizedLongs.insert(sizedLongs.end(), sized.begin(), sized.end());
	// "again" comes twice with "again2" between, so the repeated name is neither adjacent nor the
	// only one with that beginning. The six bytes of "unknown fixed" are two items of three bytes.
	return FlatBuilder('othr', 0x00)
		.Field(0x05, B_INT32_TYPE, 2, 8, "wide small", longs)
		.Fixed(B_INT32_TYPE, "again", Bytes{1, 0, 0, 0}, 1)
		.Variable(B_STRING_TYPE, "again2", {StringItem("a")})
		.Fixed(B_INT32_TYPE, "again", Bytes{2, 0, 0, 0}, 1)
		.Field(0x03, B_INT32_TYPE, 2, static_cast<uint32>(sizedLongs.size()), "sized", sizedLongs)
		.Fixed('ABCD', "unknown fixed", Bytes{1, 2, 3, 4, 5, 6}, 2)
		.Variable('WXYZ', "unknown variable", {Item(Bytes{9}), Item(Bytes{8, 7})})
		.Finish();
}

// A file that cannot be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool Write(const std::string& path, const Bytes& bytes)
{
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file.write(
		reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	return file.good();
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 3) {
		fprintf(stderr, "usage: seed-corpus DIRECTORY SAMPLE\n");
		return 2;
	}
	const std::string directory = argv[1];
	std::ifstream sample(argv[2], std::ios::binary);
	// A sample that cannot be opened gives no bytes here, and the loop below then reports it by
	// its seed name.
	const Bytes sampleBytes{
		std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()};

	const std::pair<const char*, Bytes> seeds[] = {
		{"settings-sample.flat", sampleBytes},
		{"empty.flat", Flattened(BMessage('empt'))},
		{"every-type.flat", Flattened(EveryType())},
		{"every-type-thrice.flat", Flattened(EveryTypeThrice())},
		{"wide.flat", Flattened(Wide())},
		{"nested.flat", Flattened(Nested())},
		{"deepest-chain.flat", Flattened(DeepestChain())},
		{"other-layouts.flat", OtherLayouts()},
	};
	for (const auto& [name, bytes] : seeds) {
		// Empty bytes are refused before Write, so no empty seed file is made. The first failure
		// ends the program with status 1; seeds written before it stay.
		if (bytes.empty() || !Write(directory + "/" + name, bytes)) {
			fprintf(stderr, "seed-corpus: cannot make %s\n", name);
			return 1;
		}
	}
	return 0;
}
