// BTranslator: the reference count and the defaults of a translator without settings.
#include "Translator.h"

// Keeps a translator's atomic reference count, which starts at one for whoever created it, and
// supplies the defaults of the settings calls.
BTranslator::BTranslator() :
	fReferenceCount(1)
{
}

BTranslator::~BTranslator() = default;

BTranslator* BTranslator::Acquire()
{
	__atomic_add_fetch(&fReferenceCount, 1, __ATOMIC_ACQ_REL);
	return this;
}

BTranslator* BTranslator::Release()
{
	// Just one thread can see the count reach zero, and it deletes the object. Translators must
	// therefore be created with new.
	if (__atomic_sub_fetch(&fReferenceCount, 1, __ATOMIC_ACQ_REL) == 0) {
		delete this;
		return nullptr;
	}
	return this;
}

int32 BTranslator::ReferenceCount()
{
	return __atomic_load_n(&fReferenceCount, __ATOMIC_ACQUIRE);
}

status_t BTranslator::MakeConfigurationView(BMessage* extension, BView** _view, BRect* _extent)
{
	return B_ERROR;
}

status_t BTranslator::GetConfigurationMessage(BMessage* extension)
{
	return extension != nullptr ? B_OK : B_BAD_VALUE;
}
