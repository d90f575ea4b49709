// Images: the loaded objects of the process as the dynamic loader lists them, with ids of our own.
#include "image.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DynamicSymbols.h"

namespace {

// One object as the loader lists it: its name (empty for the program), its load bias and the
// segments it was loaded as.
struct LoadedObject {
	std::string name;
	ElfW(Addr) base = 0;
	std::vector<ElfW(Phdr)> segments;
};

// The objects loaded now, the program first, in the loader's order.
std::vector<LoadedObject> LoadedObjects()
{
	std::vector<LoadedObject> objects;
	dl_iterate_phdr(
		[](dl_phdr_info* info, size_t, void* data) {
			LoadedObject object;
			object.name = info->dlpi_name != nullptr ? info->dlpi_name : "";
			object.base = info->dlpi_addr;
			object.segments.assign(info->dlpi_phdr, info->dlpi_phdr + info->dlpi_phnum);
			static_cast<std::vector<LoadedObject>*>(data)->push_back(std::move(object));
			return 0;
		},
		&objects);
	return objects;
}

std::string ProgramPath()
{
	char path[MAXPATHLEN];
	const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// The ids given out so far, each for one loaded object (its name and bias), and the add-ons'
// loader handles with their counts of loads.
class ImageTable {
public:
	static ImageTable& Default()
	{
		static ImageTable table;
		return table;
	}

	// The id of the object, given now if it has none.
	image_id IdFor(const LoadedObject& object)
	{
		std::scoped_lock lock(fLock);
		const Key key{object.name, object.base};
		auto found = fIds.find(key);
		if (found != fIds.end())
			return found->second;
		const image_id id = fNextId++;
		fIds.emplace(key, id);
		return id;
	}

	image_id AddLoad(const std::string& name, ElfW(Addr) base, void* handle)
	{
		const image_id id = IdFor(LoadedObject{name, base, {}});
		std::scoped_lock lock(fLock);
		AddOn& addOn = fAddOns[id];
		if (addOn.loads++ > 0)
			dlclose(handle); // the loader counts too; one handle stands for every load
		else
			addOn = AddOn{handle, 1, Key{name, base}};
		return id;
	}

	status_t RemoveLoad(image_id id)
	{
		void* handle = nullptr;
		{
			std::scoped_lock lock(fLock);
			auto found = fAddOns.find(id);
			if (found == fAddOns.end())
				return B_BAD_IMAGE_ID;
			if (--found->second.loads > 0)
				return B_OK;
			handle = found->second.handle;
			fIds.erase(found->second.key);
			fAddOns.erase(found);
		}
		dlclose(handle);
		return B_OK;
	}

	// The add-on's handle, or null for an id that is not an add-on's.
	void* AddOnHandle(image_id id)
	{
		std::scoped_lock lock(fLock);
		auto found = fAddOns.find(id);
		return found != fAddOns.end() ? found->second.handle : nullptr;
	}

private:
	using Key = std::pair<std::string, ElfW(Addr)>;
	struct AddOn {
		void* handle = nullptr;
		int32 loads = 0;
		Key key;
	};

	std::mutex fLock;
	std::map<Key, image_id> fIds;
	std::map<image_id, AddOn> fAddOns;
	image_id fNextId = 1;
};

// The loaded object with the id, and its place in the loader's list; false when none has it.
bool FindObject(image_id id, LoadedObject* _object, int32* _index)
{
	std::vector<LoadedObject> objects = LoadedObjects();
	for (size_t i = 0; i < objects.size(); i++) {
		if (ImageTable::Default().IdFor(objects[i]) == id) {
			*_object = std::move(objects[i]);
			*_index = int32(i);
			return true;
		}
	}
	return false;
}

void FillInfo(const LoadedObject& object, int32 index, image_id id, image_info* info)
{
	*info = image_info();
	info->id = id;
	info->sequence = id;
	info->init_order = index;
	const std::string path = index == 0 ? ProgramPath() : object.name;
	strncpy(info->name, path.c_str(), sizeof(info->name) - 1);
	struct stat status;
	const bool hasFile = !path.empty() && stat(path.c_str(), &status) == 0;
	info->device = hasFile ? status.st_dev : dev_t(-1);
	info->node = hasFile ? status.st_ino : ino_t(-1);
	if (index == 0)
		info->type = B_APP_IMAGE;
	else if (ImageTable::Default().AddOnHandle(id) != nullptr)
		info->type = B_ADD_ON_IMAGE;
	else
		info->type = hasFile ? B_LIBRARY_IMAGE : B_SYSTEM_IMAGE;
	for (const ElfW(Phdr) & segment : object.segments) {
		if (segment.p_type != PT_LOAD)
			continue;
		void* start = reinterpret_cast<void*>(object.base + segment.p_vaddr);
		const int32 size = int32(std::min<ElfW(Xword)>(segment.p_memsz, INT32_MAX));
		if ((segment.p_flags & PF_X) != 0 && info->text == nullptr) {
			info->text = start;
			info->text_size = size;
		} else if ((segment.p_flags & PF_W) != 0 && info->data == nullptr) {
			info->data = start;
			info->data_size = size;
		}
	}
}

// What dlopen's complaint says went wrong.
status_t LoadError(const char* message)
{
	if (message == nullptr)
		return B_NOT_AN_EXECUTABLE;
	if (strstr(message, "undefined symbol") != nullptr)
		return B_MISSING_SYMBOL;
	if (strstr(message, "cannot open shared object file") != nullptr)
		return B_MISSING_LIBRARY;
	return B_NOT_AN_EXECUTABLE;
}

// Whether the address lies in one of the object's loaded segments.
bool Holds(const LoadedObject& object, const void* address)
{
	const ElfW(Addr) at = reinterpret_cast<ElfW(Addr)>(address);
	return std::any_of(
		object.segments.begin(), object.segments.end(), [&](const ElfW(Phdr) & segment) {
			const ElfW(Addr) start = object.base + segment.p_vaddr;
			return segment.p_type == PT_LOAD && at >= start && at - start < segment.p_memsz;
		});
}

bool IsSymbolOfType(int kind, int32 symbolType)
{
	const bool text = kind == STT_FUNC || kind == STT_GNU_IFUNC;
	const bool data = kind == STT_OBJECT || kind == STT_TLS || kind == STT_COMMON;
	switch (symbolType) {
	case B_SYMBOL_TYPE_TEXT:
		return text;
	case B_SYMBOL_TYPE_DATA:
		return data;
	case B_SYMBOL_TYPE_ANY:
		return text || data;
	default:
		return false;
	}
}

// What the loader bound a function of the object chosen at load time to, found in the object's
// own scope; null when it says nothing.
void* PickedImplementation(const LoadedObject& object, int32 index, image_id id, const char* name)
{
	if (void* handle = ImageTable::Default().AddOnHandle(id))
		return dlsym(handle, name);
	void* handle = dlopen(index == 0 ? nullptr : object.name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
	if (handle == nullptr)
		return nullptr;
	void* address = dlsym(handle, name);
	dlclose(handle);
	return address;
}

} // namespace

image_id load_add_on(const char* path)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	// A name without a folder would send the loader searching the library path.
	const std::string file = strchr(path, '/') != nullptr ? path : std::string("./") + path;
	struct stat status;
	if (stat(file.c_str(), &status) != 0)
		return B_ENTRY_NOT_FOUND;
	void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (handle == nullptr)
		return LoadError(dlerror());
	link_map* map = nullptr;
	if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) {
		dlclose(handle);
		return B_NOT_AN_EXECUTABLE;
	}
	return ImageTable::Default().AddLoad(map->l_name, map->l_addr, handle);
}

status_t unload_add_on(image_id image)
{
	return ImageTable::Default().RemoveLoad(image);
}

status_t get_image_symbol(image_id image, const char* name, int32 symbolType, void** _location)
{
	if (name == nullptr || _location == nullptr)
		return B_BAD_VALUE;
	LoadedObject object;
	int32 index;
	if (!FindObject(image, &object, &index))
		return B_BAD_IMAGE_ID;
	void* handle = ImageTable::Default().AddOnHandle(image);
	void* address = dlsym(handle != nullptr ? handle : RTLD_DEFAULT, name);
	Dl_info where;
	ElfW(Sym)* symbol = nullptr;
	// The loader may find the name in another object first: only this image's own counts.
	if (address == nullptr || !Holds(object, address) ||
		dladdr1(address, &where, reinterpret_cast<void**>(&symbol), RTLD_DL_SYMENT) == 0 ||
		symbol == nullptr || !IsSymbolOfType(ELF64_ST_TYPE(symbol->st_info), symbolType))
		return B_ENTRY_NOT_FOUND;
	*_location = address;
	return B_OK;
}

status_t get_nth_image_symbol(image_id image, int32 n, char* nameBuffer, int32* _nameLength,
	int32* _symbolType, void** _location)
{
	if (nameBuffer == nullptr || _nameLength == nullptr || _symbolType == nullptr ||
		_location == nullptr)
		return B_BAD_VALUE;
	LoadedObject object;
	int32 index;
	if (!FindObject(image, &object, &index))
		return B_BAD_IMAGE_ID;
	saffron::DynamicSymbol symbol;
	if (!saffron::DynamicSymbols(object.base, object.segments).Get(n, &symbol))
		return B_BAD_INDEX;
	const std::string name(symbol.name);
	void* location = symbol.location;
	if (symbol.type == STT_GNU_IFUNC) {
		// The table gives the routine that picks the implementation; the loader knows its pick.
		if (void* picked = PickedImplementation(object, index, image, name.c_str()))
			location = picked;
	}
	if (*_nameLength > 0) {
		const size_t copied = std::min(name.size(), size_t(*_nameLength - 1));
		memcpy(nameBuffer, name.data(), copied);
		nameBuffer[copied] = '\0';
	}
	*_nameLength = int32(name.size());
	*_symbolType = symbol.type == STT_OBJECT || symbol.type == STT_COMMON ? B_SYMBOL_TYPE_DATA
																		  : B_SYMBOL_TYPE_TEXT;
	*_location = location;
	return B_OK;
}

status_t _get_image_info(image_id image, image_info* info, size_t size)
{
	if (info == nullptr || size < sizeof(image_info))
		return B_BAD_VALUE;
	LoadedObject object;
	int32 index;
	if (!FindObject(image, &object, &index))
		return B_BAD_IMAGE_ID;
	FillInfo(object, index, image, info);
	return B_OK;
}

status_t _get_next_image_info(team_id team, int32* cookie, image_info* info, size_t size)
{
	if (cookie == nullptr || info == nullptr || size < sizeof(image_info) ||
		(team != 0 && team != getpid()) || *cookie < 0)
		return B_BAD_VALUE;
	const std::vector<LoadedObject> objects = LoadedObjects();
	if (size_t(*cookie) >= objects.size())
		return B_BAD_VALUE;
	const LoadedObject& object = objects[size_t(*cookie)];
	FillInfo(object, *cookie, ImageTable::Default().IdFor(object), info);
	(*cookie)++;
	return B_OK;
}
