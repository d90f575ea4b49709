// An ordered list of strings, as BString::Split makes and Join reads.
#pragma once

#include <vector>

#include "Flattenable.h"
#include "String.h"
#include "SupportDefs.h"

// Indexes out of range make a call do nothing and report it (false, or an empty string).
// Flattened (B_STRING_LIST_TYPE) it is its strings in order, each followed by a null byte.
class _EXPORT BStringList : public BFlattenable {
public:
	BStringList(int32 count = 20);
	BStringList(const BStringList& other);
	~BStringList() override;

	BStringList& operator=(const BStringList& other);
	bool operator==(const BStringList& other) const;
	bool operator!=(const BStringList& other) const { return !(*this == other); }

	// Adding at an index from 0 to CountStrings() inserts there.
	bool Add(const BString& string, int32 index);
	bool Add(const BString& string);
	bool Add(const BStringList& list, int32 index);
	bool Add(const BStringList& list);

	// Removes every string equal to `string`; false when there was none.
	bool Remove(const BString& string, bool ignoreCase = false);
	// Removes every string equal to one of `list`'s; false when none was there.
	bool Remove(const BStringList& list, bool ignoreCase = false);
	// The string that was at `index`, or an empty string when there was none.
	BString Remove(int32 index);
	// Removes `count` strings from `index` on; false unless all of them were there.
	bool Remove(int32 index, int32 count);
	bool Replace(int32 index, const BString& string);
	void MakeEmpty();

	void Sort(bool ignoreCase = false);
	bool Swap(int32 indexA, int32 indexB);
	bool Move(int32 fromIndex, int32 toIndex);

	BString StringAt(int32 index) const;
	BString First() const;
	BString Last() const;

	bool HasString(const BString& string, bool ignoreCase = false) const;
	int32 IndexOf(const BString& string, bool ignoreCase = false) const;
	int32 CountStrings() const { return static_cast<int32>(fStrings.size()); }
	bool IsEmpty() const { return fStrings.empty(); }

	// The strings with `separator` between them; `length` bytes of it, or all when negative.
	BString Join(const char* separator, int32 length = -1) const;

	// Calls `function` on each string in order until it returns true.
	void DoForEach(bool (*function)(const BString& string));
	void DoForEach(bool (*function)(const BString& string, void* argument), void* argument);

	bool IsFixedSize() const override;
	type_code TypeCode() const override;
	bool AllowsTypeCode(type_code code) const override;
	ssize_t FlattenedSize() const override;
	status_t Flatten(void* buffer, ssize_t size) const override;
	// B_BAD_DATA unless the bytes end with a null byte (or there are none: an empty list).
	status_t Unflatten(type_code code, const void* buffer, ssize_t size) override;

private:
	bool _ValidIndex(int32 index) const { return index >= 0 && index < CountStrings(); }

	std::vector<BString> fStrings;
};
