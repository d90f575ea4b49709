// The installed font families: fontconfig's list of scalable fonts, grouped and sorted.
#include "FontFamilies.h"

#include <algorithm>
#include <map>
#include <memory>
#include <strings.h>

#include <fontconfig/fontconfig.h>

namespace saffron::render {

namespace {

// Asks fontconfig for the installed scalable fonts, groups them by family and answers queries from
// the stored result. The three deleters free fontconfig's objects on every return path of _List,
// which builds a whole list without touching the members. Queries take fLock and call
// _ListIfNeeded, which fills fFamilies once; Update replaces the list and reports whether family
// or style names differ.
struct PatternDeleter {
	void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
	void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
	void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
	return strcasecmp(a.c_str(), b.c_str()) < 0;
}

} // namespace

FontFamilies& FontFamilies::Default()
{
	static FontFamilies families;
	return families;
}

int32 FontFamilies::CountFamilies()
{
	std::scoped_lock lock(fLock);
	_ListIfNeeded();
	return static_cast<int32>(fFamilies.size());
}

bool FontFamilies::FamilyAt(int32 index, FontFamilyInfo* _family)
{
	std::scoped_lock lock(fLock);
	_ListIfNeeded();
	if (index < 0 || index >= static_cast<int32>(fFamilies.size()))
		return false;
	*_family = fFamilies[index];
	return true;
}

bool FontFamilies::Find(const char* family, FontFamilyInfo* _family)
{
	if (family == nullptr)
		return false;
	std::scoped_lock lock(fLock);
	_ListIfNeeded();
	for (const FontFamilyInfo& info : fFamilies) {
		if (strcasecmp(info.name.c_str(), family) == 0) {
			*_family = info;
			return true;
		}
	}
	return false;
}

bool FontFamilies::Update()
{
	// Listing runs before the lock is taken, so other callers can go on reading the old list
	// meanwhile.
	std::vector<FontFamilyInfo> fresh = _List();
	std::scoped_lock lock(fLock);
	const auto same = [](const FontFamilyInfo& a, const FontFamilyInfo& b) {
		return a.name == b.name && a.styles.size() == b.styles.size() &&
			std::equal(a.styles.begin(), a.styles.end(), b.styles.begin(),
				[](const FontStyleInfo& x, const FontStyleInfo& y) { return x.name == y.name; });
	};
	// A first listing always counts as a change. The sizes must be compared before std::equal,
	// which reads as many entries of fFamilies as fresh has.
	const bool changed = !fListed || fresh.size() != fFamilies.size() ||
		!std::equal(fresh.begin(), fresh.end(), fFamilies.begin(), same);
	fFamilies = std::move(fresh);
	fListed = true;
	return changed;
}

void FontFamilies::_ListIfNeeded()
{
	if (fListed)
		return;
	fFamilies = _List();
	// An empty result counts as listed too; only Update lists again.
	fListed = true;
}

std::vector<FontFamilyInfo> FontFamilies::_List()
{
	std::vector<FontFamilyInfo> families;
	// FcInitLoadConfigAndFonts would read the configuration again for every listing; the
	// default configuration is the one the glyph cache matches faces in.
	if (!FcInit())
		return families;
	std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
	std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
		FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_SCALABLE, nullptr));
	if (pattern == nullptr || objects == nullptr)
		return families;
	// The empty pattern matches every font. A null configuration means the default one, which
	// fontconfig first brings up to date.
	std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
		FcFontList(nullptr, pattern.get(), objects.get()));
	if (fonts == nullptr)
		return families;

	// Names differing only in case share one entry, and iterating the map yields the families
	// already sorted.
	std::map<std::string, FontFamilyInfo, decltype(&LessIgnoringCase)> byName(&LessIgnoringCase);
	for (int i = 0; i < fonts->nfont; i++) {
		FcPattern* font = fonts->fonts[i];
		FcBool scalable = FcFalse;
		if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
			continue;
		FcChar8* family = nullptr;
		FcChar8* style = nullptr;
		if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
			FcPatternGetString(font, FC_STYLE, 0, &style) != FcResultMatch)
			continue;
		// These defaults stand when a font lacks the property, as fontconfig then leaves the
		// variable alone.
		int weight = FC_WEIGHT_REGULAR;
		int slant = FC_SLANT_ROMAN;
		int spacing = FC_PROPORTIONAL;
		FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
		FcPatternGetInteger(font, FC_SLANT, 0, &slant);
		FcPatternGetInteger(font, FC_SPACING, 0, &spacing);

		FontFamilyInfo& info = byName[reinterpret_cast<const char*>(family)];
		if (info.name.empty())
			info.name = reinterpret_cast<const char*>(family);
		const std::string styleName = reinterpret_cast<const char*>(style);
		// Several files can supply one style; the first keeps its flags. Case matters here, unlike
		// for families.
		const bool known = std::any_of(info.styles.begin(), info.styles.end(),
			[&](const FontStyleInfo& existing) { return existing.name == styleName; });
		if (!known) {
			// Semibold lies below FC_WEIGHT_BOLD and is not bold, oblique counts as italic, and
			// character-cell spacing counts as fixed.
			info.styles.push_back(FontStyleInfo{
				styleName, weight >= FC_WEIGHT_BOLD, slant != FC_SLANT_ROMAN, spacing >= FC_MONO});
		}
	}
	for (auto& [name, info] : byName) {
		std::sort(info.styles.begin(), info.styles.end(),
			[](const FontStyleInfo& a, const FontStyleInfo& b) {
				return LessIgnoringCase(a.name, b.name);
			});
		// Each entry received a style above, so all_of never sees an empty list. One proportional
		// style makes the family not fixed.
		info.fixed = std::all_of(info.styles.begin(), info.styles.end(),
			[](const FontStyleInfo& style) { return style.fixed; });
		families.push_back(std::move(info));
	}
	return families;
}

} // namespace saffron::render
