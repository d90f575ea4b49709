// The translation kit's basic types: translator ids, the formats translators read and write, what
// identifying a stream tells, and the kit's version.
#pragma once

#include <DataIO.h>
#include <File.h>
#include <Message.h>
#include <SupportDefs.h>
#include <TranslationErrors.h>

typedef unsigned long translator_id;

#define B_TRANSLATION_MAKE_VERSION(major, minor, revision) \
	((major) << 8 | ((minor) << 4 & 0xf0) | ((revision)&0x0f))
#define B_TRANSLATION_MAJOR_VERSION(version) ((version) >> 8)
#define B_TRANSLATION_MINOR_VERSION(version) (((version) >> 4) & 0xf)
#define B_TRANSLATION_REVISION_VERSION(version) ((version)&0xf)

#define B_TRANSLATION_CURRENT_VERSION B_TRANSLATION_MAKE_VERSION(1, 0, 0)
#define B_TRANSLATION_MIN_VERSION B_TRANSLATION_MAKE_VERSION(1, 0, 0)

// A format a translator reads or writes: its type code (B_PNG_FORMAT), its group
// (B_TRANSLATOR_BITMAP), how well the translator knows it and how much of it it handles (0 to
// 1), its MIME type and its name.
struct translation_format {
	uint32 type;
	uint32 group;
	float quality;
	float capability;
	char MIME[251];
	char name[251];
};

// What a translator found a stream to be.
struct translator_info {
	uint32 type;
	translator_id translator;
	uint32 group;
	float quality;
	float capability;
	char name[251];
	char MIME[251];
};
