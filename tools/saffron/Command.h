// The subcommands of the saffron program; each registers itself from its own file.
#pragma once

#include <vector>

namespace saffron::tool {

// The exit statuses the commands share; a command may give 1 and 2 more precise meanings.
enum {
	kExitDone = 0,
	kExitFailed = 1,
	kExitUsage = 2,
};

struct Command {
	const char* name;
	// One line for `saffron --help`.
	const char* summary;
	// Gets the arguments after the command's name; returns the exit status.
	int (*run)(int argc, char** argv);
};

// Every registered command, in the order of their names.
std::vector<Command>& Commands();

struct CommandRegistration {
	explicit CommandRegistration(const Command& command);
};

} // namespace saffron::tool
