// `saffron settings`: shows, reads and writes settings files.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <File.h>
#include <Message.h>
#include <MessageFormat.h>
#include <settings/Save.h>

#include "Command.h"
#include "SettingsText.h"

namespace saffron::tool {

namespace {

// Beyond kExitDone: the name asked for is not in the file; anything else went wrong.
enum {
	kExitNameMissing = 1,
	kExitTrouble = 2,
};

constexpr const char* kUsage =
	"Usage: saffron settings dump FILE\n"
	"       saffron settings get FILE NAME\n"
	"       saffron settings set FILE NAME TYPE VALUE\n"
	"\n"
	"Shows and edits settings files: one flattened message, as the settings store keeps them.\n"
	"\n"
	"  dump  prints the what code, then one line per item: NAME TYPE VALUE, with NAME[i]\n"
	"        for names of several items. Nested messages and byte dumps are indented\n"
	"        below their line.\n"
	"  get   prints the value of the first item under NAME.\n"
	"  set   adds the item under NAME, or replaces its first one, through the settings\n"
	"        store. TYPE is int32, rect, bool, float or string. A rect is four numbers\n"
	"        (left top right bottom, one argument or four), a bool true or false, a\n"
	"        string is taken as it stands. A missing file is created.\n"
	"\n"
	"Exit status: 0 done, 1 no item under NAME, 2 bad usage or a file that is not a\n"
	"settings file (one line on standard error says what and where).\n";

// The field that carries a parsed value from the parser to the settings store.
constexpr const char* kValueField = "value";

int UsageError(const char* problem, const char* detail = nullptr)
{
	fprintf(stderr, "saffron settings: %s%s%s (see saffron settings --help)\n", problem,
		detail != nullptr ? " " : "", detail != nullptr ? detail : "");
	return kExitTrouble;
}

const char* Describe(status_t status)
{
	switch (status) {
	case B_ENTRY_NOT_FOUND:
		return "no such file or directory";
	case B_PERMISSION_DENIED:
		return "permission denied";
	case B_IS_A_DIRECTORY:
		return "is a directory";
	case B_NOT_A_DIRECTORY:
		return "a part of the path is not a directory";
	case B_NAME_TOO_LONG:
		return "name too long";
	case B_NO_MEMORY:
		return "out of memory";
	case B_DEVICE_FULL:
		return "device full";
	case B_READ_ONLY_DEVICE:
		return "read-only file system";
	case B_IO_ERROR:
		return "input/output error";
	case B_BUSY:
		return "busy";
	default:
		return "unexpected error";
	}
}

int FileError(const char* path, const char* what, status_t status)
{
	fprintf(stderr, "%s: %s: %s\n", path, what, Describe(status));
	return kExitTrouble;
}

// Reads the message at the start of `file`; on failure says why in one line and returns the exit
// status, else kExitDone.
int ReadMessage(const char* path, BFile& file, BMessage& message)
{
	UnflattenError error;
	const status_t status = MessageFormat::Unflatten(message, &file, &error);
	if (status == B_BAD_DATA) {
		fprintf(stderr, "%s: bad data at byte %zu: %s\n", path, error.offset, error.reason);
		return kExitTrouble;
	}
	if (status != B_OK)
		return FileError(path, "cannot read", status);
	return kExitDone;
}

int ReadSettings(const char* path, BMessage& message)
{
	BFile file(path, B_READ_ONLY);
	if (file.InitCheck() != B_OK)
		return FileError(path, "cannot open", file.InitCheck());
	return ReadMessage(path, file, message);
}

void PrintLines(const std::vector<std::string>& lines)
{
	for (const std::string& line : lines)
		printf("%s\n", line.c_str());
}

int Dump(int argc, char** argv)
{
	if (argc != 1)
		return UsageError("dump takes one FILE");
	BMessage message;
	if (int status = ReadSettings(argv[0], message); status != kExitDone)
		return status;
	PrintLines(DumpLines(message));
	return kExitDone;
}

int Get(int argc, char** argv)
{
	if (argc != 2)
		return UsageError("get takes a FILE and a NAME");
	BMessage message;
	if (int status = ReadSettings(argv[0], message); status != kExitDone)
		return status;
	type_code type;
	if (message.GetInfo(argv[1], &type, static_cast<int32*>(nullptr)) != B_OK) {
		fprintf(stderr, "%s: no item named %s\n", argv[0], NameText(argv[1]).c_str());
		return kExitNameMissing;
	}
	const ItemText item = FormatItem(message, argv[1], type, 0);
	printf("%s\n", item.head.c_str());
	PrintLines(item.lines);
	return kExitDone;
}

// Parsing values for `set`; each parser adds the value to `holder` under kValueField.

bool ParseFloat(const char* text, float& value)
{
	char* end;
	errno = 0;
	value = strtof(text, &end);
	// Too large to be a float is refused; too small to be anything but zero is fine.
	return end != text && *end == '\0' && !(errno == ERANGE && std::isinf(value));
}

bool ParseInt32(int argc, char** argv, BMessage& holder)
{
	if (argc != 1)
		return false;
	char* end;
	errno = 0;
	const long long value = strtoll(argv[0], &end, 10);
	if (end == argv[0] || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
		return false;
	return holder.AddInt32(kValueField, static_cast<int32>(value)) == B_OK;
}

bool ParseBool(int argc, char** argv, BMessage& holder)
{
	if (argc != 1)
		return false;
	const std::string text = argv[0];
	if (text != "true" && text != "false" && text != "1" && text != "0")
		return false;
	return holder.AddBool(kValueField, text == "true" || text == "1") == B_OK;
}

bool ParseFloatValue(int argc, char** argv, BMessage& holder)
{
	float value;
	return argc == 1 && ParseFloat(argv[0], value) && holder.AddFloat(kValueField, value) == B_OK;
}

// Four numbers, as four arguments or as one with spaces or commas between them.
bool ParseRect(int argc, char** argv, BMessage& holder)
{
	std::string joined;
	for (int i = 0; i < argc; i++)
		joined += std::string(i > 0 ? " " : "") + argv[i];
	for (char& c : joined) {
		if (c == ',')
			c = ' ';
	}
	float edges[4];
	size_t position = 0;
	for (float& edge : edges) {
		const size_t start = joined.find_first_not_of(' ', position);
		if (start == std::string::npos)
			return false;
		position = joined.find(' ', start);
		if (!ParseFloat(joined.substr(start, position - start).c_str(), edge))
			return false;
	}
	if (joined.find_first_not_of(' ', position) != std::string::npos)
		return false;
	return holder.AddRect(kValueField, BRect(edges[0], edges[1], edges[2], edges[3])) == B_OK;
}

bool ParseString(int argc, char** argv, BMessage& holder)
{
	return argc == 1 && holder.AddString(kValueField, argv[0]) == B_OK;
}

struct SetType {
	const char* word;
	type_code type;
	bool (*parse)(int argc, char** argv, BMessage& holder);
	void (*store)(MSave& save, const char* path, const char* name, const BMessage& holder);
	const char* expected;
};

const SetType kSetTypes[] = {
	{"int32", B_INT32_TYPE, ParseInt32,
		[](MSave& save, const char* path, const char* name, const BMessage& holder) {
			save.AddInt32(path, name, holder.FindInt32(kValueField), true);
		},
		"a whole number from -2147483648 to 2147483647"},
	{"rect", B_RECT_TYPE, ParseRect,
		[](MSave& save, const char* path, const char* name, const BMessage& holder) {
			save.AddRect(path, name, holder.FindRect(kValueField), true);
		},
		"four numbers: left top right bottom"},
	{"bool", B_BOOL_TYPE, ParseBool,
		[](MSave& save, const char* path, const char* name, const BMessage& holder) {
			save.AddBool(path, name, holder.FindBool(kValueField), true);
		},
		"true or false"},
	{"float", B_FLOAT_TYPE, ParseFloatValue,
		[](MSave& save, const char* path, const char* name, const BMessage& holder) {
			save.AddFloat(path, name, holder.FindFloat(kValueField), true);
		},
		"a number"},
	{"string", B_STRING_TYPE, ParseString,
		[](MSave& save, const char* path, const char* name, const BMessage& holder) {
			save.AddString(path, name, holder.FindString(kValueField), true);
		},
		"one argument"},
};

// True when the first item under `name` in both messages holds the same bytes.
bool SameFirstItem(
	const BMessage& a, const char* aName, const BMessage& b, const char* bName, type_code type)
{
	const void* aData;
	const void* bData;
	ssize_t aSize;
	ssize_t bSize;
	return a.FindData(aName, type, 0, &aData, &aSize) == B_OK &&
		b.FindData(bName, type, 0, &bData, &bSize) == B_OK && aSize == bSize &&
		memcmp(aData, bData, static_cast<size_t>(aSize)) == 0;
}

int Set(int argc, char** argv)
{
	if (argc < 4)
		return UsageError("set takes a FILE, a NAME, a TYPE and a VALUE");
	const char* path = argv[0];
	const char* name = argv[1];
	const char* word = argv[2];
	const size_t nameLength = strlen(name);
	if (nameLength == 0 || nameLength > 255)
		return UsageError("a NAME has 1 to 255 bytes");

	const SetType* setType = nullptr;
	for (const SetType& candidate : kSetTypes) {
		if (strcmp(candidate.word, word) == 0)
			setType = &candidate;
	}
	if (setType == nullptr) {
		fprintf(stderr,
			"saffron settings: %s '%s': set writes int32, rect, bool, float and string\n",
			TypeFromText(word) != 0 ? "cannot set items of type" : "unknown type", word);
		return kExitTrouble;
	}
	BMessage holder;
	if (!setType->parse(argc - 3, argv + 3, holder)) {
		fprintf(stderr, "saffron settings: bad %s value: expected %s\n", setType->word,
			setType->expected);
		return kExitTrouble;
	}

	// Look before writing: the store would write over a file that holds no settings, and a
	// name of another type would silently stay as it is.
	{
		BFile file(path, B_READ_WRITE | B_CREATE_FILE);
		if (file.InitCheck() != B_OK)
			return FileError(path, "cannot open", file.InitCheck());
		off_t size = 0;
		if (status_t status = file.GetSize(&size); status != B_OK)
			return FileError(path, "cannot read", status);
		BMessage current;
		if (size > 0) {
			if (int status = ReadMessage(path, file, current); status != kExitDone)
				return status;
		}
		type_code type;
		if (current.GetInfo(name, &type, static_cast<int32*>(nullptr)) == B_OK &&
			type != setType->type) {
			fprintf(stderr, "%s: %s holds %s items, not %s\n", path, NameText(name).c_str(),
				TypeText(type).c_str(), setType->word);
			return kExitTrouble;
		}
	}

	MSave save(nullptr);
	setType->store(save, path, name, holder);

	BMessage written;
	if (int status = ReadSettings(path, written); status != kExitDone)
		return status;
	if (!SameFirstItem(written, name, holder, kValueField, setType->type)) {
		fprintf(stderr, "%s: the new value did not reach the file\n", path);
		return kExitTrouble;
	}
	return kExitDone;
}

int RunSettings(int argc, char** argv)
{
	if (argc == 0)
		return UsageError("a subcommand is missing:", "dump, get or set");
	const std::string subcommand = argv[0];
	if (subcommand == "--help" || subcommand == "-h") {
		fputs(kUsage, stdout);
		return kExitDone;
	}
	if (subcommand == "dump")
		return Dump(argc - 1, argv + 1);
	if (subcommand == "get")
		return Get(argc - 1, argv + 1);
	if (subcommand == "set")
		return Set(argc - 1, argv + 1);
	return UsageError("unknown subcommand", argv[0]);
}

const CommandRegistration kRegistration(
	{"settings", "shows, reads and writes settings files", RunSettings});

} // namespace

} // namespace saffron::tool
