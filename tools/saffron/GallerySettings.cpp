// Finding the gallery's settings file and keeping its state there.
#include "GallerySettings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <storage/StoragePrivate.h>

#include "GalleryDates.h"

namespace saffron::tool {

namespace {

// Finds a place for the gallery's settings file and moves its state in and out of it, one named
// field per value. Both constructors end in _Use, which makes the directory and sets fStatus to
// B_OK only when that worked. Load and Save test that status and do nothing otherwise, so callers
// may use them without a check. The field names below are shared by both, which keeps reading and
// writing in step.
constexpr const char* kYear = "year";
constexpr const char* kMonth = "month";
constexpr const char* kDay = "day";
constexpr const char* kAmerican = "american";
constexpr const char* kColorful = "colorful";
constexpr const char* kFrame = "frame";

// The directory the settings go in: $XDG_CONFIG_HOME/saffron or ~/.config/saffron.
std::filesystem::path SettingsDirectory()
{
	const char* config = getenv("XDG_CONFIG_HOME");
	if (config != nullptr && config[0] == '/')
		return std::filesystem::path(config) / "saffron";
	const char* home = getenv("HOME");
	if (home != nullptr && home[0] != '\0')
		return std::filesystem::path(home) / ".config" / "saffron";
	// An empty path stands for "no place found"; the default constructor turns it into a problem
	// text.
	return {};
}

} // namespace

GallerySettings::GallerySettings() :
	fStatus(B_ENTRY_NOT_FOUND),
	fExisted(false),
	fStore(nullptr)
{
	const std::filesystem::path directory = SettingsDirectory();
	if (directory.empty()) {
		fProblem = "neither XDG_CONFIG_HOME nor HOME is set";
		return;
	}
	_Use(directory / "gallery.settings");
}

GallerySettings::GallerySettings(const std::string& path) :
	fStatus(B_ENTRY_NOT_FOUND),
	fExisted(false),
	fStore(nullptr)
{
	std::error_code error;
	// Gives a bare name a directory: "my.settings" used in /tmp becomes /tmp/my.settings, so _Use
	// has a parent path to make. If that fails, the path is used as given.
	const std::filesystem::path file = std::filesystem::absolute(path, error);
	_Use(error ? std::filesystem::path(path) : file);
}

void GallerySettings::_Use(const std::filesystem::path& file)
{
	const std::filesystem::path directory = file.parent_path();
	std::error_code error;
	std::filesystem::create_directories(directory, error);
	if (error) {
		fStatus = StatusForErrno(error.value());
		fProblem = "cannot make " + directory.string() + ": " + error.message();
		return;
	}
	// Asked before the store touches the file, because Load stores missing values and could create
	// it.
	fExisted = std::filesystem::exists(file, error);
	fPath = file.string();
	fStatus = B_OK;
}

void GallerySettings::Load(GalleryState* state)
{
	if (fStatus != B_OK)
		return;
	const char* path = fPath.c_str();
	int32 year;
	int32 month;
	int32 day;
	fStore.FindInt32(path, kYear, &year, state->year);
	fStore.FindInt32(path, kMonth, &month, state->month);
	fStore.FindInt32(path, kDay, &day, state->day);
	// The date is taken whole or not at all: 31 April fails the last test, as April has 30 days,
	// and year, month and day all keep their old values. The month's range is tested before
	// DaysInMonth is called with it.
	if (year >= kFirstYear && month >= 1 && month <= 12 && day >= 1 &&
		day <= DaysInMonth(year, month)) {
		state->year = year;
		state->month = month;
		state->day = day;
	}
	fStore.FindBool(path, kAmerican, &state->americanStyle, state->americanStyle);
	fStore.FindBool(path, kColorful, &state->colorful, state->colorful);
	BRect frame;
	fStore.FindRect(path, kFrame, &frame, state->frame);
	// A default BRect is invalid, so a state without a frame stays that way unless the file holds
	// a valid one.
	if (frame.IsValid())
		state->frame = frame;
}

void GallerySettings::Save(const GalleryState& state)
{
	if (fStatus != B_OK)
		return;
	const char* path = fPath.c_str();
	fStore.AddInt32(path, kYear, state.year, true);
	fStore.AddInt32(path, kMonth, state.month, true);
	fStore.AddInt32(path, kDay, state.day, true);
	fStore.AddBool(path, kAmerican, state.americanStyle, true);
	fStore.AddBool(path, kColorful, state.colorful, true);
	fStore.AddRect(path, kFrame, state.frame, true);
}

} // namespace saffron::tool
