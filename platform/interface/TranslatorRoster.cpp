// BTranslatorRoster: the roster's translators, identifying streams and handing them to a
// translator.
#include "TranslatorRoster.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <image.h>

#include "AllocationPrivate.h"
#include "TranslatorsPrivate.h"

namespace saffron {

// Keeps a numbered list of translators, built in or loaded from add-ons, and finds the one to
// identify or convert a stream. AddTranslators fills the list; GetTranslators asks the listed
// translators about a stream and sorts the answers, Identify takes the first and Translate runs
// it. The list and the next id share one mutex that is not recursive, so a method must not hold it
// while calling another that locks it. Calls reach a listed translator through _Acquire, which
// adds a reference under the lock, and the lock is free again while the translator works.
struct RosterEntry {
	translator_id id;
	// The roster owns one reference to it, given back in the roster's destructor.
	BTranslator* translator;
	// The add-on it came from: its image and file, or -1 and "" for a built-in one.
	image_id image;
	std::string path;
};

struct RosterEntries {
	std::mutex lock;
	std::vector<RosterEntry> entries;
	// Counts up from 1 as entries are added, so ids follow the order of adding.
	translator_id nextId = 1;
};

} // namespace saffron

namespace {

// Keeps a translator acquired for the length of a call, so that the roster's lock is not held
// while it works.
class Acquired {
public:
	// Takes over the reference that _Acquire returned and adds none itself. NULL is allowed and
	// makes the object test false.
	explicit Acquired(BTranslator* translator) :
		fTranslator(translator)
	{
	}
	~Acquired()
	{
		if (fTranslator != nullptr)
			fTranslator->Release();
	}
	// A copy would release the same reference a second time.
	Acquired(const Acquired&) = delete;
	Acquired& operator=(const Acquired&) = delete;

	BTranslator* Get() const { return fTranslator; }
	BTranslator* operator->() const { return fTranslator; }
	explicit operator bool() const { return fTranslator != nullptr; }

private:
	BTranslator* fTranslator;
};

// The input format of the translator that matches the hints, or NULL.
const translation_format* HintedFormat(
	BTranslator* translator, uint32 typeHint, const char* mimeHint)
{
	int32 count = 0;
	const translation_format* formats = translator->InputFormats(&count);
	for (int32 i = 0; formats != nullptr && i < count; i++) {
		// Either hint is enough, and the first format that matches wins. A type hint of 0 counts
		// as none, and MIME types are compared without regard to case.
		if ((typeHint != 0 && formats[i].type == typeHint) ||
			(mimeHint != nullptr && strcasecmp(formats[i].MIME, mimeHint) == 0))
			return &formats[i];
	}
	return nullptr;
}

std::vector<std::string> SplitPath(const char* path)
{
	std::vector<std::string> parts;
	std::string part;
	for (const char* c = path;; c++) {
		// The end of the string closes the last part just as a colon does. Empty parts are
		// dropped: "a::b:" gives "a" and "b".
		if (*c == ':' || *c == '\0') {
			if (!part.empty())
				parts.push_back(part);
			part.clear();
			if (*c == '\0')
				return parts;
		} else {
			part += *c;
		}
	}
}

} // namespace

BTranslatorRoster::BTranslatorRoster() :
	fEntries(std::make_unique<saffron::RosterEntries>())
{
}

BTranslatorRoster::~BTranslatorRoster()
{
	for (saffron::RosterEntry& entry : fEntries->entries) {
		// The release has to come first: if it is the last one, it runs the translator's
		// destructor, whose code may lie in the add-on's image.
		entry.translator->Release();
		if (entry.image >= 0)
			unload_add_on(entry.image);
	}
}

BTranslatorRoster* BTranslatorRoster::Default()
{
	// The initializer runs once even when several threads get here first. The roster is not
	// deleted afterwards.
	static BTranslatorRoster* sDefault = [] {
		auto* roster = new BTranslatorRoster();
		roster->AddTranslators(nullptr);
		return roster;
	}();
	return sDefault;
}

const char* BTranslatorRoster::Version(int32* _current, int32* _minimum, int32 appVersion)
{
	// Version 1.0.0 packs to 1 << 8, which is 256. The text returned below spells the version out
	// separately, so it has to change along with the macros.
	if (_current != nullptr)
		*_current = B_TRANSLATION_CURRENT_VERSION;
	if (_minimum != nullptr)
		*_minimum = B_TRANSLATION_MIN_VERSION;
	return "Translation kit 1.0.0";
}

status_t BTranslatorRoster::AddTranslator(BTranslator* translator)
{
	if (translator == nullptr)
		return B_BAD_VALUE;
	std::scoped_lock lock(fEntries->lock);
	return saffron::UnlessOutOfMemory(B_NO_MEMORY, [&] {
		// The id advances and the reference is taken only once the entry is in, so a failed
		// push_back leaves both counts as they were.
		fEntries->entries.push_back({fEntries->nextId, translator, -1, ""});
		fEntries->nextId++;
		translator->Acquire();
		return B_OK;
	});
}

status_t BTranslatorRoster::_AddFile(const char* path)
{
	const image_id image = load_add_on(path);
	if (image < 0)
		return image;
	int32 added = 0;
	for (int32 n = 0;; n++) {
		void* make = nullptr;
		if (get_image_symbol(image, "make_nth_translator", B_SYMBOL_TYPE_TEXT, &make) != B_OK)
			break;
		// The add-on is asked for translators 0, 1, 2 and so on until it returns NULL. The
		// reference a new translator starts with becomes the roster's, so nothing is acquired
		// here.
		BTranslator* translator =
			reinterpret_cast<BTranslator* (*)(int32, image_id, uint32, ...)>(make)(n, image, 0);
		if (translator == nullptr)
			break;
		std::scoped_lock lock(fEntries->lock);
		const status_t status = saffron::UnlessOutOfMemory(B_NO_MEMORY, [&] {
			// Each translator holds the add-on loaded once.
			const image_id held = added == 0 ? image : load_add_on(path);
			// An add-on with three translators is loaded three times, counting the load at the
			// top, to match the destructor's unload for each entry.
			fEntries->entries.push_back({fEntries->nextId++, translator, held, path});
			return B_OK;
		});
		if (status != B_OK) {
			// The entry did not get in, so the translator's first reference is dropped here.
			// Translators added before it stay, and the result is then still B_OK.
			translator->Release();
			break;
		}
		added++;
	}
	// No entry took over the load made at the top, so it is undone here.
	if (added == 0) {
		unload_add_on(image);
		return B_BAD_VALUE;
	}
	return B_OK;
}

status_t BTranslatorRoster::AddTranslators(const char* path)
{
	if (path == nullptr) {
		for (BTranslator* builtIn : {static_cast<BTranslator*>(new saffron::PngTranslator()),
				 static_cast<BTranslator*>(new saffron::JpegTranslator())}) {
			// A new translator has a count of 1 and AddTranslator raises it to 2, so the Release
			// below leaves the roster's reference. Had adding failed, that Release would delete
			// the translator.
			AddTranslator(builtIn);
			builtIn->Release();
		}
		// `folders` is not NULL, so this call goes no deeper. Its result is dropped: B_OK says
		// nothing about these folders.
		if (const char* folders = getenv("TRANSLATORS"))
			AddTranslators(folders);
		return B_OK;
	}
	status_t result = B_ENTRY_NOT_FOUND;
	bool added = false;
	for (const std::string& part : SplitPath(path)) {
		std::vector<std::string> files;
		struct stat status;
		if (stat(part.c_str(), &status) != 0) {
			result = B_ENTRY_NOT_FOUND;
			continue;
		}
		if (S_ISDIR(status.st_mode)) {
			if (DIR* folder = opendir(part.c_str())) {
				while (dirent* entry = readdir(folder)) {
					// Leaves out "." and ".." along with hidden files.
					if (entry->d_name[0] != '.')
						files.push_back(part + "/" + entry->d_name);
				}
				closedir(folder);
			}
			// readdir promises no order. Sorting makes the ids follow the file names, which also
			// settles ties in GetTranslators.
			std::sort(files.begin(), files.end());
		} else {
			files.push_back(part);
		}
		for (const std::string& file : files) {
			result = _AddFile(file.c_str());
			added = added || result == B_OK;
		}
	}
	// One file added is enough for B_OK; otherwise the last error recorded is returned.
	return added ? B_OK : result;
}

BTranslator* BTranslatorRoster::_Acquire(translator_id id)
{
	std::scoped_lock lock(fEntries->lock);
	for (const saffron::RosterEntry& entry : fEntries->entries) {
		// The caller owes a Release for this reference, which the Acquired class takes care of.
		if (entry.id == id)
			return entry.translator->Acquire();
	}
	return nullptr;
}

status_t BTranslatorRoster::GetTranslators(BPositionIO* source, BMessage* extension,
	translator_info** _info, int32* _count, uint32 typeHint, const char* mimeHint, uint32 wantType)
{
	if (source == nullptr || _info == nullptr || _count == nullptr)
		return B_BAD_VALUE;
	*_info = nullptr;
	*_count = 0;
	translator_id* ids = nullptr;
	int32 count = 0;
	if (GetAllTranslators(&ids, &count) != B_OK)
		return B_NO_MEMORY;
	const off_t start = source->Position();
	std::vector<translator_info> found;
	for (int32 i = 0; i < count; i++) {
		Acquired translator(_Acquire(ids[i]));
		if (!translator)
			continue;
		translator_info info;
		// Identify may leave the position anywhere, so each translator gets the stream back at the
		// start.
		source->Seek(start, SEEK_SET);
		// The hint rules nobody out: a translator with no matching format is still asked, with
		// NULL.
		const translation_format* hint = HintedFormat(translator.Get(), typeHint, mimeHint);
		if (translator->Identify(source, hint, extension, &info, wantType) != B_OK)
			continue;
		// Identify is not told the id, so it is filled in here; Translate finds the translator by
		// it.
		info.translator = ids[i];
		found.push_back(info);
	}
	delete[] ids;
	// Translate reads from this position after identifying, so the stream must be back where it
	// began.
	source->Seek(start, SEEK_SET);
	if (found.empty())
		return B_NO_TRANSLATOR;
	std::stable_sort(
		found.begin(), found.end(), [](const translator_info& a, const translator_info& b) {
			// Quality 0.5 with capability 0.8 gives 0.4 and goes ahead of 0.6 with 0.6, which
			// gives 0.36. The sort is stable, so equal products keep the roster's order.
			return a.quality * a.capability > b.quality * b.capability;
		});
	*_info = new (std::nothrow) translator_info[found.size()];
	if (*_info == nullptr)
		return B_NO_MEMORY;
	std::copy(found.begin(), found.end(), *_info);
	*_count = int32(found.size());
	return B_OK;
}

status_t BTranslatorRoster::Identify(BPositionIO* source, BMessage* extension,
	translator_info* _info, uint32 typeHint, const char* mimeHint, uint32 wantType)
{
	if (_info == nullptr)
		return B_BAD_VALUE;
	translator_info* found = nullptr;
	int32 count = 0;
	const status_t status =
		GetTranslators(source, extension, &found, &count, typeHint, mimeHint, wantType);
	if (status == B_OK)
		*_info = found[0];
	// `found` is still NULL when GetTranslators failed, and delete[] then does nothing.
	delete[] found;
	return status;
}

status_t BTranslatorRoster::GetAllTranslators(translator_id** _list, int32* _count)
{
	if (_list == nullptr || _count == nullptr)
		return B_BAD_VALUE;
	// The list is a copy that the caller frees with delete[], so it can be walked without the
	// lock. An empty roster still gives an array, with a count of 0.
	std::scoped_lock lock(fEntries->lock);
	*_list = new (std::nothrow) translator_id[std::max<size_t>(1, fEntries->entries.size())];
	if (*_list == nullptr)
		return B_NO_MEMORY;
	for (size_t i = 0; i < fEntries->entries.size(); i++)
		(*_list)[i] = fEntries->entries[i].id;
	*_count = int32(fEntries->entries.size());
	return B_OK;
}

status_t BTranslatorRoster::GetTranslatorInfo(
	translator_id id, const char** _name, const char** _info, int32* _version)
{
	Acquired translator(_Acquire(id));
	if (!translator)
		return B_NO_TRANSLATOR;
	// The texts stay the translator's, which the roster keeps while it lives.
	if (_name != nullptr)
		*_name = translator->TranslatorName();
	if (_info != nullptr)
		*_info = translator->TranslatorInfo();
	if (_version != nullptr)
		*_version = translator->TranslatorVersion();
	return B_OK;
}

status_t BTranslatorRoster::GetInputFormats(
	translator_id id, const translation_format** _formats, int32* _count)
{
	return _GetFormats(id, &BTranslator::InputFormats, _formats, _count);
}

status_t BTranslatorRoster::GetOutputFormats(
	translator_id id, const translation_format** _formats, int32* _count)
{
	return _GetFormats(id, &BTranslator::OutputFormats, _formats, _count);
}

// `formats` points to InputFormats or OutputFormats. Both are virtual, so the call reaches the
// translator's own override. The array outlasts the reference held here because the roster keeps
// its own.
status_t BTranslatorRoster::_GetFormats(
	translator_id id, FormatsCall formats, const translation_format** _formats, int32* _count)
{
	if (_formats == nullptr || _count == nullptr)
		return B_BAD_VALUE;
	Acquired translator(_Acquire(id));
	if (!translator)
		return B_NO_TRANSLATOR;
	*_formats = (translator.Get()->*formats)(_count);
	return B_OK;
}

status_t BTranslatorRoster::Translate(BPositionIO* source, const translator_info* info,
	BMessage* extension, BPositionIO* destination, uint32 wantOutType, uint32 typeHint,
	const char* mimeHint)
{
	if (source == nullptr || destination == nullptr)
		return B_BAD_VALUE;
	// Declared outside the block below because `info` may point to it until the end of the call.
	translator_info best;
	if (info == nullptr) {
		// Identifying puts the stream back at its starting position. With an `info` from the
		// caller this step is skipped, and the stream is read from where it stands.
		const status_t found = Identify(source, extension, &best, typeHint, mimeHint, wantOutType);
		if (found != B_OK)
			return found;
		info = &best;
	}
	Acquired translator(_Acquire(info->translator));
	if (!translator)
		return B_NO_TRANSLATOR;
	return translator->Translate(source, info, extension, wantOutType, destination);
}

status_t BTranslatorRoster::Translate(translator_id id, BPositionIO* source, BMessage* extension,
	BPositionIO* destination, uint32 wantOutType)
{
	if (source == nullptr || destination == nullptr)
		return B_BAD_VALUE;
	Acquired translator(_Acquire(id));
	if (!translator)
		return B_NO_TRANSLATOR;
	const off_t start = source->Position();
	translator_info info;
	// The id settles which translator is used, so it alone is asked, without a hint, and quality
	// plays no part.
	const status_t identified =
		translator->Identify(source, nullptr, extension, &info, wantOutType);
	// Comes before the check, so the position is restored even when the translator does not know
	// the stream.
	source->Seek(start, SEEK_SET);
	if (identified != B_OK)
		return identified;
	info.translator = id;
	return translator->Translate(source, &info, extension, wantOutType, destination);
}

status_t BTranslatorRoster::MakeConfigurationView(
	translator_id id, BMessage* extension, BView** _view, BRect* _extent)
{
	if (_view == nullptr || _extent == nullptr)
		return B_BAD_VALUE;
	Acquired translator(_Acquire(id));
	if (!translator)
		return B_NO_TRANSLATOR;
	return translator->MakeConfigurationView(extension, _view, _extent);
}

status_t BTranslatorRoster::GetConfigurationMessage(translator_id id, BMessage* extension)
{
	if (extension == nullptr)
		return B_BAD_VALUE;
	Acquired translator(_Acquire(id));
	if (!translator)
		return B_NO_TRANSLATOR;
	return translator->GetConfigurationMessage(extension);
}

status_t BTranslatorRoster::GetRefFor(translator_id id, entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	std::string path;
	{
		// Only copying the path needs the lock; turning it into a ref happens after the lock is
		// gone.
		std::scoped_lock lock(fEntries->lock);
		auto found = std::find_if(fEntries->entries.begin(), fEntries->entries.end(),
			[&](const saffron::RosterEntry& entry) { return entry.id == id; });
		if (found == fEntries->entries.end())
			return B_NO_TRANSLATOR;
		path = found->path;
	}
	// Entries made by AddTranslator have no file, so a known id can still end in an error here.
	if (path.empty())
		return B_ERROR;
	return get_ref_for_path(path.c_str(), ref);
}
