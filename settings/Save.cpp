// The settings store: one locked read-change-write cycle on the settings file per call.
#include "Save.h"

#include <cmath>

#include "SettingsFile.h"

namespace {

// The settings message's operations for one type the store keeps.
template <typename Value, typename Out = Value> struct Operations {
	bool (BMessage::*has)(const char*, int32) const;
	status_t (BMessage::*add)(const char*, Value);
	status_t (BMessage::*replace)(const char*, Value);
	status_t (BMessage::*find)(const char*, Out*) const;
};

constexpr Operations<int32> kInt32{
	&BMessage::HasInt32, &BMessage::AddInt32, &BMessage::ReplaceInt32, &BMessage::FindInt32};
constexpr Operations<BRect> kRect{
	&BMessage::HasRect, &BMessage::AddRect, &BMessage::ReplaceRect, &BMessage::FindRect};
constexpr Operations<bool> kBool{
	&BMessage::HasBool, &BMessage::AddBool, &BMessage::ReplaceBool, &BMessage::FindBool};
constexpr Operations<float> kFloat{
	&BMessage::HasFloat, &BMessage::AddFloat, &BMessage::ReplaceFloat, &BMessage::FindFloat};
constexpr Operations<const char*, BString> kString{
	&BMessage::HasString, &BMessage::AddString, &BMessage::ReplaceString, &BMessage::FindString};

// The results of the message's calls are not looked at: a name that holds another type only
// stays as it is.
template <typename Value, typename Out>
void AddValue(BMessage& settings, const Operations<Value, Out>& type, const char* name, Value value,
	bool replace)
{
	if (!(settings.*type.has)(name, 0))
		(settings.*type.add)(name, value);
	else if (replace)
		(settings.*type.replace)(name, value);
}

template <typename Value, typename Out>
void FindValue(BMessage& settings, const Operations<Value, Out>& type, const char* name, Out* out,
	Value defaultValue)
{
	if (!(settings.*type.has)(name, 0))
		(settings.*type.add)(name, defaultValue);
	// Should the find fail (the name holds another type), out keeps the default.
	*out = defaultValue;
	(settings.*type.find)(name, out);
}

// The leaf inside the caller's directory, or null (which opens nothing) when it cannot be made.
const char* FilePath(BPath& directory, const char* leaf)
{
	return directory.Append(leaf, false) == B_OK ? directory.Path() : nullptr;
}

// Truncation toward zero, saturated at the ends of int32; not-a-number gives 0.
int32 TruncatedFloat(float value)
{
	if (std::isnan(value))
		return 0;
	if (value >= 2147483648.0f)
		return INT32_MAX;
	if (value <= -2147483648.0f)
		return INT32_MIN;
	return static_cast<int32>(value);
}

} // namespace

MSave::MSave(const char*) :
	BMessage('pref'),
	fStatus(B_NO_INIT)
{
}

MSave::~MSave() = default;

template <typename Step> void MSave::_Cycle(const char* path, Step step)
{
	saffron::SettingsFile file;
	const status_t opened = file.Open(path);
	// A lock not had is reported, and the cycle goes on without it.
	fStatus = opened == B_OK ? file.LockStatus() : opened;
	if (opened != B_OK) {
		step(fSettings);
		return;
	}
	const status_t read = file.Read(fSettings);
	if (read != B_OK)
		fStatus = read;
	step(fSettings);
	if (read != B_OK && read != B_BAD_DATA)
		return;
	// A file that holds no message (a new or empty one) gets the message held. One whose read
	// failed for another reason may hold good settings and is left alone.
	const status_t written = file.Write(fSettings);
	if (written != B_OK)
		fStatus = written;
}

int32 MSave::AddInt32(const char* path, const char* name, int32 value, bool replace)
{
	_Cycle(path, [&](BMessage& settings) { AddValue(settings, kInt32, name, value, replace); });
	return 0;
}

int32 MSave::AddInt32(
	BPath directory, const char* leaf, const char* name, int32 value, bool replace)
{
	return AddInt32(FilePath(directory, leaf), name, value, replace);
}

int32 MSave::AddRect(const char* path, const char* name, BRect value, bool replace)
{
	_Cycle(path, [&](BMessage& settings) { AddValue(settings, kRect, name, value, replace); });
	return 0;
}

int32 MSave::AddRect(BPath directory, const char* leaf, const char* name, BRect value, bool replace)
{
	return AddRect(FilePath(directory, leaf), name, value, replace);
}

int32 MSave::AddBool(const char* path, const char* name, bool value, bool replace)
{
	_Cycle(path, [&](BMessage& settings) { AddValue(settings, kBool, name, value, replace); });
	return 0;
}

int32 MSave::AddBool(BPath directory, const char* leaf, const char* name, bool value, bool replace)
{
	return AddBool(FilePath(directory, leaf), name, value, replace);
}

int32 MSave::AddFloat(const char* path, const char* name, float value, bool replace)
{
	_Cycle(path, [&](BMessage& settings) { AddValue(settings, kFloat, name, value, replace); });
	return 0;
}

int32 MSave::AddFloat(
	BPath directory, const char* leaf, const char* name, float value, bool replace)
{
	return AddFloat(FilePath(directory, leaf), name, value, replace);
}

int32 MSave::AddString(const char* path, const char* name, const char* value, bool replace)
{
	_Cycle(path, [&](BMessage& settings) { AddValue(settings, kString, name, value, replace); });
	return 0;
}

int32 MSave::AddString(
	BPath directory, const char* leaf, const char* name, const char* value, bool replace)
{
	return AddString(FilePath(directory, leaf), name, value, replace);
}

int32 MSave::FindInt32(const char* path, const char* name, int32* out, int32 defaultValue)
{
	_Cycle(path, [&](BMessage& settings) { FindValue(settings, kInt32, name, out, defaultValue); });
	return 0;
}

int32 MSave::FindInt32(
	BPath directory, const char* leaf, const char* name, int32* out, int32 defaultValue)
{
	return FindInt32(FilePath(directory, leaf), name, out, defaultValue);
}

int32 MSave::FindRect(const char* path, const char* name, BRect* out, BRect defaultValue)
{
	_Cycle(path, [&](BMessage& settings) { FindValue(settings, kRect, name, out, defaultValue); });
	return 0;
}

int32 MSave::FindRect(
	BPath directory, const char* leaf, const char* name, BRect* out, BRect defaultValue)
{
	return FindRect(FilePath(directory, leaf), name, out, defaultValue);
}

int32 MSave::FindBool(const char* path, const char* name, bool* out, bool defaultValue)
{
	_Cycle(path, [&](BMessage& settings) { FindValue(settings, kBool, name, out, defaultValue); });
	return *out ? 1 : 0;
}

int32 MSave::FindBool(
	BPath directory, const char* leaf, const char* name, bool* out, bool defaultValue)
{
	return FindBool(FilePath(directory, leaf), name, out, defaultValue);
}

int32 MSave::FindFloat(const char* path, const char* name, float* out, float defaultValue)
{
	_Cycle(path, [&](BMessage& settings) { FindValue(settings, kFloat, name, out, defaultValue); });
	return TruncatedFloat(*out);
}

int32 MSave::FindFloat(
	BPath directory, const char* leaf, const char* name, float* out, float defaultValue)
{
	return FindFloat(FilePath(directory, leaf), name, out, defaultValue);
}

int32 MSave::FindString(const char* path, const char* name, BString* out, const char* defaultValue)
{
	_Cycle(
		path, [&](BMessage& settings) { FindValue(settings, kString, name, out, defaultValue); });
	return 0;
}

int32 MSave::FindString(
	BPath directory, const char* leaf, const char* name, BString* out, const char* defaultValue)
{
	return FindString(FilePath(directory, leaf), name, out, defaultValue);
}
