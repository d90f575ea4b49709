// MSave: typed settings under names in a settings file, read and written back on every call.
#pragma once

#include <File.h>
#include <Message.h>
#include <Path.h>
#include <Rect.h>
#include <String.h>

// Each operation is one whole cycle on the file it names: lock the file, read its message, add
// or find one value, and put the whole message back by replacing the file with a new one (see
// docs/settings.md for the procedure and for what each failure leaves). Results are fixed: 0,
// except FindBool and FindFloat, which return the value found. What went wrong is only
// recorded, in Status().
class _EXPORT MSave : public BMessage {
public:
	// The argument is not used: nothing is opened or read.
	MSave(const char* unused);
	~MSave() override;

	// Adds `value` under `name` when the name holds no value of the type; otherwise replaces
	// the first one if `replace` is true, else changes nothing. The file is written back anyway.
	int32 AddInt32(const char* path, const char* name, int32 value, bool replace);
	int32 AddInt32(BPath directory, const char* leaf, const char* name, int32 value, bool replace);
	int32 AddRect(const char* path, const char* name, BRect value, bool replace);
	int32 AddRect(BPath directory, const char* leaf, const char* name, BRect value, bool replace);
	int32 AddBool(const char* path, const char* name, bool value, bool replace);
	int32 AddBool(BPath directory, const char* leaf, const char* name, bool value, bool replace);
	int32 AddFloat(const char* path, const char* name, float value, bool replace);
	int32 AddFloat(BPath directory, const char* leaf, const char* name, float value, bool replace);
	int32 AddString(const char* path, const char* name, const char* value, bool replace);
	int32 AddString(
		BPath directory, const char* leaf, const char* name, const char* value, bool replace);

	// Reads the first value under `name` into `out`, adding `defaultValue` first when the name
	// holds none of the type. When the name holds another type only, `out` gets the default.
	int32 FindInt32(const char* path, const char* name, int32* out, int32 defaultValue);
	int32 FindInt32(
		BPath directory, const char* leaf, const char* name, int32* out, int32 defaultValue);
	int32 FindRect(const char* path, const char* name, BRect* out, BRect defaultValue);
	int32 FindRect(
		BPath directory, const char* leaf, const char* name, BRect* out, BRect defaultValue);
	// Returns 1 for true, 0 for false.
	int32 FindBool(const char* path, const char* name, bool* out, bool defaultValue);
	int32 FindBool(
		BPath directory, const char* leaf, const char* name, bool* out, bool defaultValue);
	// Returns the value truncated toward zero, saturated at the int32 range, 0 for NaN.
	int32 FindFloat(const char* path, const char* name, float* out, float defaultValue);
	int32 FindFloat(
		BPath directory, const char* leaf, const char* name, float* out, float defaultValue);
	int32 FindString(const char* path, const char* name, BString* out, const char* defaultValue);
	int32 FindString(BPath directory, const char* leaf, const char* name, BString* out,
		const char* defaultValue);

	// How the latest operation went: B_OK when every step did; else the error of the last step
	// that failed, the steps being taking the lock (B_TIMED_OUT when another program held it
	// for seconds), opening the file (B_IS_A_DIRECTORY, B_BAD_TYPE for a FIFO, a socket or a
	// device, B_ENTRY_NOT_FOUND ...), reading it (B_BAD_DATA when it held no message: a new or
	// empty file) and writing it (B_DEVICE_FULL ..., or B_PERMISSION_DENIED or
	// B_READ_ONLY_DEVICE when the file could only be read). B_NO_INIT before the first one.
	status_t Status() const { return fStatus; }

private:
	// One cycle on the file at `path`; `step` works on the settings message in between.
	template <typename Step> void _Cycle(const char* path, Step step);

	BMessage fSettings;
	status_t fStatus;
};
