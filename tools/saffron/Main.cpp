// saffron: dispatches to the gallery, the calendar renderer and the settings inspector.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Command.h"

namespace saffron::tool {

// A static inside the function is made on first use, so registrations in other source files can
// run before main in whatever order.
std::vector<Command>& Commands()
{
	static std::vector<Command> sCommands;
	return sCommands;
}

// Inserts before the first greater name, which keeps the list sorted for the usage text.
CommandRegistration::CommandRegistration(const Command& command)
{
	auto& commands = Commands();
	auto position = std::find_if(commands.begin(), commands.end(),
		[&](const Command& other) { return strcmp(other.name, command.name) > 0; });
	commands.insert(position, command);
}

} // namespace saffron::tool

namespace {

void PrintUsage(FILE* stream)
{
	fprintf(stream, "Usage: saffron COMMAND [ARGUMENTS...]\n\nCommands:\n");
	for (const auto& command : saffron::tool::Commands())
		fprintf(stream, "  %-10s %s\n", command.name, command.summary);
	fprintf(stream, "\n`saffron COMMAND --help` tells more about each.\n");
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2) {
		PrintUsage(stderr);
		return 2;
	}
	if (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0) {
		PrintUsage(stdout);
		return 0;
	}
	for (const auto& command : saffron::tool::Commands()) {
		// The command gets only what follows its name: for `saffron settings get FILE NAME`, argc
		// is 5 and run receives 3 arguments, starting at "get".
		if (strcmp(command.name, argv[1]) == 0)
			return command.run(argc - 2, argv + 2);
	}
	fprintf(stderr, "saffron: unknown command '%s'\n", argv[1]);
	PrintUsage(stderr);
	return 2;
}
