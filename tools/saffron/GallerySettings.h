// The gallery's settings file: where it lives, and its state read and written with MSave.
#pragma once

#include <filesystem>
#include <string>

#include <Rect.h>
#include <SupportDefs.h>
#include <settings/Save.h>

namespace saffron::tool {

// What the gallery keeps from one run to the next.
struct GalleryState {
	int32 year = 0;
	int32 month = 0;
	int32 day = 0;
	bool americanStyle = false;
	bool colorful = false;
	// The main window's frame on the screen; only its top left corner is restored.
	BRect frame;
};

// The user's file is gallery.settings in saffron/ under $XDG_CONFIG_HOME, or under ~/.config
// when that is unset or not an absolute path; another file may be named instead. The directory
// is made when it is missing. Each value is one
// field of the settings store: "year", "month", "day" (int32), "american", "colorful" (bool),
// "frame" (rect).
class GallerySettings {
public:
	// The user's file.
	GallerySettings();
	// The file at `path`.
	explicit GallerySettings(const std::string& path);

	GallerySettings(const GallerySettings&) = delete;
	GallerySettings& operator=(const GallerySettings&) = delete;

	// B_OK; B_ENTRY_NOT_FOUND when neither XDG_CONFIG_HOME nor HOME names a directory;
	// otherwise why the directory could not be made. Without a file the gallery runs but keeps
	// nothing.
	status_t InitCheck() const { return fStatus; }
	// Why there is no file, in words; empty when there is one.
	const char* Problem() const { return fProblem.c_str(); }
	// The file's path; empty when there is none.
	const char* Path() const { return fPath.c_str(); }
	// The file was there before this run.
	bool Existed() const { return fExisted; }

	// Reads every value; a value that is missing (stored then as the default, as the store does)
	// or out of range keeps what `state` held. The date must be one the calendar shows: a year from
	// 2000 on, a month 1 to 12, a day of that month.
	void Load(GalleryState* state);
	void Save(const GalleryState& state);

private:
	void _Use(const std::filesystem::path& file);

	std::string fPath;
	std::string fProblem;
	status_t fStatus;
	bool fExisted;
	MSave fStore;
};

} // namespace saffron::tool
