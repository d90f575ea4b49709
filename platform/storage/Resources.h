// Resources: typed, numbered and optionally named pieces of data kept in a file, an executable's
// among them.
#pragma once

#include <string>
#include <vector>

#include <File.h>
#include <SupportDefs.h>
#include <image.h>

struct entry_ref;

// The resources live in a container at the end of the file: an executable or library keeps its
// program bytes in front of it untouched, and a file of resources alone is nothing but the
// container. A file of any other content is refused unless `clobber` is set, which replaces it
// with an empty resource file (an executable keeps its program bytes even then). The resources
// are read when the file is set and kept in memory; changes reach the file with Sync(), Unset()
// or the destructor, when the file was opened for writing.
//
// A resource is found by its type and id, or its type and name. Pointers from LoadResource()
// stay good until that resource is changed or removed, or the object is set to another file.
class _EXPORT BResources {
public:
	BResources();
	// Opens the file read-write where it may, else read-only. InitCheck() tells how it went.
	explicit BResources(const BFile* file, bool clobber = false);
	explicit BResources(const char* path, bool clobber = false);
	explicit BResources(const entry_ref* ref, bool clobber = false);
	virtual ~BResources();

	BResources(const BResources&) = delete;
	BResources& operator=(const BResources&) = delete;

	// B_OK; B_BAD_DATA for a file that holds neither resources nor a program, or a container
	// that is damaged; the file's own errors (B_ENTRY_NOT_FOUND ...). On failure the object is
	// left unset.
	status_t SetTo(const BFile* file, bool clobber = false);
	status_t SetTo(const char* path, bool clobber = false);
	status_t SetTo(const entry_ref* ref, bool clobber = false);
	// The resources of a loaded image (the program, a library, an add-on), read-only.
	status_t SetToImage(image_id image, bool clobber = false);
	// The resources of the image holding the code or data `codeOrDataPointer` points to.
	status_t SetToImage(const void* codeOrDataPointer, bool clobber = false);
	// Writes what changed and lets the file go.
	void Unset();
	status_t InitCheck() const;
	const BFile& File() const;

	// The resource's data, which this object keeps; null when there is none.
	const void* LoadResource(type_code type, int32 id, size_t* _size);
	const void* LoadResource(type_code type, const char* name, size_t* _size);
	// Every resource is read when the file is set: B_OK.
	status_t PreloadResourceType(type_code type = 0);
	// Writes the resources to the file if they changed. B_NOT_ALLOWED for a file opened
	// read-only that has changes.
	status_t Sync();
	// Adds every resource of `fromFile`'s container, replacing those of the same type and id.
	status_t MergeFrom(BFile* fromFile);
	// Writes every resource into `file`, which this object uses from then on.
	status_t WriteTo(BFile* file);

	// Adds a resource, or replaces the one with the same type and id. B_BAD_VALUE for null data
	// with a length, B_NO_INIT when no file is set.
	status_t AddResource(
		type_code type, int32 id, const void* data, size_t length, const char* name = nullptr);
	bool HasResource(type_code type, int32 id);
	bool HasResource(type_code type, const char* name);
	// The index-th resource of all, or of one type; the resource of a type with an id or a name;
	// the resource LoadResource() gave `byPointer` for. Any result pointer may be null.
	bool GetResourceInfo(
		int32 byIndex, type_code* _type, int32* _id, const char** _name, size_t* _length);
	bool GetResourceInfo(
		type_code byType, int32 andIndex, int32* _id, const char** _name, size_t* _length);
	bool GetResourceInfo(type_code byType, int32 andID, const char** _name, size_t* _length);
	bool GetResourceInfo(type_code byType, const char* andName, int32* _id, size_t* _length);
	bool GetResourceInfo(
		const void* byPointer, type_code* _type, int32* _id, size_t* _length, const char** _name);
	// B_OK, or B_BAD_VALUE when there is no such resource.
	status_t RemoveResource(const void* resource);
	status_t RemoveResource(type_code type, int32 id);
	// Writes `length` bytes at `offset` into the resource's data, growing it as needed.
	status_t WriteResource(type_code type, int32 id, const void* data, off_t offset, size_t length);
	// Reads `length` bytes at `offset` of the resource's data; past its end is B_BAD_VALUE.
	status_t ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length);
	// A copy of the resource's data made with malloc(), which the caller frees; null for none.
	void* FindResource(type_code type, int32 id, size_t* _length);
	void* FindResource(type_code type, const char* name, size_t* _length);

private:
	struct Resource {
		type_code type;
		int32 id;
		std::string name;
		bool named;
		std::vector<uint8> data;
	};

	status_t _Read(bool clobber);
	Resource* _Find(type_code type, int32 id);
	Resource* _Find(type_code type, const char* name);
	Resource* _FindData(const void* data);
	static bool _Info(const Resource* resource, type_code* _type, int32* _id, const char** _name,
		size_t* _length);
	static const void* _Load(const Resource* resource, size_t* _size);
	static void* _Copy(const Resource* resource, size_t* _length);

	BFile fFile;
	status_t fInitStatus;
	// Where the container starts: the end of the program bytes, 0 for a file of resources.
	off_t fContainerStart;
	bool fChanged;
	std::vector<Resource> fResources;
};
