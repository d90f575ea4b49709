// BVolume: a mounted file system, from the mount table, statvfs and the system's device folders.
#include "Volume.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

#include <Directory.h>

#include "MountTablePrivate.h"
#include "StoragePrivate.h"

namespace {

// File systems that keep nothing past a restart.
constexpr std::array<std::string_view, 22> kMemoryTypes = {"proc", "sysfs", "tmpfs", "devtmpfs",
	"ramfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs", "pstore", "bpf",
	"mqueue", "hugetlbfs", "configfs", "fusectl", "autofs", "binfmt_misc", "efivarfs", "nsfs",
	"rpc_pipefs"};
// File systems that other machines see too.
constexpr std::array<std::string_view, 12> kNetworkTypes = {"nfs", "nfs4", "cifs", "smb3", "smbfs",
	"9p", "afs", "ceph", "glusterfs", "fuse.sshfs", "davfs", "fuse.rclone"};

// Compares whole names, case included, so "nfs" does not match "nfs4" and each variant needs its
// own entry.
template <size_t count>
bool Contains(const std::array<std::string_view, count>& types, const char* type)
{
	for (const std::string_view each : types) {
		if (each == type)
			return true;
	}
	return false;
}

// The label the system's device folder gives the file system on `source`, or "".
std::string LabelOf(const char* source)
{
	char device[PATH_MAX];
	// Sources such as "proc" or "tmpfs" are not paths and have no label. Resolving both this path
	// and each label link lets them be compared by the final device name, even when the mount
	// table names a link.
	if (source[0] != '/' || realpath(source, device) == nullptr)
		return std::string();
	const char* folder = "/dev/disk/by-label";
	DIR* labels = opendir(folder);
	if (labels == nullptr)
		return std::string();
	std::string label;
	while (const dirent* entry = readdir(labels)) {
		char target[PATH_MAX];
		const std::string link = std::string(folder) + "/" + entry->d_name;
		if (entry->d_name[0] == '.' || realpath(link.c_str(), target) == nullptr ||
			strcmp(target, device) != 0)
			continue;
		// The folder writes unsafe bytes as \xHH.
		const std::string_view name(entry->d_name);
		// For example, "My\x20Disk" becomes "My Disk". An escape needs four characters; one cut
		// short at the end is copied as it stands.
		for (size_t i = 0; i < name.size(); i++) {
			if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
				label += static_cast<char>(
					strtol(std::string(name.substr(i + 2, 2)).c_str(), nullptr, 16));
				// Together with the loop's own step this passes all four characters of the escape.
				i += 3;
			} else {
				label += name[i];
			}
		}
		break;
	}
	closedir(labels);
	return label;
}

} // namespace

BVolume::BVolume() :
	fDevice(0),
	fStatus(B_NO_INIT)
{
}

BVolume::BVolume(dev_t device) :
	BVolume()
{
	SetTo(device);
}

BVolume::BVolume(const BVolume& other) = default;

BVolume::~BVolume() = default;

BVolume& BVolume::operator=(const BVolume& other) = default;

status_t BVolume::SetTo(dev_t device)
{
	// Clearing first means that a failed lookup leaves no mount point or type from the previous
	// device.
	Unset();
	// A device may be mounted at several folders; the first one in the table supplies the mount
	// point.
	for (const saffron::Mount& mount : saffron::ReadMounts()) {
		if (mount.device == device) {
			fDevice = device;
			fMountPoint = mount.mountPoint.c_str();
			fType = mount.type.c_str();
			fSource = mount.source.c_str();
			fStatus = B_OK;
			return B_OK;
		}
	}
	fStatus = B_BAD_VALUE;
	return fStatus;
}

void BVolume::Unset()
{
	fDevice = 0;
	fStatus = B_NO_INIT;
	fMountPoint = "";
	fType = "";
	fSource = "";
}

status_t BVolume::GetRootDirectory(BDirectory* directory) const
{
	if (directory == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return directory->SetTo(fMountPoint.String());
}

status_t BVolume::_Statvfs(struct statvfs* info) const
{
	if (fStatus != B_OK)
		return fStatus;
	return statvfs(fMountPoint.String(), info) == 0 ? status_t(B_OK)
													: saffron::StatusForErrno(errno);
}

off_t BVolume::Capacity() const
{
	// The block count is in units of f_frsize, and both factors are widened before multiplying:
	// 1000 blocks of 4096 bytes give 4096000.
	struct statvfs info;
	const status_t status = _Statvfs(&info);
	return status != B_OK ? status
						  : static_cast<off_t>(info.f_blocks) * static_cast<off_t>(info.f_frsize);
}

off_t BVolume::FreeBytes() const
{
	// Uses f_bavail, which leaves out the blocks reserved for privileged users.
	struct statvfs info;
	const status_t status = _Statvfs(&info);
	return status != B_OK ? status
						  : static_cast<off_t>(info.f_bavail) * static_cast<off_t>(info.f_frsize);
}

off_t BVolume::BlockSize() const
{
	struct statvfs info;
	const status_t status = _Statvfs(&info);
	return status != B_OK ? status : static_cast<off_t>(info.f_frsize);
}

status_t BVolume::GetName(char* name) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	std::string result = LabelOf(fSource.String());
	if (result.empty()) {
		const std::string point(fMountPoint.String());
		// "/media/usb" gives "usb". The root is kept whole, since the text after its only slash
		// would be empty.
		result = point == "/" ? point : point.substr(point.rfind('/') + 1);
	}
	// Longer names are cut to 255 bytes and the terminator, so the caller's buffer must really
	// have the full B_FILE_NAME_LENGTH.
	snprintf(name, B_FILE_NAME_LENGTH, "%s", result.c_str());
	return B_OK;
}

bool BVolume::IsRemovable() const
{
	if (fStatus != B_OK)
		return false;
	// A partition's answer is its disk's.
	const std::string device =
		"/sys/dev/block/" + std::to_string(major(fDevice)) + ":" + std::to_string(minor(fDevice));
	// The device folder is a link, and ".." is taken after following it. For partition 8:1 the
	// second path thus reaches the folder of the whole disk, which has the file the partition
	// lacks. With neither file readable, as for a file system without a block device, the answer
	// is false.
	for (const char* file : {"/removable", "/../removable"}) {
		std::ifstream removable(device + file);
		int value = 0;
		if (removable >> value)
			return value != 0;
	}
	return false;
}

bool BVolume::IsReadOnly() const
{
	struct statvfs info;
	// A failed query also gives false, so this alone does not show that writing is possible.
	return _Statvfs(&info) == B_OK && (info.f_flag & ST_RDONLY) != 0;
}

bool BVolume::IsPersistent() const
{
	// A volume that is not set is neither persistent nor shared.
	return fStatus == B_OK && !Contains(kMemoryTypes, fType.String());
}

bool BVolume::IsShared() const
{
	return fStatus == B_OK && Contains(kNetworkTypes, fType.String());
}

bool BVolume::KnowsMime() const
{
	return KnowsAttr();
}

bool BVolume::KnowsAttr() const
{
	if (fStatus != B_OK)
		return false;
	// A file system without user attributes says so for any name.
	char value;
	// Size 0 asks only for the attribute's length, so `value` is never written. A missing
	// attribute fails with ENODATA, which still shows that the file system keeps attributes.
	return lgetxattr(fMountPoint.String(), "user.BEOS:TYPE", &value, 0) >= 0 ||
		(errno != ENOTSUP && errno != EOPNOTSUPP);
}

bool BVolume::KnowsQuery() const
{
	return false;
}

bool BVolume::operator==(const BVolume& other) const
{
	// Two unset volumes are equal, but an unset one differs from one whose SetTo failed: both have
	// device 0, with different statuses.
	return fStatus == other.fStatus && fDevice == other.fDevice;
}
