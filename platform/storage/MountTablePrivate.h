// The process's mount table, read from the kernel: what BVolume and mount watching look up.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace saffron {

struct Mount {
	dev_t device;
	// Absolute, with the table's escapes undone.
	std::string mountPoint;
	std::string type;
	std::string source;
};

// The mounts of /proc/self/mountinfo in its order, each device once (at its first mount point);
// empty when the table cannot be read.
std::vector<Mount> ReadMounts();

} // namespace saffron
