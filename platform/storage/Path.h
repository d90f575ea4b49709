// An absolute path name, built from a path and a leaf; the file need not exist.
#pragma once

#include <Flattenable.h>
#include <String.h>
#include <StorageDefs.h>

class BEntry;
struct entry_ref;

// Flattened (B_REF_TYPE) a path is the entry reference of its entry, which need not exist but
// whose directory must; an uninitialised path flattens to a reference with an empty name.
class _EXPORT BPath : public BFlattenable {
public:
	// An uninitialised path: InitCheck() is B_NO_INIT and Path() null.
	BPath();
	// See SetTo.
	BPath(const char* path, const char* leaf = nullptr, bool normalize = false);
	// The path of the entry, or of the entry `ref` leads to (PathEntry.cpp).
	BPath(const entry_ref* ref);
	BPath(const BEntry* entry);
	BPath(const BPath& other) = default;
	BPath& operator=(const BPath& other) = default;
	~BPath() override = default;

	// `path`, made absolute against the working directory, with the relative `leaf` (may be
	// null) appended. Normalising resolves ".", ".." and repeated slashes by the names alone.
	// A null or empty path or an absolute leaf give B_BAD_VALUE, a result of
	// B_PATH_NAME_LENGTH bytes or more B_NAME_TOO_LONG; the path is then uninitialised.
	status_t SetTo(const char* path, const char* leaf = nullptr, bool normalize = false);
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	// Appends the relative `path`. On failure the path stays as it was.
	status_t Append(const char* path, bool normalize = false);
	void Unset();

	[[nodiscard]] status_t InitCheck() const;
	// The path, never ending in a slash except the root; null while uninitialised.
	const char* Path() const;
	// The last component; "" for the root, null while uninitialised.
	const char* Leaf() const;
	// The path without its last component: B_ENTRY_NOT_FOUND for the root, B_NO_INIT for an
	// uninitialised path.
	status_t GetParent(BPath* parent) const;

	bool operator==(const BPath& other) const;
	bool operator!=(const BPath& other) const { return !(*this == other); }

	bool IsFixedSize() const override;
	type_code TypeCode() const override;
	bool AllowsTypeCode(type_code code) const override;
	// The flattened reference's size, or the error that finding the path's directory gave.
	ssize_t FlattenedSize() const override;
	status_t Flatten(void* buffer, ssize_t size) const override;
	status_t Unflatten(type_code code, const void* buffer, ssize_t size) override;

private:
	BString fPath;
	status_t fStatus;
};
