// Converting text between UTF-8 and other character encodings.
#pragma once

#include <SupportDefs.h>

// The encodings, by the numbers applications pass.
enum {
	B_ISO1_CONVERSION,
	B_ISO2_CONVERSION,
	B_ISO3_CONVERSION,
	B_ISO4_CONVERSION,
	B_ISO5_CONVERSION,
	B_ISO6_CONVERSION,
	B_ISO7_CONVERSION,
	B_ISO8_CONVERSION,
	B_ISO9_CONVERSION,
	B_ISO10_CONVERSION,
	B_MAC_ROMAN_CONVERSION,
	B_SJIS_CONVERSION,
	B_EUC_CONVERSION,
	B_JIS_CONVERSION,
	B_MS_WINDOWS_CONVERSION,
	B_UNICODE_CONVERSION,
	B_KOI8R_CONVERSION,
	B_MS_WINDOWS_1251_CONVERSION,
	B_MS_DOS_866_CONVERSION,
	B_MS_DOS_CONVERSION,
	B_EUC_KR_CONVERSION,
	B_ISO13_CONVERSION,
	B_ISO14_CONVERSION,
	B_ISO15_CONVERSION,
	B_BIG5_CONVERSION,
	B_GBK_CONVERSION,
	B_UTF16_CONVERSION,
	B_MS_WINDOWS_1250_CONVERSION,
};

// What a character the target encoding lacks becomes.
#define B_SUBSTITUTE 0x1a

// Convert as much of the `*srcLen` bytes at `src` as fits in the `*dstLen` bytes at `dst`, and
// set both lengths to the bytes read and written. A character the target lacks becomes
// `substitute`; bytes the source encoding does not allow become it too. A character cut off at
// the end of `src` is left unread, so that the caller can pass it again with what follows.
// `state` is for encodings that shift (JIS): set it to 0 before the first call, and pass it back
// with each further piece of the same text. B_BAD_VALUE for an unknown encoding or a null
// argument; B_ERROR when nothing can be converted.
// B_UNICODE_CONVERSION is big-endian UCS-2; B_UTF16_CONVERSION is read with its byte order mark
// (big-endian without one) and written big-endian without a mark.
_EXPORT status_t convert_to_utf8(uint32 srcEncoding, const char* src, int32* srcLen, char* dst,
	int32* dstLen, int32* state, char substitute = B_SUBSTITUTE);
_EXPORT status_t convert_from_utf8(uint32 dstEncoding, const char* src, int32* srcLen, char* dst,
	int32* dstLen, int32* state, char substitute = B_SUBSTITUTE);
