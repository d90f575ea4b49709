// Path names: joining, making absolute and normalising by the names alone.
#include "Path.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "StoragePrivate.h"
#include "support/AllocationPrivate.h"

using saffron::UnlessOutOfMemory;

namespace {

status_t GetWorkingDirectory(std::string& directory)
{
	std::vector<char> buffer(256);
	while (getcwd(buffer.data(), buffer.size()) == nullptr) {
		if (errno != ERANGE)
			return saffron::StatusForErrno(errno);
		buffer.resize(buffer.size() * 2);
	}
	directory = buffer.data();
	return B_OK;
}

// Joins with exactly one slash between the two parts.
void AppendComponent(std::string& path, const char* component)
{
	if (path.empty() || path.back() != '/')
		path += '/';
	path += component;
}

// Drops slashes at the end, keeping the root.
void TrimTrailingSlashes(std::string& path)
{
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
}

// Resolves ".", ".." and repeated slashes of an absolute path; ".." at the root stays there.
std::string Normalized(const std::string& path)
{
	std::vector<std::string> components;
	size_t start = 0;
	while (start <= path.size()) {
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		const std::string component = path.substr(start, end - start);
		if (component == "..") {
			if (!components.empty())
				components.pop_back();
		} else if (!component.empty() && component != ".") {
			components.push_back(component);
		}
		start = end + 1;
	}
	if (components.empty())
		return "/";
	std::string result;
	for (const std::string& component : components)
		result += "/" + component;
	return result;
}

} // namespace

BPath::BPath() :
	fStatus(B_NO_INIT)
{
}

BPath::BPath(const char* path, const char* leaf, bool normalize) :
	fStatus(B_NO_INIT)
{
	SetTo(path, leaf, normalize);
}

status_t BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
	Unset();
	if (path == nullptr || *path == '\0' || (leaf != nullptr && *leaf == '/'))
		return fStatus = B_BAD_VALUE;
	// Out of memory, the path is left unset.
	return fStatus = UnlessOutOfMemory(B_NO_MEMORY, [&] {
		std::string result;
		if (*path != '/') {
			status_t status = GetWorkingDirectory(result);
			if (status != B_OK)
				return status;
			AppendComponent(result, path);
		} else {
			result = path;
		}
		if (leaf != nullptr && *leaf != '\0')
			AppendComponent(result, leaf);
		if (normalize)
			result = Normalized(result);
		else
			TrimTrailingSlashes(result);
		if (result.size() >= B_PATH_NAME_LENGTH)
			return status_t(B_NAME_TOO_LONG);
		fPath.SetTo(result.c_str());
		return status_t(B_OK);
	});
}

status_t BPath::Append(const char* path, bool normalize)
{
	if (fStatus != B_OK)
		return fStatus;
	BPath joined;
	status_t status = joined.SetTo(fPath.String(), path, normalize);
	if (status != B_OK)
		return status;
	// Out of memory, this path stays as it was.
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		fPath = joined.fPath;
		return B_OK;
	});
}

void BPath::Unset()
{
	fPath.SetTo(nullptr);
	fStatus = B_NO_INIT;
}

status_t BPath::InitCheck() const
{
	return fStatus;
}

const char* BPath::Path() const
{
	return fStatus == B_OK ? fPath.String() : nullptr;
}

const char* BPath::Leaf() const
{
	if (fStatus != B_OK)
		return nullptr;
	const char* path = fPath.String();
	if (strcmp(path, "/") == 0)
		return path + 1;
	return strrchr(path, '/') + 1;
}

status_t BPath::GetParent(BPath* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	const char* path = fPath.String();
	if (strcmp(path, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	return UnlessOutOfMemory(B_NO_MEMORY, [&] {
		std::string result(path, static_cast<size_t>(strrchr(path, '/') - path));
		TrimTrailingSlashes(result);
		return parent->SetTo(result.empty() ? "/" : result.c_str());
	});
}

bool BPath::operator==(const BPath& other) const
{
	if (fStatus != B_OK || other.fStatus != B_OK)
		return fStatus != B_OK && other.fStatus != B_OK;
	return fPath == other.fPath;
}
