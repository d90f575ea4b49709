// The installed font families and their styles, as fontconfig lists them.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <SupportDefs.h>

namespace saffron::render {

// One style of a family: its name, whether it is bold and slanted, and whether its glyphs all
// advance alike.
struct FontStyleInfo {
	std::string name;
	bool bold = false;
	bool italic = false;
	bool fixed = false;
};

struct FontFamilyInfo {
	std::string name;
	// Sorted by name.
	std::vector<FontStyleInfo> styles;
	// Every style is fixed-width.
	bool fixed = false;
};

// The scalable faces fontconfig knows, grouped by family (each font under the first family name
// it gives), families and styles sorted by name. Listed on first use and kept; Update() lists
// them again. Thread-safe: every call copies what it returns under the one lock.
class FontFamilies {
public:
	static FontFamilies& Default();

	int32 CountFamilies();
	// False outside 0 .. CountFamilies() - 1.
	bool FamilyAt(int32 index, FontFamilyInfo* _family);
	// False for a family that is not installed (names compared without regard to case).
	bool Find(const char* family, FontFamilyInfo* _family);
	// Lists the fonts again; true when the list changed.
	bool Update();

private:
	FontFamilies() = default;

	// fLock is held.
	void _ListIfNeeded();
	static std::vector<FontFamilyInfo> _List();

	std::mutex fLock;
	bool fListed = false;
	std::vector<FontFamilyInfo> fFamilies;
};

} // namespace saffron::render
