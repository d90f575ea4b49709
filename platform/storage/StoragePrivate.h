// Helpers shared by the storage kit's classes.
#pragma once

#include <cerrno>

#include <SupportDefs.h>

namespace saffron {

// The kit's status code for a C library errno value. Inline, so the widgets library, whose
// settings store works on files through the C library, has its own copy.
inline status_t StatusForErrno(int error)
{
	switch (error) {
	case 0:
		return B_OK;
	case ENOENT:
		return B_ENTRY_NOT_FOUND;
	case EACCES:
	case EPERM:
		return B_PERMISSION_DENIED;
	case EEXIST:
		return B_FILE_EXISTS;
	case EISDIR:
		return B_IS_A_DIRECTORY;
	case ENOTDIR:
		return B_NOT_A_DIRECTORY;
	case ENOTEMPTY:
		return B_DIRECTORY_NOT_EMPTY;
	case ENOSPC:
	case EDQUOT:
	case EFBIG:
		return B_DEVICE_FULL;
	case EROFS:
		return B_READ_ONLY_DEVICE;
	case ENAMETOOLONG:
		return B_NAME_TOO_LONG;
	case ELOOP:
		return B_LINK_LIMIT;
	case EMFILE:
	case ENFILE:
		return B_NO_MORE_FDS;
	case EXDEV:
		return B_CROSS_DEVICE_LINK;
	case EPIPE:
		return B_BUSTED_PIPE;
	case ENOMEM:
		return B_NO_MEMORY;
	case EINVAL:
		return B_BAD_VALUE;
	case EBADF:
		return B_FILE_ERROR;
	case EINTR:
		return B_INTERRUPTED;
	case EAGAIN:
		return B_WOULD_BLOCK;
	case EBUSY:
	case ETXTBSY:
		return B_BUSY;
	case ESPIPE:
		return B_NOT_ALLOWED;
	case EOPNOTSUPP:
		return B_UNSUPPORTED;
	case EIO:
		return B_IO_ERROR;
	default:
		return B_ERROR;
	}
}

} // namespace saffron
