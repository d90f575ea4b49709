// BReferenceable: the atomic reference count and its two moments.
#include "Referenceable.h"

// Counts owners atomically, from one for the maker; the thread whose add saw 0 or whose
// subtraction saw 1 runs the matching hook.
BReferenceable::BReferenceable() :
	fReferenceCount(1)
{
}

BReferenceable::~BReferenceable() = default;

int32 BReferenceable::AcquireReference()
{
	const int32 previous = __atomic_fetch_add(&fReferenceCount, 1, __ATOMIC_ACQ_REL);
	if (previous == 0)
		FirstReferenceAcquired();
	return previous;
}

int32 BReferenceable::ReleaseReference()
{
	const int32 previous = __atomic_fetch_sub(&fReferenceCount, 1, __ATOMIC_ACQ_REL);
	if (previous == 1)
		LastReferenceReleased();
	// The object may be deleted by now, so only the local is read.
	return previous;
}

int32 BReferenceable::CountReferences() const
{
	return __atomic_load_n(&fReferenceCount, __ATOMIC_ACQUIRE);
}

void BReferenceable::FirstReferenceAcquired() {}

void BReferenceable::LastReferenceReleased()
{
	delete this;
}
