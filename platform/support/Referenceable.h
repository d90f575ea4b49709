// BReferenceable and BReference: objects shared by count, deleted with their last reference.
#pragma once

#include <SupportDefs.h>

// A new object has one reference, its maker's. AcquireReference and ReleaseReference return the
// count as it was; releasing the last reference calls LastReferenceReleased, which deletes the
// object unless a subclass says otherwise. Counting is atomic.
class _EXPORT BReferenceable {
public:
	BReferenceable();
	virtual ~BReferenceable();

	BReferenceable(const BReferenceable&) = delete;
	BReferenceable& operator=(const BReferenceable&) = delete;

	int32 AcquireReference();
	int32 ReleaseReference();
	int32 CountReferences() const;

protected:
	// Called when a reference is acquired of an object that had none.
	virtual void FirstReferenceAcquired();
	virtual void LastReferenceReleased();

	int32 fReferenceCount;
};

// Holds one reference of its object for as long as it points at it.
template <typename Type = BReferenceable> class BReference {
public:
	BReference() :
		fObject(NULL)
	{
	}

	// With `alreadyHasReference`, takes over a reference the caller holds instead of acquiring
	// one.
	BReference(Type* object, bool alreadyHasReference = false) :
		fObject(NULL)
	{
		SetTo(object, alreadyHasReference);
	}

	BReference(const BReference<Type>& other) :
		fObject(NULL)
	{
		SetTo(other.Get());
	}

	template <typename OtherType>
	BReference(const BReference<OtherType>& other) :
		fObject(NULL)
	{
		SetTo(other.Get());
	}

	~BReference() { Unset(); }

	void SetTo(Type* object, bool alreadyHasReference = false)
	{
		if (object != NULL && !alreadyHasReference)
			object->AcquireReference();
		Unset();
		fObject = object;
	}

	void Unset()
	{
		if (fObject != NULL) {
			Type* object = fObject;
			fObject = NULL;
			object->ReleaseReference();
		}
	}

	Type* Get() const { return fObject; }

	// Gives the reference up to the caller, who must release it.
	Type* Detach()
	{
		Type* object = fObject;
		fObject = NULL;
		return object;
	}

	Type& operator*() const { return *fObject; }
	Type* operator->() const { return fObject; }
	operator Type*() const { return fObject; }

	BReference& operator=(const BReference<Type>& other)
	{
		SetTo(other.fObject);
		return *this;
	}

	BReference& operator=(Type* other)
	{
		SetTo(other);
		return *this;
	}

	template <typename OtherType> BReference& operator=(const BReference<OtherType>& other)
	{
		SetTo(other.Get());
		return *this;
	}

	bool operator==(const BReference<Type>& other) const { return fObject == other.fObject; }
	bool operator==(const Type* other) const { return fObject == other; }
	bool operator!=(const BReference<Type>& other) const { return fObject != other.fObject; }
	bool operator!=(const Type* other) const { return fObject != other; }

private:
	Type* fObject;
};
