// The atomic operations SupportDefs.h declares, on the compiler's sequentially consistent
// builtins.
#include "SupportDefs.h"

namespace {

// Swaps in one step and returns the old value, so no other thread's write can slip in between the
// read and the store.
template <typename Value> Value Exchange(volatile Value* value, Value newValue)
{
	return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}

// The result tells whether the store happened: it equals the expected value exactly when it did.
// With 5 in place, expecting 5 and storing 9 returns 5; with 7 in place, nothing is stored and 7
// returns. The `false` asks for the strong form, which does not fail without a real difference.
template <typename Value> Value TestAndSet(volatile Value* value, Value newValue, Value testAgainst)
{
	__atomic_compare_exchange_n(
		value, &testAgainst, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
	// On failure testAgainst holds what was there; on success it was what was there.
	return testAgainst;
}

} // namespace

void atomic_set(vint32* value, int32 newValue)
{
	__atomic_store_n(value, newValue, __ATOMIC_SEQ_CST);
}

int32 atomic_get_and_set(vint32* value, int32 newValue)
{
	return Exchange(value, newValue);
}

int32 atomic_test_and_set(vint32* value, int32 newValue, int32 testAgainst)
{
	return TestAndSet(value, newValue, testAgainst);
}

int32 atomic_add(vint32* value, int32 addValue)
{
	// Returns the value before the addition: adding -1 to 1 returns 1 and leaves 0. Overflow wraps
	// around.
	return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);
}

int32 atomic_and(vint32* value, int32 andValue)
{
	// Returns the bits from before the change: 7 with a mask of 5 returns 7 and leaves 5.
	return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);
}

int32 atomic_or(vint32* value, int32 orValue)
{
	return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);
}

int32 atomic_get(vint32* value)
{
	return __atomic_load_n(value, __ATOMIC_SEQ_CST);
}

void atomic_set64(vint64* value, int64 newValue)
{
	// The builtin expects the value at its natural alignment, eight bytes here.
	__atomic_store_n(value, newValue, __ATOMIC_SEQ_CST);
}

int64 atomic_get_and_set64(vint64* value, int64 newValue)
{
	return Exchange(value, newValue);
}

int64 atomic_test_and_set64(vint64* value, int64 newValue, int64 testAgainst)
{
	return TestAndSet(value, newValue, testAgainst);
}

int64 atomic_add64(vint64* value, int64 addValue)
{
	return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);
}

int64 atomic_and64(vint64* value, int64 andValue)
{
	return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);
}

int64 atomic_or64(vint64* value, int64 orValue)
{
	// The old bits show whether this call was the one that set a flag.
	return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);
}

int64 atomic_get64(vint64* value)
{
	return __atomic_load_n(value, __ATOMIC_SEQ_CST);
}
