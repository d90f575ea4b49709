// Reading archives: each field read with a fallback for when it is missing, of another type or
// holds a value no object could have, so that a hostile archive makes an ordinary object.
#pragma once

#include <cmath>
#include <memory>

#include <Archivable.h>
#include <Message.h>

namespace saffron {

// Archived coordinates beyond this size are taken for damage.
inline constexpr float kMaxArchivedCoordinate = 1e7f;

inline int32 ArchivedInt32(const BMessage* data, const char* name, int32 fallback, int32 index = 0)
{
	int32 value;
	return data != nullptr && data->FindInt32(name, index, &value) == B_OK ? value : fallback;
}

inline bool ArchivedBool(const BMessage* data, const char* name, bool fallback)
{
	bool value;
	return data != nullptr && data->FindBool(name, &value) == B_OK ? value : fallback;
}

// A finite float within [minimum, maximum], else `fallback`.
inline float ArchivedFloat(const BMessage* data, const char* name, float fallback,
	float minimum = -kMaxArchivedCoordinate, float maximum = kMaxArchivedCoordinate,
	int32 index = 0)
{
	float value;
	if (data == nullptr || data->FindFloat(name, index, &value) != B_OK || !std::isfinite(value) ||
		value < minimum || value > maximum)
		return fallback;
	return value;
}

inline bool IsArchivedCoordinate(float value)
{
	return std::isfinite(value) && std::fabs(value) <= kMaxArchivedCoordinate;
}

inline BRect ArchivedRect(const BMessage* data, const char* name, BRect fallback)
{
	BRect value;
	if (data == nullptr || data->FindRect(name, &value) != B_OK ||
		!IsArchivedCoordinate(value.left) || !IsArchivedCoordinate(value.top) ||
		!IsArchivedCoordinate(value.right) || !IsArchivedCoordinate(value.bottom))
		return fallback;
	return value;
}

inline BPoint ArchivedPoint(const BMessage* data, const char* name, BPoint fallback)
{
	BPoint value;
	if (data == nullptr || data->FindPoint(name, &value) != B_OK ||
		!IsArchivedCoordinate(value.x) || !IsArchivedCoordinate(value.y))
		return fallback;
	return value;
}

// The string, which the archive keeps; `fallback` (may be null) when there is none.
inline const char* ArchivedString(
	const BMessage* data, const char* name, const char* fallback = nullptr, int32 index = 0)
{
	const char* value;
	return data != nullptr && data->FindString(name, index, &value) == B_OK ? value : fallback;
}

// A copy of the archived message, or null.
inline std::unique_ptr<BMessage> ArchivedMessage(const BMessage* data, const char* name)
{
	auto message = std::make_unique<BMessage>();
	if (data == nullptr || data->FindMessage(name, message.get()) != B_OK)
		return nullptr;
	return message;
}

// Instantiates the `index`th archive of field `name` as a `T`; null (and nothing kept) when it is
// missing or makes something else.
template <class T>
std::unique_ptr<T> InstantiateArchived(const BMessage* data, const char* name, int32 index = 0)
{
	BMessage archive;
	if (data == nullptr || data->FindMessage(name, index, &archive) != B_OK)
		return nullptr;
	std::unique_ptr<BArchivable> object(instantiate_object(&archive));
	T* typed = dynamic_cast<T*>(object.get());
	if (typed == nullptr)
		return nullptr;
	object.release();
	return std::unique_ptr<T>(typed);
}

// Adds `object`'s archive to the field `name`.
inline status_t AddArchive(BMessage* data, const char* name, const BArchivable& object, bool deep)
{
	BMessage archive;
	status_t status = object.Archive(&archive, deep);
	if (status == B_OK)
		status = data->AddMessage(name, &archive);
	return status;
}

} // namespace saffron
