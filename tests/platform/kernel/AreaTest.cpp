// Areas: made zeroed where asked, found by name and address, cloned onto the same memory,
// resized with their clones, protected one by one, walked, and given back.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <OS.h>

namespace {

// Exercises the area calls of OS.h against the test process's own address space, each test
// creating the areas it needs and deleting them at its end. A result is judged from up to three
// sides: what get_area_info reports, what reads and writes through the mapped pointers show, and
// what MappingPermissions reads from the kernel's own list of mappings. Tests that need areas at
// known places take an address from FreeStretch and then place them there with B_EXACT_ADDRESS.
// That address is only a number once FreeStretch returns, so it has to be used before anything
// else is mapped there.
char* Bytes(void* address)
{
	return static_cast<char*>(address);
}

// The start of `pages` pages that nothing is mapped at now: an area's place, given back.
char* FreeStretch(size_t pages)
{
	void* address = nullptr;
	// Letting the system place an area finds a spot with enough room in one piece; deleting the
	// area frees that spot again.
	const area_id probe =
		create_area("probe", &address, B_ANY_ADDRESS, pages * B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA);
	// EXPECT, not ASSERT: gtest's ASSERT macros return without a value, which a function with a
	// result cannot do.
	EXPECT_GT(probe, 0);
	EXPECT_EQ(delete_area(probe), B_OK);
	return Bytes(address);
}

// The permissions /proc/self/maps gives the mapping that starts at `address` ("rw-s").
std::string MappingPermissions(const void* address)
{
	std::ifstream maps("/proc/self/maps");
	std::string line;
	while (std::getline(maps, line)) {
		uintptr_t start = 0;
		// Four permission characters and the terminating null, matching the %4s below.
		char permissions[5] = {};
		// For "7f10a000-7f10d000 rw-s ..." the start is read as hex, %*s skips the end without
		// being counted, and "rw-s" is stored: two conversions. Only a mapping's first address
		// matches, not one further inside it.
		if (sscanf(line.c_str(), "%" SCNxPTR "-%*s %4s", &start, permissions) == 2 &&
			start == reinterpret_cast<uintptr_t>(address))
			return permissions;
	}
	// Empty when no mapping starts there, which is how a test sees that an area is gone.
	return std::string();
}

TEST(Area, ANewAreaIsZeroedAndDescribed)
{
	void* address = nullptr;
	const area_id area = create_area("described area", &address, B_ANY_ADDRESS, 3 * B_PAGE_SIZE,
		B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(area, 0);
	ASSERT_NE(address, nullptr);
	EXPECT_EQ(reinterpret_cast<uintptr_t>(address) % B_PAGE_SIZE, 0u);
	// ASSERT stops at the first byte that is not zero, instead of reporting thousands of them.
	for (size_t i = 0; i < 3 * B_PAGE_SIZE; i++)
		ASSERT_EQ(Bytes(address)[i], 0) << i;
	Bytes(address)[3 * B_PAGE_SIZE - 1] = 'z';

	area_info info;
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.area, area);
	EXPECT_STREQ(info.name, "described area");
	EXPECT_EQ(info.size, 3u * B_PAGE_SIZE);
	EXPECT_EQ(info.lock, uint32(B_NO_LOCK));
	EXPECT_EQ(info.protection, uint32(B_READ_AREA | B_WRITE_AREA));
	EXPECT_EQ(info.team, getpid());
	EXPECT_EQ(info.address, address);
	// The "s" marks a shared mapping, which is what lets a clone see the same memory.
	EXPECT_EQ(MappingPermissions(address), "rw-s");

	EXPECT_EQ(find_area("described area"), area);
	EXPECT_EQ(find_area("no such area"), B_NAME_NOT_FOUND);
	EXPECT_EQ(area_for(address), area);
	// The end is exclusive: of three pages, byte 3 * B_PAGE_SIZE - 1 is the last inside and byte 3
	// * B_PAGE_SIZE the first outside. The latter is only checked not to be this area, since
	// another one may lie right behind it.
	EXPECT_EQ(area_for(Bytes(address) + 3 * B_PAGE_SIZE - 1), area);
	EXPECT_NE(area_for(Bytes(address) + 3 * B_PAGE_SIZE), area);
	// The stack is mapped memory too, but not made by create_area, so no area is found for it.
	int onTheStack = 0;
	EXPECT_EQ(area_for(&onTheStack), B_ERROR);

	EXPECT_EQ(delete_area(area), B_OK);
	EXPECT_EQ(get_area_info(area, &info), B_BAD_VALUE);
	EXPECT_EQ(delete_area(area), B_BAD_VALUE);
	EXPECT_EQ(find_area("described area"), B_NAME_NOT_FOUND);
	EXPECT_EQ(MappingPermissions(address), "");
}

TEST(Area, ACloneMapsTheSameMemory)
{
	void* source = nullptr;
	const area_id area = create_area(
		"source", &source, B_ANY_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(area, 0);
	// Written before the clone exists, so the clone has to show what was already there; the second
	// strcpy checks the other direction.
	strcpy(Bytes(source), "written before");

	void* copy = nullptr;
	const area_id clone =
		clone_area("clone", &copy, B_ANY_ADDRESS, B_READ_AREA | B_WRITE_AREA, area);
	ASSERT_GT(clone, 0);
	EXPECT_NE(clone, area);
	// Two different addresses, so equal contents come from shared memory and not from one pointer
	// compared with itself.
	EXPECT_NE(copy, source);
	EXPECT_STREQ(Bytes(copy), "written before");
	strcpy(Bytes(copy), "written through the clone");
	EXPECT_STREQ(Bytes(source), "written through the clone");

	area_info info;
	ASSERT_EQ(get_area_info(clone, &info), B_OK);
	// clone_area is given no size; it takes over that of its source.
	EXPECT_EQ(info.size, size_t(B_PAGE_SIZE));
	EXPECT_EQ(info.address, copy);
	EXPECT_EQ(area_for(copy), clone);

	// The memory stays while a clone does.
	ASSERT_EQ(delete_area(area), B_OK);
	// From here on only `copy` may be read: the mapping at `source` went with its area.
	EXPECT_STREQ(Bytes(copy), "written through the clone");
	EXPECT_EQ(delete_area(clone), B_OK);
}

TEST(Area, AnAreaGoesExactlyWhereAsked)
{
	char* const stretch = FreeStretch(2);

	void* address = stretch;
	const area_id area =
		create_area("exact", &address, B_EXACT_ADDRESS, 2 * B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA);
	ASSERT_GT(area, 0);
	EXPECT_EQ(address, stretch);
	EXPECT_EQ(MappingPermissions(address), "r--s");

	// Where something is already, an exact area cannot go, and a clone cannot share the place.
	void* taken = stretch + B_PAGE_SIZE;
	EXPECT_EQ(create_area("on top", &taken, B_EXACT_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA),
		B_NO_MEMORY);
	// A refused call leaves the caller's address as it was.
	EXPECT_EQ(taken, stretch + B_PAGE_SIZE);
	void* same = nullptr;
	// B_CLONE_ADDRESS asks for the source's own address, which in this same process the source
	// itself occupies.
	EXPECT_EQ(clone_area("same place", &same, B_CLONE_ADDRESS, B_READ_AREA, area), B_NO_MEMORY);

	// At or above a base: the first room there is.
	void* above = stretch;
	const area_id based =
		create_area("based", &above, B_BASE_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA);
	ASSERT_GT(based, 0);
	// `area` still holds the two pages at the base, so the earliest fit is stretch + 2 *
	// B_PAGE_SIZE. It may be later if something else is mapped there.
	EXPECT_GE(
		reinterpret_cast<uintptr_t>(above), reinterpret_cast<uintptr_t>(stretch) + 2 * B_PAGE_SIZE);
	EXPECT_EQ(delete_area(based), B_OK);
	EXPECT_EQ(delete_area(area), B_OK);
}

TEST(Area, BadArgumentsAreRefused)
{
	struct Case {
		const char* what;
		uint32 addressSpec;
		size_t size;
		uint32 lock;
		uint32 protection;
		uintptr_t address;
	};
	// Each row has one thing wrong and the rest valid, so the refusal can be traced to it. A size
	// of B_PAGE_SIZE + 1 is refused, not rounded up.
	const Case cases[] = {
		{"no size", B_ANY_ADDRESS, 0, B_NO_LOCK, B_READ_AREA, 0},
		{"part of a page", B_ANY_ADDRESS, B_PAGE_SIZE + 1, B_NO_LOCK, B_READ_AREA, 0},
		{"unknown lock", B_ANY_ADDRESS, B_PAGE_SIZE, 99, B_READ_AREA, 0},
		{"unknown protection", B_ANY_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, 0x10000, 0},
		{"unknown placement", 9, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA, 0},
		{"kernel placement", B_ANY_KERNEL_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA, 0},
		{"no source to clone", B_CLONE_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA, 0},
		{"address inside a page", B_EXACT_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA, 0x10001},
	};
	for (const Case& each : cases) {
		void* address = reinterpret_cast<void*>(each.address);
		EXPECT_EQ(
			create_area("bad", &address, each.addressSpec, each.size, each.lock, each.protection),
			B_BAD_VALUE)
			<< each.what;
	}
	// The loop passes a valid pointer in every row, so the null one is tried apart.
	EXPECT_EQ(create_area("bad", nullptr, B_ANY_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA),
		B_BAD_VALUE);
	void* address = nullptr;
	EXPECT_EQ(clone_area("bad", &address, B_ANY_ADDRESS, B_READ_AREA, 999999), B_BAD_VALUE);
	EXPECT_EQ(resize_area(999999, B_PAGE_SIZE), B_BAD_VALUE);
	EXPECT_EQ(set_area_protection(999999, B_READ_AREA), B_BAD_VALUE);
	EXPECT_EQ(find_area(nullptr), B_BAD_VALUE);
	area_info info;
	EXPECT_EQ(_get_area_info(1, &info, sizeof(info) - 1), B_BAD_VALUE);
}

TEST(Area, ResizingGrowsAndShrinksEveryCloneInPlace)
{
	// A free stretch of eight pages: the area at its start, the clone in its middle, each with
	// room to grow into.
	char* const stretch = FreeStretch(8);
	void* source = stretch;
	const area_id area = create_area(
		"growing", &source, B_EXACT_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(area, 0);
	// The area takes page 0 and the clone page 4. Grown to three pages they fill 0 to 2 and 4 to
	// 6, so neither runs into the other.
	void* copy = stretch + 4 * B_PAGE_SIZE;
	const area_id clone =
		clone_area("growing clone", &copy, B_EXACT_ADDRESS, B_READ_AREA | B_WRITE_AREA, area);
	ASSERT_GT(clone, 0);
	Bytes(source)[0] = 'a';

	// Only the source's id is passed, yet both must grow: the size belongs to the shared memory.
	// Both also keep their address, so pointers into them stay valid.
	ASSERT_EQ(resize_area(area, 3 * B_PAGE_SIZE), B_OK);
	area_info info;
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.size, 3u * B_PAGE_SIZE);
	EXPECT_EQ(info.address, source);
	ASSERT_EQ(get_area_info(clone, &info), B_OK);
	EXPECT_EQ(info.size, 3u * B_PAGE_SIZE);
	EXPECT_EQ(info.address, copy);
	EXPECT_EQ(Bytes(copy)[0], 'a');
	EXPECT_EQ(Bytes(copy)[3 * B_PAGE_SIZE - 1], 0);
	// The pages gained are shared as well, not just the first one.
	Bytes(source)[3 * B_PAGE_SIZE - 1] = 'e';
	EXPECT_EQ(Bytes(copy)[3 * B_PAGE_SIZE - 1], 'e');

	// Resizing works from either side: shrinking through the clone's id shrinks the source too.
	ASSERT_EQ(resize_area(clone, B_PAGE_SIZE), B_OK);
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.size, size_t(B_PAGE_SIZE));
	// Page 1 of the stretch belongs to no area once it is cut off.
	EXPECT_EQ(area_for(Bytes(source) + B_PAGE_SIZE), B_ERROR);
	// What was cut off comes back zeroed.
	ASSERT_EQ(resize_area(area, 2 * B_PAGE_SIZE), B_OK);
	EXPECT_EQ(Bytes(copy)[0], 'a');
	EXPECT_EQ(Bytes(copy)[2 * B_PAGE_SIZE - 1], 0);

	EXPECT_EQ(resize_area(area, 0), B_BAD_VALUE);
	EXPECT_EQ(resize_area(area, B_PAGE_SIZE + 10), B_BAD_VALUE);
	EXPECT_EQ(delete_area(clone), B_OK);
	EXPECT_EQ(delete_area(area), B_OK);
}

TEST(Area, AnAreaWithNoRoomAfterItKeepsItsSize)
{
	char* const stretch = FreeStretch(4);
	void* first = stretch;
	const area_id area = create_area("hemmed in", &first, B_EXACT_ADDRESS, 2 * B_PAGE_SIZE,
		B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(area, 0);
	// Pages 0 and 1 are the area, page 2 is the neighbour. Growing to four pages would need pages
	// 2 and 3, and page 2 is taken.
	void* next = stretch + 2 * B_PAGE_SIZE;
	const area_id neighbour =
		create_area("neighbour", &next, B_EXACT_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA);
	ASSERT_GT(neighbour, 0);
	Bytes(first)[0] = 'k';

	EXPECT_EQ(resize_area(area, 4 * B_PAGE_SIZE), B_NO_MEMORY);
	area_info info;
	// A failed resize must change nothing: size, contents and neighbour are all as before.
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.size, 2u * B_PAGE_SIZE);
	EXPECT_EQ(Bytes(first)[0], 'k');
	EXPECT_EQ(area_for(next), neighbour);

	EXPECT_EQ(delete_area(neighbour), B_OK);
	EXPECT_EQ(delete_area(area), B_OK);
}

TEST(Area, ProtectionIsEachAreasOwn)
{
	void* source = nullptr;
	const area_id area = create_area(
		"guarded", &source, B_ANY_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(area, 0);
	void* copy = nullptr;
	const area_id clone =
		clone_area("guarded clone", &copy, B_ANY_ADDRESS, B_READ_AREA | B_WRITE_AREA, area);
	ASSERT_GT(clone, 0);

	// Both areas start out writable; taking writing away from one must leave the other's mapping
	// "rw-s".
	ASSERT_EQ(set_area_protection(area, B_READ_AREA), B_OK);
	EXPECT_EQ(MappingPermissions(source), "r--s");
	EXPECT_EQ(MappingPermissions(copy), "rw-s");
	area_info info;
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.protection, uint32(B_READ_AREA));
	// No permission at all is a valid setting: the area stays, but touching its memory would
	// fault.
	ASSERT_EQ(set_area_protection(area, 0), B_OK);
	EXPECT_EQ(MappingPermissions(source), "---s");
	EXPECT_EQ(set_area_protection(area, 0x10000), B_BAD_VALUE);
	// Writing has to be allowed again before the next line, or the store would crash the test.
	ASSERT_EQ(set_area_protection(area, B_READ_AREA | B_WRITE_AREA), B_OK);
	Bytes(source)[0] = 'w';
	EXPECT_EQ(Bytes(copy)[0], 'w');

	EXPECT_EQ(delete_area(clone), B_OK);
	EXPECT_EQ(delete_area(area), B_OK);
}

TEST(Area, TheMemoryInUseIsCounted)
{
	void* lazy = nullptr;
	const area_id lazyArea = create_area(
		"lazy", &lazy, B_ANY_ADDRESS, 4 * B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(lazyArea, 0);
	area_info info;
	ASSERT_EQ(get_area_info(lazyArea, &info), B_OK);
	// Nothing may touch the memory before this check, since a page counts from its first use.
	EXPECT_EQ(info.ram_size, 0u);
	// Touches pages 0 and 2 of four and leaves 1 and 3 alone, so two pages are counted.
	Bytes(lazy)[0] = 1;
	Bytes(lazy)[2 * B_PAGE_SIZE] = 1;
	ASSERT_EQ(get_area_info(lazyArea, &info), B_OK);
	EXPECT_EQ(info.ram_size, 2u * B_PAGE_SIZE);

	void* full = nullptr;
	const area_id fullArea = create_area(
		"full", &full, B_ANY_ADDRESS, 4 * B_PAGE_SIZE, B_FULL_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(fullArea, 0);
	ASSERT_EQ(get_area_info(fullArea, &info), B_OK);
	// With B_FULL_LOCK all four pages are in memory from the start, without a single access.
	EXPECT_EQ(info.ram_size, 4u * B_PAGE_SIZE);
	EXPECT_EQ(info.lock, uint32(B_FULL_LOCK));

	EXPECT_EQ(delete_area(fullArea), B_OK);
	EXPECT_EQ(delete_area(lazyArea), B_OK);
}

TEST(Area, TheWalkGivesEveryAreaByRisingId)
{
	std::set<area_id> made;
	for (const char* name : {"walk one", "walk two", "walk three"}) {
		void* address = nullptr;
		const area_id area =
			create_area(name, &address, B_ANY_ADDRESS, B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA);
		ASSERT_GT(area, 0);
		made.insert(area);
	}
	std::set<area_id> seen;
	area_id last = 0;
	ssize_t cookie = 0;
	area_info info;
	while (get_next_area_info(B_CURRENT_TEAM, &cookie, &info) == B_OK) {
		// Strictly greater, so this also rules out an id given twice.
		EXPECT_GT(info.area, last);
		last = info.area;
		seen.insert(info.area);
	}
	// The process may have other areas, so the walk is only required to contain these three.
	for (area_id area : made)
		EXPECT_EQ(seen.count(area), 1u) << area;
	// A finished walk stays finished when asked again with the same cookie.
	EXPECT_EQ(get_next_area_info(B_CURRENT_TEAM, &cookie, &info), B_BAD_VALUE);
	// Back to the start, so that the refusal comes from the foreign team and not from a used-up
	// cookie.
	cookie = 0;
	EXPECT_EQ(get_next_area_info(getpid() + 1, &cookie, &info), B_BAD_VALUE);
	ASSERT_EQ(get_next_area_info(getpid(), &cookie, &info), B_OK);
	for (area_id area : made)
		EXPECT_EQ(delete_area(area), B_OK);
}

} // namespace
