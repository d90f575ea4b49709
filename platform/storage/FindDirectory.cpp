// find_directory: the platform's standard folders mapped onto the XDG and Linux locations.
#include "FindDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include <Directory.h>
#include <Path.h>

namespace {

std::string Home()
{
	// HOME counts only when it is absolute. Otherwise the user database is asked, and "/" is the
	// last resort, so callers can put "/" and a name after the result.
	const char* home = getenv("HOME");
	if (home != nullptr && home[0] == '/')
		return home;
	const passwd* entry = getpwuid(getuid());
	return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

// An XDG variable when it holds an absolute path, else the default below the home folder.
std::string BaseDirectory(const char* variable, const char* fallback)
{
	// A relative value is ignored just like an unset one, as the result must not depend on the
	// working directory.
	const char* value = getenv(variable);
	if (value != nullptr && value[0] == '/')
		return value;
	return Home() + "/" + fallback;
}

// The desktop as the user's dirs file names it ("XDG_DESKTOP_DIR="$HOME/Desktop""), else
// ~/Desktop.
std::string Desktop()
{
	std::ifstream file(BaseDirectory("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
	std::string line;
	constexpr char kKey[] = "XDG_DESKTOP_DIR=\"";
	// When the file is missing or cannot be read, the loop does not run and the default below is
	// used.
	while (std::getline(file, line)) {
		// Only a line starting with the key counts, so comments and other folders are skipped. An
		// empty line fails the first test, which keeps back() from being called on it.
		if (line.rfind(kKey, 0) != 0 || line.back() != '"')
			continue;
		// Takes what lies between the quotes. The key has 17 characters, so a line of 28 leaves 28
		// - 17 - 1 = 10. A line that is nothing but the key makes the count wrap round, and substr
		// then gives an empty string, which is refused below.
		std::string value = line.substr(strlen(kKey), line.size() - strlen(kKey) - 1);
		// Nothing here expands variables as a shell would, so the leading $HOME, five characters,
		// is replaced by hand.
		if (value.rfind("$HOME", 0) == 0)
			value = Home() + value.substr(5);
		// A relative value is passed over and the search goes on; the first absolute one wins.
		if (!value.empty() && value[0] == '/')
			return value;
	}
	return Home() + "/Desktop";
}

// The folder, and whether it is the user's own (made private when created).
bool Locate(directory_which which, std::string* path, bool* own)
{
	*own = true;
	const std::string config = BaseDirectory("XDG_CONFIG_HOME", ".config");
	const std::string data = BaseDirectory("XDG_DATA_HOME", ".local/share");
	switch (which) {
	case B_DESKTOP_DIRECTORY:
		*path = Desktop();
		return true;
	case B_TRASH_DIRECTORY:
		*path = data + "/Trash";
		return true;
	case B_USER_DIRECTORY:
		*path = Home();
		return true;
	case B_USER_CONFIG_DIRECTORY:
	case B_USER_SETTINGS_DIRECTORY:
		*path = config;
		return true;
	case B_USER_DATA_DIRECTORY:
		*path = data;
		return true;
	case B_USER_CACHE_DIRECTORY:
		*path = BaseDirectory("XDG_CACHE_HOME", ".cache");
		return true;
	case B_USER_FONTS_DIRECTORY:
		*path = data + "/fonts";
		return true;
	case B_USER_SOUNDS_DIRECTORY:
		*path = data + "/sounds";
		return true;
	case B_USER_LIB_DIRECTORY:
		*path = Home() + "/.local/lib";
		return true;
	case B_USER_HEADERS_DIRECTORY:
		*path = Home() + "/.local/include";
		return true;
	default:
		break;
	}
	*own = false;
	struct SystemFolder {
		directory_which which;
		const char* path;
	};
	static const SystemFolder kSystem[] = {
		{B_SYSTEM_DIRECTORY, "/usr"},
		{B_SYSTEM_FONTS_DIRECTORY, "/usr/share/fonts"},
		{B_SYSTEM_LIB_DIRECTORY, "/usr/lib"},
		{B_SYSTEM_BIN_DIRECTORY, "/usr/bin"},
		{B_SYSTEM_APPS_DIRECTORY, "/usr/bin"},
		{B_APPS_DIRECTORY, "/usr/bin"},
		{B_SYSTEM_DOCUMENTATION_DIRECTORY, "/usr/share/doc"},
		{B_SYSTEM_SOUNDS_DIRECTORY, "/usr/share/sounds"},
		{B_SYSTEM_DATA_DIRECTORY, "/usr/share"},
		{B_SYSTEM_HEADERS_DIRECTORY, "/usr/include"},
		{B_SYSTEM_ETC_DIRECTORY, "/etc"},
		{B_SYSTEM_SETTINGS_DIRECTORY, "/etc"},
		{B_SYSTEM_LOG_DIRECTORY, "/var/log"},
		{B_SYSTEM_SPOOL_DIRECTORY, "/var/spool"},
		{B_SYSTEM_VAR_DIRECTORY, "/var"},
		{B_SYSTEM_CACHE_DIRECTORY, "/var/cache"},
	};
	// Kept out of the table because it depends on the environment.
	if (which == B_SYSTEM_TEMP_DIRECTORY) {
		const char* temp = getenv("TMPDIR");
		*path = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
		return true;
	}
	for (const SystemFolder& folder : kSystem) {
		if (folder.which == which) {
			*path = folder.path;
			return true;
		}
	}
	// Values in neither the switch nor the table end here, and find_directory turns that into
	// B_BAD_VALUE.
	return false;
}

} // namespace

status_t find_directory(directory_which which, BPath* path, bool create, BVolume* volume)
{
	// A volume cannot be honoured, so asking for one is an error instead of being ignored.
	if (path == nullptr || volume != nullptr)
		return B_BAD_VALUE;
	std::string folder;
	bool own = false;
	if (!Locate(which, &folder, &own))
		return B_BAD_VALUE;
	// Without create, the folder is not checked here, so the path returned may not exist yet.
	if (create) {
		const status_t status = create_directory(folder.c_str(), own ? 0700 : 0755);
		if (status != B_OK)
			return status;
	}
	return path->SetTo(folder.c_str());
}

status_t find_directory(
	directory_which which, dev_t, bool create, char* returnedPath, int32 pathLength)
{
	if (returnedPath == nullptr || pathLength <= 0)
		return B_BAD_VALUE;
	BPath path;
	const status_t status = find_directory(which, &path, create);
	if (status != B_OK)
		return status;
	// The null byte needs room too: "/usr/bin" has 8 characters and fits only when pathLength is
	// at least 9. The strcpy below relies on this test.
	if (static_cast<int32>(strlen(path.Path())) >= pathLength)
		return B_NAME_TOO_LONG;
	strcpy(returnedPath, path.Path());
	return B_OK;
}
