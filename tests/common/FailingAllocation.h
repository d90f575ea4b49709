// Allocation functions that let a test make one allocation of its thread fail. They replace the
// program's: include this in one source file of a test program only.
#pragma once

#include <cstdlib>
#include <new>

namespace saffron::testing {

// Allocations the calling thread may still make before one fails; negative: none fails.
inline thread_local int tAllocationsBeforeFailure = -1;
// Allocations the calling thread made.
inline thread_local int tAllocations = 0;
// More than any machine the tests run on holds: such a request fails at once, as it would
// without a sanitizer, whose allocator stops the program instead.
constexpr std::size_t kMoreThanAnyMemory = std::size_t(1) << 44;

inline void* Allocate(std::size_t size)
{
	tAllocations++;
	if (tAllocationsBeforeFailure == 0) {
		tAllocationsBeforeFailure = -1;
		throw std::bad_alloc();
	}
	if (tAllocationsBeforeFailure > 0)
		tAllocationsBeforeFailure--;
	if (size > kMoreThanAnyMemory)
		throw std::bad_alloc();
	if (void* memory = std::malloc(size != 0 ? size : 1))
		return memory;
	throw std::bad_alloc();
}

// Out of line, so that the compiler does not take a free of what Allocate gave for a mismatch.
[[gnu::noinline]] inline void Release(void* memory)
{
	std::free(memory);
}

} // namespace saffron::testing

// Every allocation of the program passes here, so that one of them can be made to fail.
void* operator new(std::size_t size)
{
	return saffron::testing::Allocate(size);
}

void* operator new[](std::size_t size)
{
	return saffron::testing::Allocate(size);
}

void operator delete(void* memory) noexcept
{
	saffron::testing::Release(memory);
}

void operator delete[](void* memory) noexcept
{
	saffron::testing::Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
	saffron::testing::Release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
	saffron::testing::Release(memory);
}
