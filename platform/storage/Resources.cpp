// Resources in a container at the end of a file, read whole and written back on Sync().
#include "Resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

#include <Entry.h>
#include <Path.h>

namespace {

// The container: the resources one after the other, then a trailer that says where they start.
// A resource: type, id, flags (1: named), name length (uint32 each), data length (uint64), the
// name's bytes, the data. The trailer: the magic, where the container starts and how many bytes
// of resources follow (uint64 each), the count and the format's version (uint32 each). Every
// number is little-endian.
constexpr char kMagic[8] = {'S', 'A', 'F', 'R', 'R', 'S', 'R', 'C'};
constexpr uint32 kVersion = 1;
constexpr size_t kTrailerSize = 8 + 8 + 8 + 4 + 4;
constexpr size_t kHeaderSize = 4 + 4 + 4 + 4 + 8;
constexpr uint32 kNamed = 1;
// Resources past this are taken as a damaged container rather than read into memory.
constexpr uint64 kMaxContainer = uint64(1) << 31;

void PutLittle(std::vector<uint8>& out, uint64 value, int bytes)
{
	for (int i = 0; i < bytes; i++)
		out.push_back(uint8(value >> (8 * i)));
}

uint64 GetLittle(const uint8* in, int bytes)
{
	uint64 value = 0;
	for (int i = 0; i < bytes; i++)
		value |= uint64(in[i]) << (8 * i);
	return value;
}

// A resource's bytes, stored with room for at least one, so that even an empty resource has a
// pointer of its own for LoadResource() to give.
std::vector<uint8> Bytes(const uint8* begin, size_t length)
{
	std::vector<uint8> bytes;
	bytes.reserve(std::max<size_t>(length, 1));
	bytes.insert(bytes.end(), begin, begin + length);
	return bytes;
}

bool IsProgram(BFile& file)
{
	uint8 start[4] = {};
	return file.ReadAt(0, start, sizeof(start)) == ssize_t(sizeof(start)) && start[0] == 0x7f &&
		start[1] == 'E' && start[2] == 'L' && start[3] == 'F';
}

} // namespace

BResources::BResources() :
	fInitStatus(B_NO_INIT),
	fContainerStart(0),
	fChanged(false)
{
}

BResources::BResources(const BFile* file, bool clobber) :
	BResources()
{
	SetTo(file, clobber);
}

BResources::BResources(const char* path, bool clobber) :
	BResources()
{
	SetTo(path, clobber);
}

BResources::BResources(const entry_ref* ref, bool clobber) :
	BResources()
{
	SetTo(ref, clobber);
}

BResources::~BResources()
{
	Unset();
}

status_t BResources::SetTo(const BFile* file, bool clobber)
{
	Unset();
	if (file == nullptr || file->InitCheck() != B_OK)
		return fInitStatus = file == nullptr ? B_BAD_VALUE : file->InitCheck();
	fFile = *file;
	return _Read(clobber);
}

status_t BResources::SetTo(const char* path, bool clobber)
{
	Unset();
	if (path == nullptr)
		return fInitStatus = B_BAD_VALUE;
	if (fFile.SetTo(path, B_READ_WRITE) != B_OK) {
		const status_t status = fFile.SetTo(path, B_READ_ONLY);
		if (status != B_OK)
			return fInitStatus = status;
	}
	return _Read(clobber);
}

status_t BResources::SetTo(const entry_ref* ref, bool clobber)
{
	Unset();
	BEntry entry;
	if (ref == nullptr || entry.SetTo(ref, true) != B_OK)
		return fInitStatus = B_BAD_VALUE;
	BPath path;
	const status_t status = entry.GetPath(&path);
	if (status != B_OK)
		return fInitStatus = status;
	return SetTo(path.Path(), clobber);
}

status_t BResources::SetToImage(image_id image, bool clobber)
{
	Unset();
	image_info info;
	const status_t status = get_image_info(image, &info);
	if (status != B_OK)
		return fInitStatus = status;
	// A running image is read, never written.
	const BFile file(info.name, B_READ_ONLY);
	return SetTo(&file, clobber);
}

status_t BResources::SetToImage(const void* codeOrDataPointer, bool clobber)
{
	Unset();
	Dl_info info;
	if (codeOrDataPointer == nullptr || dladdr(codeOrDataPointer, &info) == 0 ||
		info.dli_fname == nullptr)
		return fInitStatus = B_BAD_VALUE;
	// The program itself may be named without its folder.
	const char* path = info.dli_fname;
	char program[B_PATH_NAME_LENGTH];
	if (strchr(path, '/') == nullptr) {
		const ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
		if (length <= 0)
			return fInitStatus = B_ENTRY_NOT_FOUND;
		program[length] = '\0';
		path = program;
	}
	const BFile file(path, B_READ_ONLY);
	return SetTo(&file, clobber);
}

void BResources::Unset()
{
	if (fInitStatus == B_OK)
		Sync();
	fFile.Unset();
	fResources.clear();
	fContainerStart = 0;
	fChanged = false;
	fInitStatus = B_NO_INIT;
}

status_t BResources::InitCheck() const
{
	return fInitStatus;
}

const BFile& BResources::File() const
{
	return fFile;
}

status_t BResources::_Read(bool clobber)
{
	off_t size = 0;
	status_t status = fFile.GetSize(&size);
	if (status != B_OK) {
		fFile.Unset();
		return fInitStatus = status;
	}
	uint8 trailer[kTrailerSize];
	const bool hasContainer = size >= off_t(kTrailerSize) &&
		fFile.ReadAt(size - off_t(kTrailerSize), trailer, kTrailerSize) == ssize_t(kTrailerSize) &&
		memcmp(trailer, kMagic, sizeof(kMagic)) == 0;
	if (!hasContainer) {
		// Resources go after a program, or make up an empty file.
		const bool program = IsProgram(fFile);
		if (size > 0 && !program && !clobber) {
			fFile.Unset();
			return fInitStatus = B_BAD_DATA;
		}
		fContainerStart = program ? size : 0;
		fChanged = clobber && size > 0 && !program;
		return fInitStatus = B_OK;
	}
	const uint64 start = GetLittle(trailer + 8, 8);
	const uint64 length = GetLittle(trailer + 16, 8);
	const uint32 count = uint32(GetLittle(trailer + 24, 4));
	if (GetLittle(trailer + 28, 4) != kVersion || length > kMaxContainer ||
		start + length + kTrailerSize != uint64(size) || count > length / kHeaderSize) {
		fFile.Unset();
		return fInitStatus = B_BAD_DATA;
	}
	fContainerStart = off_t(start);
	fInitStatus = B_OK;
	if (clobber) {
		fChanged = true;
		return B_OK;
	}
	std::vector<uint8> bytes(length);
	if (fFile.ReadAt(off_t(start), bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
		Unset();
		return fInitStatus = B_IO_ERROR;
	}
	size_t at = 0;
	for (uint32 i = 0; i < count; i++) {
		if (bytes.size() - at < kHeaderSize)
			break;
		const uint8* header = bytes.data() + at;
		const uint64 nameLength = GetLittle(header + 12, 4);
		const uint64 dataLength = GetLittle(header + 16, 8);
		at += kHeaderSize;
		if (nameLength > bytes.size() - at || dataLength > bytes.size() - at - nameLength) {
			at = bytes.size() + 1;
			break;
		}
		Resource resource{type_code(GetLittle(header, 4)), int32(GetLittle(header + 4, 4)),
			std::string(reinterpret_cast<const char*>(bytes.data() + at), nameLength),
			(GetLittle(header + 8, 4) & kNamed) != 0,
			Bytes(bytes.data() + at + nameLength, dataLength)};
		fResources.push_back(std::move(resource));
		at += nameLength + dataLength;
	}
	if (at != bytes.size()) {
		// Damaged: nothing is kept, and nothing is written back over it.
		fResources.clear();
		fFile.Unset();
		return fInitStatus = B_BAD_DATA;
	}
	return B_OK;
}

status_t BResources::Sync()
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (!fChanged)
		return B_OK;
	if (!fFile.IsWritable())
		return B_NOT_ALLOWED;
	std::vector<uint8> out;
	for (const Resource& resource : fResources) {
		PutLittle(out, resource.type, 4);
		PutLittle(out, uint32(resource.id), 4);
		PutLittle(out, resource.named ? kNamed : 0, 4);
		PutLittle(out, resource.name.size(), 4);
		PutLittle(out, resource.data.size(), 8);
		out.insert(out.end(), resource.name.begin(), resource.name.end());
		out.insert(out.end(), resource.data.begin(), resource.data.end());
	}
	const uint64 length = out.size();
	out.insert(out.end(), kMagic, kMagic + sizeof(kMagic));
	PutLittle(out, uint64(fContainerStart), 8);
	PutLittle(out, length, 8);
	PutLittle(out, fResources.size(), 4);
	PutLittle(out, kVersion, 4);
	// Written in place of the old container, then cut to its length.
	const ssize_t written = fFile.WriteAt(fContainerStart, out.data(), out.size());
	if (written < 0)
		return status_t(written);
	if (size_t(written) != out.size())
		return B_IO_ERROR;
	const status_t status = fFile.SetSize(fContainerStart + off_t(out.size()));
	if (status == B_OK)
		fChanged = false;
	return status;
}

status_t BResources::PreloadResourceType(type_code type)
{
	return fInitStatus;
}

status_t BResources::MergeFrom(BFile* fromFile)
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	BResources from(fromFile);
	if (from.InitCheck() != B_OK)
		return from.InitCheck();
	for (Resource& resource : from.fResources) {
		const status_t status = AddResource(resource.type, resource.id, resource.data.data(),
			resource.data.size(), resource.named ? resource.name.c_str() : nullptr);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t BResources::WriteTo(BFile* file)
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	std::vector<Resource> resources = std::move(fResources);
	const status_t status = SetTo(file, true);
	if (status != B_OK)
		return status;
	fResources = std::move(resources);
	fChanged = true;
	return Sync();
}

status_t BResources::AddResource(
	type_code type, int32 id, const void* data, size_t length, const char* name)
{
	if (fInitStatus != B_OK)
		return B_NO_INIT;
	if (data == nullptr && length > 0)
		return B_BAD_VALUE;
	Resource resource{type, id, name != nullptr ? name : "", name != nullptr,
		Bytes(static_cast<const uint8*>(data), length)};
	if (Resource* existing = _Find(type, id))
		*existing = std::move(resource);
	else
		fResources.push_back(std::move(resource));
	fChanged = true;
	return B_OK;
}

BResources::Resource* BResources::_Find(type_code type, int32 id)
{
	for (Resource& resource : fResources) {
		if (resource.type == type && resource.id == id)
			return &resource;
	}
	return nullptr;
}

BResources::Resource* BResources::_Find(type_code type, const char* name)
{
	if (name == nullptr)
		return nullptr;
	for (Resource& resource : fResources) {
		if (resource.type == type && resource.named && resource.name == name)
			return &resource;
	}
	return nullptr;
}

BResources::Resource* BResources::_FindData(const void* data)
{
	for (Resource& resource : fResources) {
		if (data != nullptr && resource.data.data() == data)
			return &resource;
	}
	return nullptr;
}

const void* BResources::_Load(const Resource* resource, size_t* _size)
{
	if (_size != nullptr)
		*_size = resource != nullptr ? resource->data.size() : 0;
	return resource != nullptr ? resource->data.data() : nullptr;
}

const void* BResources::LoadResource(type_code type, int32 id, size_t* _size)
{
	return _Load(_Find(type, id), _size);
}

const void* BResources::LoadResource(type_code type, const char* name, size_t* _size)
{
	return _Load(_Find(type, name), _size);
}

bool BResources::HasResource(type_code type, int32 id)
{
	return _Find(type, id) != nullptr;
}

bool BResources::HasResource(type_code type, const char* name)
{
	return _Find(type, name) != nullptr;
}

bool BResources::_Info(
	const Resource* resource, type_code* _type, int32* _id, const char** _name, size_t* _length)
{
	if (resource == nullptr)
		return false;
	if (_type != nullptr)
		*_type = resource->type;
	if (_id != nullptr)
		*_id = resource->id;
	if (_name != nullptr)
		*_name = resource->named ? resource->name.c_str() : nullptr;
	if (_length != nullptr)
		*_length = resource->data.size();
	return true;
}

bool BResources::GetResourceInfo(
	int32 byIndex, type_code* _type, int32* _id, const char** _name, size_t* _length)
{
	if (byIndex < 0 || size_t(byIndex) >= fResources.size())
		return false;
	return _Info(&fResources[size_t(byIndex)], _type, _id, _name, _length);
}

bool BResources::GetResourceInfo(
	type_code byType, int32 andIndex, int32* _id, const char** _name, size_t* _length)
{
	for (const Resource& resource : fResources) {
		if (resource.type == byType && andIndex-- == 0)
			return _Info(&resource, nullptr, _id, _name, _length);
	}
	return false;
}

bool BResources::GetResourceInfo(type_code byType, int32 andID, const char** _name, size_t* _length)
{
	return _Info(_Find(byType, andID), nullptr, nullptr, _name, _length);
}

bool BResources::GetResourceInfo(type_code byType, const char* andName, int32* _id, size_t* _length)
{
	return _Info(_Find(byType, andName), nullptr, _id, nullptr, _length);
}

bool BResources::GetResourceInfo(
	const void* byPointer, type_code* _type, int32* _id, size_t* _length, const char** _name)
{
	return _Info(_FindData(byPointer), _type, _id, _name, _length);
}

status_t BResources::RemoveResource(const void* resource)
{
	Resource* found = _FindData(resource);
	if (found == nullptr)
		return B_BAD_VALUE;
	fResources.erase(fResources.begin() + (found - fResources.data()));
	fChanged = true;
	return B_OK;
}

status_t BResources::RemoveResource(type_code type, int32 id)
{
	Resource* found = _Find(type, id);
	if (found == nullptr)
		return B_BAD_VALUE;
	fResources.erase(fResources.begin() + (found - fResources.data()));
	fChanged = true;
	return B_OK;
}

status_t BResources::WriteResource(
	type_code type, int32 id, const void* data, off_t offset, size_t length)
{
	Resource* resource = _Find(type, id);
	if (resource == nullptr || offset < 0 || (data == nullptr && length > 0))
		return B_BAD_VALUE;
	if (uint64(offset) + length > kMaxContainer)
		return B_NO_MEMORY;
	const size_t end = size_t(offset) + length;
	if (resource->data.size() < end)
		resource->data.resize(end);
	if (length > 0)
		memcpy(resource->data.data() + offset, data, length);
	fChanged = true;
	return B_OK;
}

status_t BResources::ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length)
{
	const Resource* resource = _Find(type, id);
	if (resource == nullptr || offset < 0 || (data == nullptr && length > 0) ||
		uint64(offset) + length > resource->data.size())
		return B_BAD_VALUE;
	if (length > 0)
		memcpy(data, resource->data.data() + offset, length);
	return B_OK;
}

void* BResources::_Copy(const Resource* resource, size_t* _length)
{
	if (_length != nullptr)
		*_length = resource != nullptr ? resource->data.size() : 0;
	if (resource == nullptr)
		return nullptr;
	void* copy = malloc(std::max<size_t>(resource->data.size(), 1));
	if (copy != nullptr && !resource->data.empty())
		memcpy(copy, resource->data.data(), resource->data.size());
	return copy;
}

void* BResources::FindResource(type_code type, int32 id, size_t* _length)
{
	return _Copy(_Find(type, id), _length);
}

void* BResources::FindResource(type_code type, const char* name, size_t* _length)
{
	return _Copy(_Find(type, name), _length);
}
