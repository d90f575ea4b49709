// A message: a what code and named fields, each holding one or more items of one type.
#pragma once

#include <memory>

#include <AppDefs.h>
#include <FieldStore.h>
#include <GraphicsDefs.h>
#include <Messenger.h>
#include <Point.h>
#include <Rect.h>
#include <Size.h>
#include <String.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

class BDataIO;
class BHandler;
struct entry_ref;

namespace saffron {
struct MessageField;
class MessageFormat;
struct MessageOrigin;
class ReplyAccess;
} // namespace saffron

class _EXPORT BMessage {
public:
	uint32 what;

	BMessage();
	explicit BMessage(uint32 what);
	BMessage(const BMessage& other);
	BMessage& operator=(const BMessage& other);
	virtual ~BMessage();

	// Statistics and enumeration.
	status_t GetInfo(type_code typeRequested, int32 index, char** nameFound, type_code* typeFound,
		int32* countFound = nullptr) const;
	status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = nullptr) const;
	status_t GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const;
	// Fields whose type is `type`, or all fields for B_ANY_TYPE.
	int32 CountNames(type_code type) const;
	bool IsEmpty() const;
	void PrintToStream() const;

	status_t RemoveName(const char* name);
	status_t RemoveData(const char* name, int32 index = 0);
	status_t MakeEmpty();

	// The flattened layout; see the settings file format page (docs/settings.md). Messages
	// nested more than 32 levels deep do not flatten (B_BAD_VALUE).
	ssize_t FlattenedSize() const;
	// B_BAD_VALUE when the buffer is smaller than FlattenedSize().
	status_t Flatten(char* buffer, ssize_t size) const;
	// Writes the whole message at the stream's position with one write call; `size` gets the
	// bytes written. A short write gives B_IO_ERROR.
	status_t Flatten(BDataIO* stream, ssize_t* size = nullptr) const;
	// A failed Unflatten leaves the message as it was and answers B_BAD_DATA for bytes that hold
	// no flattened message, B_NO_MEMORY, or the stream's own error.
	// Reads a message whose header tells its size; the caller vouches that the buffer holds it.
	status_t Unflatten(const char* flatBuffer);
	// Reads a message from at most `size` bytes.
	status_t Unflatten(const char* flatBuffer, ssize_t size);
	// Reads exactly one message and leaves the stream just behind it.
	status_t Unflatten(BDataIO* stream);

	// Raw items. Adding under a name that holds another type fails with B_BAD_TYPE.
	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
		bool isFixedSize = true, int32 count = 1);
	status_t FindData(
		const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;
	status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
	status_t ReplaceData(
		const char* name, type_code type, int32 index, const void* data, ssize_t numBytes);
	status_t ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes);
	bool HasData(const char* name, type_code type, int32 index = 0) const;

	status_t AddInt8(const char* name, int8 value);
	status_t AddInt16(const char* name, int16 value);
	status_t AddInt32(const char* name, int32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddUInt32(const char* name, uint32 value);
	status_t AddBool(const char* name, bool value);
	status_t AddFloat(const char* name, float value);
	status_t AddDouble(const char* name, double value);
	status_t AddPoint(const char* name, BPoint value);
	status_t AddRect(const char* name, BRect value);
	status_t AddColor(const char* name, rgb_color value);
	status_t AddString(const char* name, const char* value);
	status_t AddString(const char* name, const BString& value);
	status_t AddMessage(const char* name, const BMessage* message);
	status_t AddPointer(const char* name, const void* pointer);

	status_t FindInt8(const char* name, int32 index, int8* value) const;
	status_t FindInt8(const char* name, int8* value) const;
	status_t FindInt16(const char* name, int32 index, int16* value) const;
	status_t FindInt16(const char* name, int16* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt64(const char* name, int32 index, int64* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindUInt32(const char* name, int32 index, uint32* value) const;
	status_t FindUInt32(const char* name, uint32* value) const;
	status_t FindBool(const char* name, int32 index, bool* value) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindFloat(const char* name, int32 index, float* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindDouble(const char* name, int32 index, double* value) const;
	status_t FindDouble(const char* name, double* value) const;
	status_t FindPoint(const char* name, int32 index, BPoint* value) const;
	status_t FindPoint(const char* name, BPoint* value) const;
	status_t FindRect(const char* name, int32 index, BRect* value) const;
	status_t FindRect(const char* name, BRect* value) const;
	status_t FindColor(const char* name, int32 index, rgb_color* value) const;
	status_t FindColor(const char* name, rgb_color* value) const;
	status_t FindString(const char* name, int32 index, const char** value) const;
	status_t FindString(const char* name, const char** value) const;
	status_t FindString(const char* name, int32 index, BString* value) const;
	status_t FindString(const char* name, BString* value) const;
	status_t FindMessage(const char* name, int32 index, BMessage* message) const;
	status_t FindMessage(const char* name, BMessage* message) const;
	status_t FindPointer(const char* name, int32 index, void** pointer) const;
	status_t FindPointer(const char* name, void** pointer) const;

	// Value-returning forms: the item, or zero (an empty rectangle, a null string) when absent.
	int8 FindInt8(const char* name, int32 index = 0) const;
	int16 FindInt16(const char* name, int32 index = 0) const;
	int32 FindInt32(const char* name, int32 index = 0) const;
	int64 FindInt64(const char* name, int32 index = 0) const;
	uint32 FindUInt32(const char* name, int32 index = 0) const;
	bool FindBool(const char* name, int32 index = 0) const;
	float FindFloat(const char* name, int32 index = 0) const;
	double FindDouble(const char* name, int32 index = 0) const;
	BPoint FindPoint(const char* name, int32 index = 0) const;
	BRect FindRect(const char* name, int32 index = 0) const;
	const char* FindString(const char* name, int32 index = 0) const;

	status_t ReplaceInt8(const char* name, int32 index, int8 value);
	status_t ReplaceInt8(const char* name, int8 value);
	status_t ReplaceInt16(const char* name, int32 index, int16 value);
	status_t ReplaceInt16(const char* name, int16 value);
	status_t ReplaceInt32(const char* name, int32 index, int32 value);
	status_t ReplaceInt32(const char* name, int32 value);
	status_t ReplaceInt64(const char* name, int32 index, int64 value);
	status_t ReplaceInt64(const char* name, int64 value);
	status_t ReplaceUInt32(const char* name, int32 index, uint32 value);
	status_t ReplaceUInt32(const char* name, uint32 value);
	status_t ReplaceBool(const char* name, int32 index, bool value);
	status_t ReplaceBool(const char* name, bool value);
	status_t ReplaceFloat(const char* name, int32 index, float value);
	status_t ReplaceFloat(const char* name, float value);
	status_t ReplaceDouble(const char* name, int32 index, double value);
	status_t ReplaceDouble(const char* name, double value);
	status_t ReplacePoint(const char* name, int32 index, BPoint value);
	status_t ReplacePoint(const char* name, BPoint value);
	status_t ReplaceRect(const char* name, int32 index, BRect value);
	status_t ReplaceRect(const char* name, BRect value);
	status_t ReplaceColor(const char* name, int32 index, rgb_color value);
	status_t ReplaceColor(const char* name, rgb_color value);
	status_t ReplaceString(const char* name, int32 index, const char* value);
	status_t ReplaceString(const char* name, const char* value);
	status_t ReplaceString(const char* name, int32 index, const BString& value);
	status_t ReplaceString(const char* name, const BString& value);
	status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
	status_t ReplaceMessage(const char* name, const BMessage* message);
	status_t ReplacePointer(const char* name, int32 index, const void* pointer);
	status_t ReplacePointer(const char* name, const void* pointer);

	bool HasInt8(const char* name, int32 index = 0) const;
	bool HasInt16(const char* name, int32 index = 0) const;
	bool HasInt32(const char* name, int32 index = 0) const;
	bool HasInt64(const char* name, int32 index = 0) const;
	bool HasUInt32(const char* name, int32 index = 0) const;
	bool HasBool(const char* name, int32 index = 0) const;
	bool HasFloat(const char* name, int32 index = 0) const;
	bool HasDouble(const char* name, int32 index = 0) const;
	bool HasPoint(const char* name, int32 index = 0) const;
	bool HasRect(const char* name, int32 index = 0) const;
	bool HasColor(const char* name, int32 index = 0) const;
	bool HasString(const char* name, int32 index = 0) const;
	bool HasMessage(const char* name, int32 index = 0) const;
	bool HasPointer(const char* name, int32 index = 0) const;

	// The unsigned and size items beside the others.
	status_t AddUInt8(const char* name, uint8 value);
	status_t FindUInt8(const char* name, int32 index, uint8* value) const;
	status_t FindUInt8(const char* name, uint8* value) const;
	status_t ReplaceUInt8(const char* name, int32 index, uint8 value);
	status_t ReplaceUInt8(const char* name, uint8 value);
	bool HasUInt8(const char* name, int32 index = 0) const;
	status_t AddUInt16(const char* name, uint16 value);
	status_t FindUInt16(const char* name, int32 index, uint16* value) const;
	status_t FindUInt16(const char* name, uint16* value) const;
	status_t ReplaceUInt16(const char* name, int32 index, uint16 value);
	status_t ReplaceUInt16(const char* name, uint16 value);
	bool HasUInt16(const char* name, int32 index = 0) const;
	status_t AddUInt64(const char* name, uint64 value);
	status_t FindUInt64(const char* name, int32 index, uint64* value) const;
	status_t FindUInt64(const char* name, uint64* value) const;
	status_t ReplaceUInt64(const char* name, int32 index, uint64 value);
	status_t ReplaceUInt64(const char* name, uint64 value);
	bool HasUInt64(const char* name, int32 index = 0) const;
	status_t AddSize(const char* name, BSize value);
	status_t FindSize(const char* name, int32 index, BSize* value) const;
	status_t FindSize(const char* name, BSize* value) const;
	status_t ReplaceSize(const char* name, int32 index, BSize value);
	status_t ReplaceSize(const char* name, BSize value);
	bool HasSize(const char* name, int32 index = 0) const;

	// Reading with a default (MessageAccessors.cpp): the item, or `defaultValue` when the field
	// has no item of that type at `index`.
	bool GetBool(const char* name, bool defaultValue = false) const;
	bool GetBool(const char* name, int32 index, bool defaultValue) const;
	int8 GetInt8(const char* name, int8 defaultValue) const;
	int8 GetInt8(const char* name, int32 index, int8 defaultValue) const;
	uint8 GetUInt8(const char* name, uint8 defaultValue) const;
	uint8 GetUInt8(const char* name, int32 index, uint8 defaultValue) const;
	int16 GetInt16(const char* name, int16 defaultValue) const;
	int16 GetInt16(const char* name, int32 index, int16 defaultValue) const;
	uint16 GetUInt16(const char* name, uint16 defaultValue) const;
	uint16 GetUInt16(const char* name, int32 index, uint16 defaultValue) const;
	int32 GetInt32(const char* name, int32 defaultValue) const;
	int32 GetInt32(const char* name, int32 index, int32 defaultValue) const;
	uint32 GetUInt32(const char* name, uint32 defaultValue) const;
	uint32 GetUInt32(const char* name, int32 index, uint32 defaultValue) const;
	int64 GetInt64(const char* name, int64 defaultValue) const;
	int64 GetInt64(const char* name, int32 index, int64 defaultValue) const;
	uint64 GetUInt64(const char* name, uint64 defaultValue) const;
	uint64 GetUInt64(const char* name, int32 index, uint64 defaultValue) const;
	float GetFloat(const char* name, float defaultValue) const;
	float GetFloat(const char* name, int32 index, float defaultValue) const;
	double GetDouble(const char* name, double defaultValue) const;
	double GetDouble(const char* name, int32 index, double defaultValue) const;
	const void* GetPointer(const char* name, const void* defaultValue = nullptr) const;
	const void* GetPointer(const char* name, int32 index, const void* defaultValue) const;
	const char* GetString(const char* name, const char* defaultValue = nullptr) const;
	const char* GetString(const char* name, int32 index, const char* defaultValue) const;
	BPoint GetPoint(const char* name, const BPoint& defaultValue = BPoint()) const;
	BPoint GetPoint(const char* name, int32 index, const BPoint& defaultValue) const;
	BRect GetRect(const char* name, const BRect& defaultValue = BRect()) const;
	BRect GetRect(const char* name, int32 index, const BRect& defaultValue) const;
	BSize GetSize(const char* name, const BSize& defaultValue = BSize()) const;
	BSize GetSize(const char* name, int32 index, const BSize& defaultValue) const;
	rgb_color GetColor(const char* name, const rgb_color& defaultValue) const;
	rgb_color GetColor(const char* name, int32 index, const rgb_color& defaultValue) const;

	// Setting one value: the field's first item replaced when it holds the type, else the item
	// added (B_BAD_TYPE when the field holds another type).
	status_t SetBool(const char* name, bool value);
	status_t SetInt8(const char* name, int8 value);
	status_t SetUInt8(const char* name, uint8 value);
	status_t SetInt16(const char* name, int16 value);
	status_t SetUInt16(const char* name, uint16 value);
	status_t SetInt32(const char* name, int32 value);
	status_t SetUInt32(const char* name, uint32 value);
	status_t SetInt64(const char* name, int64 value);
	status_t SetUInt64(const char* name, uint64 value);
	status_t SetFloat(const char* name, float value);
	status_t SetDouble(const char* name, double value);
	status_t SetPointer(const char* name, const void* value);
	status_t SetString(const char* name, const char* value);
	status_t SetString(const char* name, const BString& value);
	status_t SetPoint(const char* name, const BPoint& value);
	status_t SetRect(const char* name, const BRect& value);
	status_t SetSize(const char* name, const BSize& value);
	status_t SetColor(const char* name, const rgb_color& value);
	status_t SetData(const char* name, type_code type, const void* data, ssize_t numBytes,
		bool fixedSize = true, int32 count = 1);

	// Drag and drop (MessageDrop.cpp). A message dropped on a view carries where it was dropped
	// (screen coordinates) and where the pointer was inside what was dragged, in the fields
	// "_drop_point_" and "_drop_offset_".
	bool WasDropped() const;
	// The drop point, and in `offset` (when not null) the pointer's offset in what was dragged;
	// (0, 0) for a message that was not dropped.
	BPoint DropPoint(BPoint* offset = nullptr) const;

	// Replies (MessageReply.cpp). A message delivered by a looper can be answered once: to the
	// thread waiting in a synchronous SendMessage, else to the handler or messenger it was sent
	// with, else to the application. B_BAD_REPLY for a message that was never delivered;
	// B_DUPLICATE_REPLY for a second answer to a waiting sender. `replyTo` is where the reply's
	// own answer goes. The reply is copied; the caller keeps it.
	status_t SendReply(
		BMessage* reply, BHandler* replyTo = nullptr, bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t SendReply(uint32 command, BHandler* replyTo = nullptr);
	// Answers and waits for the answer to the answer, which goes into `replyToReply`.
	status_t SendReply(uint32 command, BMessage* replyToReply);
	status_t SendReply(BMessage* reply, BMessage* replyToReply,
		bigtime_t sendTimeout = B_INFINITE_TIMEOUT, bigtime_t replyTimeout = B_INFINITE_TIMEOUT);
	// The sender waits for a reply that has not been given yet.
	bool IsSourceWaiting() const;
	// Every sender is in this process: always false.
	bool IsSourceRemote() const;
	// Where a reply goes when it is not awaited: the reply handler, else the application; an
	// invalid messenger when a synchronous sender waits or the message was never delivered.
	BMessenger ReturnAddress() const;
	bool WasDelivered() const;
	bool IsReply() const;
	// For a reply, the message it answers; else null.
	const BMessage* Previous() const;

	// Entry references (B_REF_TYPE: the device as int32, the directory as int64, then the name
	// and its terminator) and messengers (B_MESSENGER_TYPE) (MessageTypes.cpp).
	status_t AddRef(const char* name, const entry_ref* ref);
	status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
	status_t FindRef(const char* name, entry_ref* ref) const;
	status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);
	status_t ReplaceRef(const char* name, const entry_ref* ref);
	bool HasRef(const char* name, int32 index = 0) const;
	status_t AddMessenger(const char* name, BMessenger messenger);
	status_t FindMessenger(const char* name, int32 index, BMessenger* messenger) const;
	status_t FindMessenger(const char* name, BMessenger* messenger) const;
	status_t ReplaceMessenger(const char* name, int32 index, BMessenger messenger);
	status_t ReplaceMessenger(const char* name, BMessenger messenger);
	bool HasMessenger(const char* name, int32 index = 0) const;

	// Messages come from one allocator, which serves subclasses too.
	static void* operator new(size_t size);
	static void operator delete(void* pointer, size_t size);

private:
	friend class saffron::MessageFormat;
	friend class saffron::ReplyAccess;

	saffron::MessageField* _FindField(const char* name);
	const saffron::MessageField* _FindField(const char* name) const;
	// `length` and `hash` are the name's, as saffron::NameHash gives them.
	const saffron::MessageField* _FindField(const char* name, size_t length, uint32 hash) const;
	status_t _FindItem(
		const char* name, type_code type, int32 index, const saffron::MessageField** field) const;
	status_t _AddFixed(const char* name, type_code type, const void* data, size_t size);
	status_t _FindFixed(
		const char* name, type_code type, int32 index, void* out, size_t size) const;
	status_t _ReplaceFixed(
		const char* name, type_code type, int32 index, const void* data, size_t size);

	saffron::FieldStore fFields;

	// Reply state (MessageReply.cpp); neither is copied with the message.
	std::shared_ptr<saffron::MessageOrigin> fOrigin;
	bool fDelivered = false;
};
