// What a program file says of itself: its signature, launch flags and versions.
#pragma once

#include <NodeInfo.h>

class BFile;

enum version_kind {
	B_APP_VERSION_KIND = 0,
	B_SYSTEM_VERSION_KIND = 1,
};

// How far a version is along (version_info::variety).
enum {
	B_DEVELOPMENT_VERSION = 0,
	B_ALPHA_VERSION,
	B_BETA_VERSION,
	B_GAMMA_VERSION,
	B_GOLDEN_MASTER_VERSION,
	B_FINAL_VERSION,
};

struct version_info {
	uint32 major;
	uint32 middle;
	uint32 minor;
	uint32 variety;
	uint32 internal;
	char short_info[64];
	char long_info[256];
};

// The information lives in the file's attributes, as on the platform: the signature in
// "BEOS:APP_SIG" (a B_MIME_STRING_TYPE string, where the roster looks for it), the launch flags
// (B_SINGLE_LAUNCH ... in <Roster.h>) in "BEOS:APP_FLAGS", and both versions, the application's
// and then the system's, in "BEOS:APP_VERSION". Program files on Linux carry no resources, so
// only attributes are used; the icons, the supported types and the MIME database updates of the
// platform's class are not offered.
class _EXPORT BAppFileInfo : public BNodeInfo {
public:
	BAppFileInfo();
	// Works on a file the caller keeps, as BNodeInfo does on a node.
	BAppFileInfo(BFile* file);
	~BAppFileInfo() override;

	// B_BAD_VALUE for a null or unopened file.
	status_t SetTo(BFile* file);

	// `signature` takes B_MIME_TYPE_LENGTH bytes; B_ENTRY_NOT_FOUND when the file has none.
	status_t GetSignature(char* signature) const;
	// Null removes it; B_BAD_VALUE for a signature that is not a valid MIME type.
	status_t SetSignature(const char* signature);

	// B_ENTRY_NOT_FOUND when the file has none.
	status_t GetAppFlags(uint32* flags) const;
	status_t SetAppFlags(uint32 flags);
	status_t RemoveAppFlags();

	// B_ENTRY_NOT_FOUND when the file holds no versions; once one kind is set, the other reads
	// as zeros until it is set too.
	status_t GetVersionInfo(version_info* info, version_kind kind) const;
	// Sets one kind and keeps the other.
	status_t SetVersionInfo(const version_info* info, version_kind kind);

	BAppFileInfo(const BAppFileInfo&) = delete;
	BAppFileInfo& operator=(const BAppFileInfo&) = delete;
};
