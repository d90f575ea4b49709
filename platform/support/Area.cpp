// Areas: named pages of memory backed by memory files, so that clones map the same memory.
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "KernelPrivate.h"
#include "OS.h"

namespace saffron {

namespace {

constexpr uint32 kProtections =
	B_READ_AREA | B_WRITE_AREA | B_EXECUTE_AREA | B_STACK_AREA | B_CLONEABLE_AREA;
// The top of the user address space on x86-64 with four-level page tables.
constexpr uintptr_t kUserTop = uintptr_t(1) << 47;

// The memory file behind an area and its clones, closed when the last of them goes.
class AreaMemory {
public:
	AreaMemory(int descriptor, size_t size) :
		fDescriptor(descriptor),
		fSize(size)
	{
	}
	~AreaMemory() { close(fDescriptor); }
	AreaMemory(const AreaMemory&) = delete;
	AreaMemory& operator=(const AreaMemory&) = delete;

	int Descriptor() const { return fDescriptor; }
	size_t Size() const { return fSize; }
	void SetSize(size_t size) { fSize = size; }

private:
	int fDescriptor;
	size_t fSize;
};

struct Area {
	std::string name;
	void* address;
	uint32 lock;
	uint32 protection;
	std::shared_ptr<AreaMemory> memory;
};

bool IsPageMultiple(uintptr_t value)
{
	return value % B_PAGE_SIZE == 0;
}

int ProtectionFlags(uint32 protection)
{
	int flags = PROT_NONE;
	if ((protection & B_READ_AREA) != 0)
		flags |= PROT_READ;
	if ((protection & B_WRITE_AREA) != 0)
		flags |= PROT_WRITE;
	if ((protection & B_EXECUTE_AREA) != 0)
		flags |= PROT_EXEC;
	return flags;
}

status_t MapError(int error)
{
	switch (error) {
	case EACCES:
	case EPERM:
		return B_NOT_ALLOWED;
	case EMFILE:
	case ENFILE:
		return B_NO_MORE_FDS;
	default:
		return B_NO_MEMORY;
	}
}

// The first range of `size` bytes at or above `base` that no mapping holds now, as
// /proc/self/maps lists them in rising order; 0 when none is left below the top.
uintptr_t FreeRangeAbove(uintptr_t base, size_t size)
{
	std::ifstream maps("/proc/self/maps");
	std::string line;
	uintptr_t candidate = base;
	while (std::getline(maps, line)) {
		uintptr_t start = 0;
		uintptr_t end = 0;
		if (sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) != 2 || end <= candidate)
			continue;
		if (start >= candidate && start - candidate >= size)
			break;
		candidate = end;
	}
	return candidate < kUserTop && kUserTop - candidate >= size ? candidate : 0;
}

// Maps `size` bytes of the memory file where `addressSpec` says: B_OK and the address.
status_t MapMemory(const AreaMemory& memory, uint32 addressSpec, void* wanted, uint32 protection,
	uint32 lock, void** _address)
{
	const size_t size = memory.Size();
	int flags = MAP_SHARED;
	if (lock >= B_FULL_LOCK)
		flags |= MAP_POPULATE;
	const int access = ProtectionFlags(protection);
	void* address = MAP_FAILED;
	switch (addressSpec) {
	case B_ANY_ADDRESS:
		address = mmap(nullptr, size, access, flags, memory.Descriptor(), 0);
		break;
	case B_EXACT_ADDRESS:
	case B_CLONE_ADDRESS:
		address = mmap(wanted, size, access, flags | MAP_FIXED_NOREPLACE, memory.Descriptor(), 0);
		break;
	case B_BASE_ADDRESS:
		// Another thread may map the range found first: then the next one is tried.
		for (int attempt = 0; attempt < 8 && address == MAP_FAILED; attempt++) {
			const uintptr_t at = FreeRangeAbove(reinterpret_cast<uintptr_t>(wanted), size);
			if (at == 0) {
				errno = ENOMEM;
				break;
			}
			address = mmap(reinterpret_cast<void*>(at), size, access, flags | MAP_FIXED_NOREPLACE,
				memory.Descriptor(), 0);
			if (address == MAP_FAILED && errno != EEXIST)
				break;
		}
		break;
	}
	if (address == MAP_FAILED)
		return MapError(errno);
	if ((addressSpec == B_EXACT_ADDRESS || addressSpec == B_CLONE_ADDRESS) && address != wanted) {
		// A kernel that does not know MAP_FIXED_NOREPLACE takes the address as a hint.
		munmap(address, size);
		return B_NO_MEMORY;
	}
	if (lock >= B_FULL_LOCK)
		mlock(address, size);
	*_address = address;
	return B_OK;
}

// Whether the arguments every new area is made with can be used.
bool IsValidPlacement(void** address, uint32 addressSpec, uint32 protection)
{
	if (address == nullptr || addressSpec > B_CLONE_ADDRESS || (protection & ~kProtections) != 0)
		return false;
	// A clone at its source's address is placed by the source, whatever `*address` holds.
	return addressSpec == B_ANY_ADDRESS || addressSpec == B_CLONE_ADDRESS ||
		IsPageMultiple(reinterpret_cast<uintptr_t>(*address));
}

// Every area this process made, by id. Never destroyed, so that areas outlive static objects.
class AreaTable {
public:
	static AreaTable& Default()
	{
		static AreaTable* const sDefault = new AreaTable();
		return *sDefault;
	}

	area_id Create(const char* name, void** address, uint32 addressSpec, size_t size, uint32 lock,
		uint32 protection)
	{
		if (size == 0 || !IsPageMultiple(size) || lock > B_32_BIT_CONTIGUOUS ||
			addressSpec == B_CLONE_ADDRESS || !IsValidPlacement(address, addressSpec, protection))
			return B_BAD_VALUE;
		const int descriptor = memfd_create(name != nullptr ? name : "area", MFD_CLOEXEC);
		if (descriptor < 0)
			return MapError(errno);
		auto memory = std::make_shared<AreaMemory>(descriptor, size);
		if (ftruncate(descriptor, off_t(size)) != 0)
			return MapError(errno);
		return _Add(name, address, addressSpec, lock, protection, std::move(memory));
	}

	area_id Clone(
		const char* name, void** address, uint32 addressSpec, uint32 protection, area_id source)
	{
		if (!IsValidPlacement(address, addressSpec, protection))
			return B_BAD_VALUE;
		std::shared_ptr<AreaMemory> memory;
		uint32 lock;
		{
			std::scoped_lock guard(fMutex);
			auto found = fAreas.find(source);
			if (found == fAreas.end())
				return B_BAD_VALUE;
			memory = found->second.memory;
			lock = found->second.lock;
			if (addressSpec == B_CLONE_ADDRESS)
				*address = found->second.address;
		}
		return _Add(name, address, addressSpec, lock, protection, std::move(memory));
	}

	area_id Find(const char* name)
	{
		std::scoped_lock guard(fMutex);
		for (const auto& [id, area] : fAreas) {
			if (area.name == name)
				return id;
		}
		return B_NAME_NOT_FOUND;
	}

	area_id For(const void* address)
	{
		const uintptr_t at = reinterpret_cast<uintptr_t>(address);
		std::scoped_lock guard(fMutex);
		for (const auto& [id, area] : fAreas) {
			const uintptr_t start = reinterpret_cast<uintptr_t>(area.address);
			if (at >= start && at - start < area.memory->Size())
				return id;
		}
		return B_ERROR;
	}

	status_t Delete(area_id id)
	{
		std::scoped_lock guard(fMutex);
		auto found = fAreas.find(id);
		if (found == fAreas.end())
			return B_BAD_VALUE;
		munmap(found->second.address, found->second.memory->Size());
		fAreas.erase(found);
		return B_OK;
	}

	status_t Resize(area_id id, size_t newSize)
	{
		if (newSize == 0 || !IsPageMultiple(newSize))
			return B_BAD_VALUE;
		std::scoped_lock guard(fMutex);
		auto found = fAreas.find(id);
		if (found == fAreas.end())
			return B_BAD_VALUE;
		AreaMemory& memory = *found->second.memory;
		const size_t oldSize = memory.Size();
		if (newSize == oldSize)
			return B_OK;
		std::vector<Area*> sharing;
		for (auto& [otherId, area] : fAreas) {
			if (area.memory.get() == &memory)
				sharing.push_back(&area);
		}
		if (newSize > oldSize && ftruncate(memory.Descriptor(), off_t(newSize)) != 0)
			return MapError(errno);
		// Each mapping grows or shrinks where it is; when one cannot, those done are undone.
		for (size_t i = 0; i < sharing.size(); i++) {
			if (mremap(sharing[i]->address, oldSize, newSize, 0) != MAP_FAILED)
				continue;
			const int error = errno;
			for (size_t j = 0; j < i; j++)
				mremap(sharing[j]->address, newSize, oldSize, 0);
			// A file left larger holds nothing beyond the old end, which no mapping reaches.
			return MapError(error);
		}
		// Shrinking drops the pages beyond the end; growing again later gives them zeroed.
		if (newSize < oldSize && ftruncate(memory.Descriptor(), off_t(newSize)) != 0)
			return MapError(errno);
		memory.SetSize(newSize);
		for (Area* area : sharing) {
			if (area->lock >= B_FULL_LOCK && newSize > oldSize)
				mlock(static_cast<char*>(area->address) + oldSize, newSize - oldSize);
		}
		return B_OK;
	}

	status_t SetProtection(area_id id, uint32 protection)
	{
		if ((protection & ~kProtections) != 0)
			return B_BAD_VALUE;
		std::scoped_lock guard(fMutex);
		auto found = fAreas.find(id);
		if (found == fAreas.end())
			return B_BAD_VALUE;
		Area& area = found->second;
		if (mprotect(area.address, area.memory->Size(), ProtectionFlags(protection)) != 0)
			return MapError(errno);
		area.protection = protection;
		return B_OK;
	}

	status_t GetInfo(area_id id, area_info* info)
	{
		std::scoped_lock guard(fMutex);
		auto found = fAreas.find(id);
		if (found == fAreas.end())
			return B_BAD_VALUE;
		_Fill(id, found->second, info);
		return B_OK;
	}

	// The area with the lowest id above `after`.
	status_t GetNextInfo(area_id after, area_info* info)
	{
		std::scoped_lock guard(fMutex);
		auto found = fAreas.upper_bound(after);
		if (found == fAreas.end())
			return B_BAD_VALUE;
		_Fill(found->first, found->second, info);
		return B_OK;
	}

private:
	AreaTable() = default;
	~AreaTable() = delete;

	area_id _Add(const char* name, void** address, uint32 addressSpec, uint32 lock,
		uint32 protection, std::shared_ptr<AreaMemory> memory)
	{
		void* at = nullptr;
		const status_t mapped = MapMemory(*memory, addressSpec, *address, protection, lock, &at);
		if (mapped != B_OK)
			return mapped;
		*address = at;
		std::scoped_lock guard(fMutex);
		const area_id id = fNextId++;
		fAreas.emplace(id,
			Area{name != nullptr ? name : "", at, lock, protection & kProtections,
				std::move(memory)});
		return id;
	}

	static void _Fill(area_id id, const Area& area, area_info* info)
	{
		*info = area_info{};
		info->area = id;
		CopyKernelName(info->name, area.name.c_str());
		info->size = area.memory->Size();
		info->lock = area.lock;
		info->protection = area.protection;
		info->team = getpid();
		info->address = area.address;
		// The pages in memory now, as the kernel tells of each.
		std::vector<unsigned char> resident(info->size / B_PAGE_SIZE);
		if (mincore(area.address, info->size, resident.data()) == 0) {
			size_t pages = 0;
			for (unsigned char page : resident)
				pages += page & 1;
			info->ram_size = uint32(std::min<size_t>(pages * B_PAGE_SIZE, UINT32_MAX));
		}
	}

	std::mutex fMutex;
	std::map<area_id, Area> fAreas;
	area_id fNextId = 1;
};

} // namespace

} // namespace saffron

using saffron::AreaTable;

area_id create_area(const char* name, void** startAddress, uint32 addressSpec, size_t size,
	uint32 lock, uint32 protection)
{
	return AreaTable::Default().Create(name, startAddress, addressSpec, size, lock, protection);
}

area_id clone_area(
	const char* name, void** destAddress, uint32 addressSpec, uint32 protection, area_id source)
{
	return AreaTable::Default().Clone(name, destAddress, addressSpec, protection, source);
}

area_id find_area(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	return AreaTable::Default().Find(name);
}

area_id area_for(void* address)
{
	return AreaTable::Default().For(address);
}

status_t delete_area(area_id area)
{
	return AreaTable::Default().Delete(area);
}

status_t resize_area(area_id area, size_t newSize)
{
	return AreaTable::Default().Resize(area, newSize);
}

status_t set_area_protection(area_id area, uint32 newProtection)
{
	return AreaTable::Default().SetProtection(area, newProtection);
}

status_t _get_area_info(area_id area, area_info* info, size_t size)
{
	if (info == nullptr || size < sizeof(area_info))
		return B_BAD_VALUE;
	return AreaTable::Default().GetInfo(area, info);
}

status_t _get_next_area_info(team_id team, ssize_t* cookie, area_info* info, size_t size)
{
	if (cookie == nullptr || info == nullptr || size < sizeof(area_info) ||
		(team != B_CURRENT_TEAM && team != getpid()) || *cookie < 0 || *cookie > INT32_MAX)
		return B_BAD_VALUE;
	// The cookie is the last id given, so areas that come and go between calls do not shift
	// the others.
	const status_t result = AreaTable::Default().GetNextInfo(area_id(*cookie), info);
	if (result == B_OK)
		*cookie = info->area;
	return result;
}
