// convert_to_utf8 and convert_from_utf8, on the C library's iconv.
#include "UTF8.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <string>

namespace {

// The C library's name of each encoding, by its number; the two lists are read and written.
const char* EncodingName(uint32 encoding, bool reading)
{
	static const char* const kNames[] = {"ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4",
		"ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10",
		"MACINTOSH", "SHIFT_JIS", "EUC-JP", "ISO-2022-JP", "CP1252", "UCS-2BE", "KOI8-R", "CP1251",
		"CP866", "CP437", "EUC-KR", "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "BIG5", "GBK",
		"UTF-16", "CP1250"};
	if (encoding >= sizeof(kNames) / sizeof(kNames[0]))
		return nullptr;
	if (encoding == B_UTF16_CONVERSION && !reading)
		return "UTF-16BE";
	return kNames[encoding];
}

// The bytes of the UTF-8 character that starts with `lead` (1 for a byte that starts none).
size_t Utf8Length(uint8 lead)
{
	if (lead >= 0xf0 && lead < 0xf8)
		return 4;
	if (lead >= 0xe0)
		return lead < 0xf0 ? 3 : 1;
	return lead >= 0xc0 ? 2 : 1;
}

// JIS text shifts between one-byte and two-byte characters with escapes; the state says which
// the text was in at the end of the bytes read (1: two-byte).
int32 JisStateAfter(const char* text, size_t length, int32 state)
{
	for (size_t i = 0; i + 2 < length; i++) {
		if (text[i] != '\x1b')
			continue;
		if (text[i + 1] == '$' && (text[i + 2] == 'B' || text[i + 2] == '@'))
			state = 1;
		else if (text[i + 1] == '(' && (text[i + 2] == 'B' || text[i + 2] == 'J'))
			state = 0;
	}
	return state;
}

status_t Convert(const char* to, const char* from, bool fromUtf8, const std::string& prefix,
	const char* src, int32* srcLen, char* dst, int32* dstLen, char substitute)
{
	iconv_t converter = iconv_open(to, from);
	if (converter == iconv_t(-1))
		return B_BAD_VALUE;
	std::string input = prefix;
	input.append(src, size_t(*srcLen));
	char* in = input.data();
	size_t inLeft = input.size();
	char* out = dst;
	size_t outLeft = size_t(*dstLen);
	while (inLeft > 0) {
		if (iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1))
			break;
		if (errno != EILSEQ || outLeft == 0)
			break; // the target is full, or a character is cut off at the end
		// A character the target lacks, or bytes that are no character: the substitute stands
		// for it.
		const size_t skipped = fromUtf8 ? std::min(Utf8Length(uint8(*in)), inLeft) : 1;
		*out++ = substitute;
		outLeft--;
		in += skipped;
		inLeft -= skipped;
	}
	// Back to the initial shift state, so that the piece stands on its own.
	iconv(converter, nullptr, nullptr, &out, &outLeft);
	iconv_close(converter);
	const size_t read = size_t(in - input.data());
	*srcLen = int32(read > prefix.size() ? read - prefix.size() : 0);
	*dstLen = int32(out - dst);
	return *srcLen > 0 || *dstLen > 0 || input.size() == prefix.size() ? B_OK : B_ERROR;
}

bool BadArguments(const char* src, int32* srcLen, char* dst, int32* dstLen, int32* state)
{
	return src == nullptr || srcLen == nullptr || dst == nullptr || dstLen == nullptr ||
		state == nullptr || *srcLen < 0 || *dstLen < 0;
}

} // namespace

status_t convert_to_utf8(uint32 srcEncoding, const char* src, int32* srcLen, char* dst,
	int32* dstLen, int32* state, char substitute)
{
	const char* name = EncodingName(srcEncoding, true);
	if (name == nullptr || BadArguments(src, srcLen, dst, dstLen, state))
		return B_BAD_VALUE;
	const bool jis = srcEncoding == B_JIS_CONVERSION;
	const std::string prefix = jis && *state == 1 ? "\x1b$B" : "";
	const status_t status =
		Convert("UTF-8", name, false, prefix, src, srcLen, dst, dstLen, substitute);
	if (status == B_OK && jis)
		*state = JisStateAfter(src, size_t(*srcLen), *state);
	return status;
}

status_t convert_from_utf8(uint32 dstEncoding, const char* src, int32* srcLen, char* dst,
	int32* dstLen, int32* state, char substitute)
{
	const char* name = EncodingName(dstEncoding, false);
	if (name == nullptr || BadArguments(src, srcLen, dst, dstLen, state))
		return B_BAD_VALUE;
	// Each piece written ends in the initial state.
	*state = 0;
	return Convert(name, "UTF-8", true, "", src, srcLen, dst, dstLen, substitute);
}
