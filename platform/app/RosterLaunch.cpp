// The roster's launching: a program file, or the program a signature names, with its arguments.
#include "Roster.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include <AppDefs.h>
#include <List.h>
#include <Message.h>
#include <Path.h>

#include "RosterPrivate.h"

namespace {

constexpr char kApplicationSupertype[] = "application/";
// The program file's signature attribute, under the name BNode gives it on Linux.
constexpr char kSignatureAttribute[] = "user.BEOS:APP_SIG";

// "supertype/subtype", printable and without spaces.
bool IsMimeType(const char* type)
{
	const char* slash = strchr(type, '/');
	if (slash == nullptr || slash == type || slash[1] == '\0' || strchr(slash + 1, '/') != nullptr)
		return false;
	const size_t length = strlen(type);
	if (length >= B_MIME_TYPE_LENGTH)
		return false;
	for (size_t i = 0; i < length; i++) {
		const unsigned char c = static_cast<unsigned char>(type[i]);
		if (c <= ' ' || c >= 0x7f)
			return false;
	}
	return true;
}

// Whether the file at `path` is a program carrying `signature` (its stored value may end in NUL).
bool CarriesSignature(const std::string& path, const char* signature)
{
	char value[B_MIME_TYPE_LENGTH + 1];
	const ssize_t size = getxattr(path.c_str(), kSignatureAttribute, value, sizeof(value) - 1);
	if (size <= 0)
		return false;
	value[size] = '\0';
	struct stat stat;
	return strcasecmp(value, signature) == 0 && ::stat(path.c_str(), &stat) == 0 &&
		S_ISREG(stat.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The first program in the absolute directories of $PATH that carries `signature`.
std::string SearchPath(const char* signature)
{
	const char* variable = getenv("PATH");
	std::string list = variable != nullptr ? variable : "";
	size_t start = 0;
	while (start <= list.size()) {
		size_t end = list.find(':', start);
		if (end == std::string::npos)
			end = list.size();
		const std::string directory = list.substr(start, end - start);
		start = end + 1;
		// An empty or relative entry would make the answer depend on the working directory.
		if (directory.empty() || directory[0] != '/')
			continue;
		DIR* folder = opendir(directory.c_str());
		if (folder == nullptr)
			continue;
		std::string found;
		while (const dirent* entry = readdir(folder)) {
			const std::string path = directory + "/" + entry->d_name;
			if (entry->d_name[0] != '.' && CarriesSignature(path, signature)) {
				found = path;
				break;
			}
		}
		closedir(folder);
		if (!found.empty())
			return found;
	}
	return std::string();
}

// The program file `ref` names, followed through links, checked to be one the system may run.
status_t ProgramFor(const entry_ref* ref, std::string* program)
{
	BPath path(ref);
	if (path.InitCheck() != B_OK)
		return B_ENTRY_NOT_FOUND;
	struct stat link;
	if (lstat(path.Path(), &link) != 0)
		return B_ENTRY_NOT_FOUND;
	*program = saffron::RealPath(path.Path());
	if (program->empty())
		return S_ISLNK(link.st_mode) ? static_cast<status_t>(B_LAUNCH_FAILED_NO_RESOLVE_LINK)
									 : B_ENTRY_NOT_FOUND;
	struct stat file;
	if (stat(program->c_str(), &file) != 0)
		return B_ENTRY_NOT_FOUND;
	// A document or a folder would open in its preferred program, and none is known here.
	if (!S_ISREG(file.st_mode) || (file.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;
	return B_OK;
}

// The arguments a message list stands for: the paths of the "refs" of B_REFS_RECEIVED messages.
// B_BAD_VALUE for any other message, which could not reach another process.
status_t ArgumentsFor(const BList* messages, std::vector<std::string>* arguments)
{
	const int32 count = messages != nullptr ? messages->CountItems() : 0;
	for (int32 i = 0; i < count; i++) {
		const auto* message = static_cast<const BMessage*>(messages->ItemAt(i));
		if (message == nullptr)
			continue;
		if (message->what != B_REFS_RECEIVED)
			return B_BAD_VALUE;
		entry_ref ref;
		for (int32 index = 0; message->FindRef("refs", index, &ref) == B_OK; index++) {
			BPath path(&ref);
			if (path.InitCheck() != B_OK)
				return B_ENTRY_NOT_FOUND;
			arguments->push_back(path.Path());
		}
	}
	return B_OK;
}

status_t ArgumentsFor(int argc, const char* const* args, std::vector<std::string>* arguments)
{
	if (argc < 0 || (argc > 0 && args == nullptr))
		return B_BAD_VALUE;
	for (int i = 0; i < argc; i++) {
		if (args[i] == nullptr)
			return B_BAD_VALUE;
		arguments->push_back(args[i]);
	}
	return B_OK;
}

status_t Start(const std::string& program, std::vector<std::string> arguments,
	const std::string& signature, team_id* team)
{
	arguments.insert(arguments.begin(), program);
	team_id started = -1;
	const status_t status =
		saffron::RunningApps::Default().Spawn(program, arguments, signature, &started);
	if (status == B_OK && team != nullptr)
		*team = started;
	return status;
}

status_t LaunchRef(const entry_ref* ref, const std::vector<std::string>& arguments,
	const std::string& signature, team_id* team)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	std::string program;
	const status_t status = ProgramFor(ref, &program);
	if (status != B_OK)
		return status;
	return Start(program, arguments, signature, team);
}

status_t LaunchSignature(const BRoster& roster, const char* signature,
	const std::vector<std::string>& arguments, team_id* team)
{
	entry_ref ref;
	const status_t status = roster.FindApp(signature, &ref);
	if (status != B_OK)
		return status;
	return LaunchRef(&ref, arguments, signature, team);
}

// A list holding `message`, or none.
BList Single(const BMessage* message)
{
	BList list;
	if (message != nullptr)
		list.AddItem(const_cast<BMessage*>(message));
	return list;
}

} // namespace

status_t BRoster::FindApp(const char* signature, entry_ref* app) const
{
	if (signature == nullptr || app == nullptr || !IsMimeType(signature))
		return B_BAD_VALUE;
	if (strncasecmp(signature, kApplicationSupertype, strlen(kApplicationSupertype)) != 0)
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;
	std::string program = saffron::RunningApps::Default().ProgramFor(signature);
	if (program.empty())
		program = SearchPath(signature);
	if (program.empty())
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	return get_ref_for_path(program.c_str(), app);
}

status_t BRoster::Launch(const char* signature, BMessage* initialMessage, team_id* team) const
{
	const BList messages = Single(initialMessage);
	return Launch(signature, const_cast<BList*>(&messages), team);
}

status_t BRoster::Launch(const char* signature, BList* messageList, team_id* team) const
{
	std::vector<std::string> arguments;
	const status_t status = ArgumentsFor(messageList, &arguments);
	if (status != B_OK)
		return status;
	return LaunchSignature(*this, signature, arguments, team);
}

status_t BRoster::Launch(
	const char* signature, int argc, const char* const* args, team_id* team) const
{
	std::vector<std::string> arguments;
	const status_t status = ArgumentsFor(argc, args, &arguments);
	if (status != B_OK)
		return status;
	return LaunchSignature(*this, signature, arguments, team);
}

status_t BRoster::Launch(const entry_ref* ref, const BMessage* initialMessage, team_id* team) const
{
	const BList messages = Single(initialMessage);
	return Launch(ref, &messages, team);
}

status_t BRoster::Launch(const entry_ref* ref, const BList* messageList, team_id* team) const
{
	std::vector<std::string> arguments;
	const status_t status = ArgumentsFor(messageList, &arguments);
	if (status != B_OK)
		return status;
	return LaunchRef(ref, arguments, std::string(), team);
}

status_t BRoster::Launch(
	const entry_ref* ref, int argc, const char* const* args, team_id* team) const
{
	std::vector<std::string> arguments;
	const status_t status = ArgumentsFor(argc, args, &arguments);
	if (status != B_OK)
		return status;
	return LaunchRef(ref, arguments, std::string(), team);
}
