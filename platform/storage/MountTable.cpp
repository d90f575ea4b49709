// The process's mount table, parsed from /proc/self/mountinfo.
#include "MountTablePrivate.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/sysmacros.h>

namespace saffron {

namespace {

// The table writes a space, tab, newline and backslash in a name as a backslash and three octal
// digits.
std::string Unescape(const std::string& field)
{
	std::string result;
	for (size_t i = 0; i < field.size(); i++) {
		if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
			field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
			field[i + 3] >= '0' && field[i + 3] <= '7') {
			result += static_cast<char>(
				(field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
			i += 3;
		} else {
			result += field[i];
		}
	}
	return result;
}

} // namespace

std::vector<Mount> ReadMounts()
{
	std::vector<Mount> mounts;
	std::set<dev_t> seen;
	std::ifstream table("/proc/self/mountinfo");
	std::string line;
	while (std::getline(table, line)) {
		// id parent major:minor root mount-point options [optional...] - type source options
		std::istringstream fields(line);
		std::string id, parent, numbers, root, mountPoint;
		if (!(fields >> id >> parent >> numbers >> root >> mountPoint))
			continue;
		std::string field;
		while (fields >> field && field != "-") {
		}
		Mount mount;
		if (field != "-" || !(fields >> mount.type >> mount.source))
			continue;
		unsigned int major = 0;
		unsigned int minor = 0;
		if (sscanf(numbers.c_str(), "%u:%u", &major, &minor) != 2)
			continue;
		mount.device = makedev(major, minor);
		mount.mountPoint = Unescape(mountPoint);
		mount.source = Unescape(mount.source);
		if (seen.insert(mount.device).second)
			mounts.push_back(std::move(mount));
	}
	return mounts;
}

} // namespace saffron
