// The support kit's headers by their kit's path: strings (with the C string functions), typed
// lists, string lists, error codes and the debugging and class macros.
#include <support/ClassInfo.h>
#include <support/Debug.h>
#include <support/Errors.h>
#include <support/ObjectList.h>
#include <support/String.h>
#include <support/StringList.h>

namespace {

int ByLength(const BString* a, const BString* b)
{
	return a->Length() - b->Length();
}

} // namespace

int SupportAlone()
{
	BObjectList<BString> names(10, true);
	names.AddItem(new BString("three"));
	names.AddItem(new BString("one"));
	names.SortItems(ByLength);
	BString text;
	text << names.FirstItem()->String() << ' ' << int64(2) << B_UTF8_ELLIPSIS;
	ASSERT(text.Length() > 0);
	const status_t missing = B_ENTRY_NOT_FOUND;
	BString* found = cast_as(names.LastItem(), BString);
	BStringList words;
	text.Split(" ", true, words);
	return strlen(text.String()) == 8 && missing < 0 && found != nullptr &&
			words.CountStrings() == 2
		? 0
		: 1;
}
