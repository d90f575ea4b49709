// `saffron settings`: shows, reads and writes settings files.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <DataIO.h>
#include <Message.h>
#include <MessageFormat.h>
#include <StoragePrivate.h>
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
	"        store. TYPE is int32, rect, bool, float or string. Numbers have an\n"
	"        optional minus sign and no blanks around them; floats are finite. A rect\n"
	"        is four numbers (left top right bottom, one argument or four, blanks or a\n"
	"        comma between them), a bool true or false, a string is taken as it\n"
	"        stands. A missing file is created.\n"
	"\n"
	"Exit status: 0 done, 1 no item under NAME, 2 bad usage, a file that is not a\n"
	"settings file or a write that failed (one line on standard error says what and\n"
	"where).\n";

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
	case B_BAD_TYPE:
		return "not a regular file";
	case B_LINK_LIMIT:
		return "too many levels of symbolic links";
	case B_TIMED_OUT:
		return "another program held the file's lock too long";
	default:
		return "unexpected error";
	}
}

int FileError(const char* path, const char* what, status_t status)
{
	fprintf(stderr, "%s: %s: %s\n", path, what, Describe(status));
	return kExitTrouble;
}

// What a file that is not a regular file is, or null for a regular one.
const char* KindOfFile(mode_t mode)
{
	if (S_ISREG(mode))
		return nullptr;
	if (S_ISDIR(mode))
		return "is a directory";
	if (S_ISFIFO(mode))
		return "is a FIFO";
	if (S_ISSOCK(mode))
		return "is a socket";
	if (S_ISCHR(mode))
		return "is a character device";
	if (S_ISBLK(mode))
		return "is a block device";
	return "is not a regular file";
}

// A settings file opened by descriptor, read as a positioned stream so that the reader knows
// how many bytes it holds.
class SettingsStream : public BPositionIO {
public:
	explicit SettingsStream(int descriptor) :
		fDescriptor(descriptor)
	{
	}
	SettingsStream(const SettingsStream&) = delete;
	SettingsStream& operator=(const SettingsStream&) = delete;
	~SettingsStream() override { close(fDescriptor); }

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override
	{
		ssize_t got;
		do
			got = pread(fDescriptor, buffer, size, position);
		while (got < 0 && errno == EINTR);
		return got < 0 ? StatusForErrno(errno) : got;
	}
	ssize_t WriteAt(off_t, const void*, size_t) override { return B_NOT_ALLOWED; }
	off_t Seek(off_t position, uint32 seekMode) override
	{
		off_t base = -1;
		if (seekMode == SEEK_SET)
			base = 0;
		else if (seekMode == SEEK_CUR)
			base = fPosition;
		else if (seekMode == SEEK_END && GetSize(&base) != B_OK)
			return B_IO_ERROR;
		if (base < 0 || base + position < 0)
			return B_BAD_VALUE;
		return fPosition = base + position;
	}
	off_t Position() const override { return fPosition; }
	status_t GetSize(off_t* size) const override
	{
		struct stat info;
		if (fstat(fDescriptor, &info) != 0)
			return StatusForErrno(errno);
		*size = info.st_size;
		return B_OK;
	}

private:
	int fDescriptor;
	off_t fPosition = 0;
};

// Opens the file without blocking (a FIFO would hang a plain open) and refuses whatever is not
// a regular file, devices before they are opened at all. On failure says why in one line and
// returns the exit status, else kExitDone with `stream` set.
int OpenSettings(const char* path, bool forWriting, std::unique_ptr<SettingsStream>& stream)
{
	struct stat info;
	if (stat(path, &info) == 0 && KindOfFile(info.st_mode) != nullptr) {
		fprintf(stderr, "%s: cannot open: %s\n", path, KindOfFile(info.st_mode));
		return kExitTrouble;
	}
	const int flags = (forWriting ? O_RDWR | O_CREAT : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
	int descriptor;
	do
		descriptor = open(path, flags, 0666);
	while (descriptor < 0 && errno == EINTR);
	if (descriptor < 0)
		return FileError(path, "cannot open", StatusForErrno(errno));
	stream = std::make_unique<SettingsStream>(descriptor);
	if (fstat(descriptor, &info) != 0)
		return FileError(path, "cannot open", StatusForErrno(errno));
	if (KindOfFile(info.st_mode) != nullptr) {
		fprintf(stderr, "%s: cannot open: %s\n", path, KindOfFile(info.st_mode));
		return kExitTrouble;
	}
	return kExitDone;
}

// Reads the message at the start of the file; on failure says why in one line and returns the
// exit status, else kExitDone.
int ReadMessage(const char* path, SettingsStream& stream, BMessage& message)
{
	UnflattenError error;
	const status_t status = MessageFormat::Unflatten(message, &stream, &error);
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
	std::unique_ptr<SettingsStream> stream;
	if (int status = OpenSettings(path, false, stream); status != kExitDone)
		return status;
	return ReadMessage(path, *stream, message);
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

// Numbers start with a digit or a minus sign: no blanks and no plus sign before them.
bool StartsLikeANumber(const char* text)
{
	return isdigit(static_cast<unsigned char>(text[0])) != 0 || text[0] == '-' || text[0] == '.';
}

// A finite number: not-a-number and the infinities are refused, as is a value too large to be
// a float; one too small to be anything but zero is fine.
bool ParseFloat(const char* text, float& value)
{
	if (!StartsLikeANumber(text))
		return false;
	char* end;
	errno = 0;
	value = strtof(text, &end);
	return end != text && *end == '\0' && std::isfinite(value);
}

bool ParseInt32(int argc, char** argv, BMessage& holder)
{
	if (argc != 1 || !StartsLikeANumber(argv[0]) || argv[0][0] == '.')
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

// Four numbers, as four arguments or as one, with blanks or one comma between two numbers.
bool ParseRect(int argc, char** argv, BMessage& holder)
{
	std::string joined;
	for (int i = 0; i < argc; i++)
		joined += std::string(i > 0 ? " " : "") + argv[i];
	float edges[4];
	size_t count = 0;
	// Whether a comma stands since the last number: the next must be a number.
	bool afterComma = false;
	size_t position = 0;
	while ((position = joined.find_first_not_of(' ', position)) != std::string::npos) {
		if (joined[position] == ',') {
			if (count == 0 || afterComma)
				return false;
			afterComma = true;
			position++;
			continue;
		}
		const size_t end = joined.find_first_of(" ,", position);
		if (count == 4 ||
			!ParseFloat(joined.substr(position, end - position).c_str(), edges[count]))
			return false;
		count++;
		afterComma = false;
		position = end;
	}
	if (count != 4 || afterComma)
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
		std::unique_ptr<SettingsStream> stream;
		if (int status = OpenSettings(path, true, stream); status != kExitDone)
			return status;
		off_t size = 0;
		if (status_t status = stream->GetSize(&size); status != B_OK)
			return FileError(path, "cannot read", status);
		BMessage current;
		if (size > 0) {
			if (int status = ReadMessage(path, *stream, current); status != kExitDone)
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
	// A new or empty file reads as no message before the store writes it; a lock another
	// program held too long is gone without; anything else kept the value from the file.
	const status_t stored = save.Status();
	if (stored != B_OK && stored != B_BAD_DATA && stored != B_TIMED_OUT)
		return FileError(path, "cannot write", stored);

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
