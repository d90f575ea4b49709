// Ports: bounded queues of coded messages between the threads of this process.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "KernelPrivate.h"
#include "OS.h"

namespace saffron {

namespace {

// Keeps the process's message ports in one table and passes coded byte messages through them. Each
// public call looks its id up in the PortTable, takes a shared reference, and then works under
// that port's own mutex, so a slow or waiting call on one port does not hold the table's lock.
// Readers and writers wait on the port's single condition variable, and each change to the queue
// or to the closed and deleted flags wakes them all to check again.
constexpr uint32 kMaxPorts = 4096;

struct Port {
	struct Message {
		int32 code;
		std::vector<char> bytes;
	};

	std::mutex mutex;
	// Shared by writers waiting for room and readers waiting for a message, hence notify_all:
	// waking a single thread could pick one that cannot proceed.
	std::condition_variable changed;
	std::string name;
	int32 capacity = 0;
	std::deque<Message> queue;
	// Messages ever written; reading does not lower it. After three writes and one read the queue
	// holds 2 and this is 3.
	int32 totalCount = 0;
	bool closed = false;
	bool deleted = false;

	// Waits for a message to read; B_BAD_PORT_ID once deleted, or closed and read empty.
	status_t WaitForMessage(std::unique_lock<std::mutex>& guard, const Deadline& deadline)
	{
		const status_t status =
			deadline.Wait(changed, guard, [&] { return deleted || closed || !queue.empty(); });
		if (status != B_OK)
			return status;
		// The wait also ends on closing, so an empty queue here means nothing more will come. A
		// port closed with two messages left still serves two reads, and the third fails.
		return deleted || queue.empty() ? static_cast<status_t>(B_BAD_PORT_ID) : B_OK;
	}
};

class PortTable {
public:
	static PortTable& Default()
	{
		// Never freed, so the table stays usable by threads still running while the process's
		// static objects are destroyed.
		static PortTable* sTable = new PortTable;
		return *sTable;
	}

	port_id Add(std::shared_ptr<Port> port)
	{
		std::scoped_lock guard(fMutex);
		if (fPorts.size() >= kMaxPorts)
			return B_NO_MORE_PORTS;
		do {
			// Ids run from 1 to INT32_MAX and then start again at 1, skipping those still in use.
			// The limit checked above guarantees a free one, so the loop ends.
			fNextId = fNextId == INT32_MAX ? 1 : fNextId + 1;
		} while (fPorts.count(fNextId) != 0);
		fPorts.emplace(fNextId, std::move(port));
		return fNextId;
	}

	std::shared_ptr<Port> Find(port_id id)
	{
		std::scoped_lock guard(fMutex);
		auto found = fPorts.find(id);
		return found != fPorts.end() ? found->second : nullptr;
	}

	// Reads names under the table's lock alone, which works because a name is set before Add and
	// not changed afterwards. When several ports share a name, which one is found is unspecified.
	port_id FindByName(const char* name)
	{
		std::scoped_lock guard(fMutex);
		for (const auto& [id, port] : fPorts) {
			if (port->name == name)
				return id;
		}
		return B_NAME_NOT_FOUND;
	}

	// Removes the port from the table but hands its reference on, so only one of two competing
	// deleters gets it.
	std::shared_ptr<Port> Take(port_id id)
	{
		std::scoped_lock guard(fMutex);
		auto found = fPorts.find(id);
		if (found == fPorts.end())
			return nullptr;
		std::shared_ptr<Port> port = std::move(found->second);
		fPorts.erase(found);
		return port;
	}

	uint32 Count()
	{
		std::scoped_lock guard(fMutex);
		return static_cast<uint32>(fPorts.size());
	}

private:
	PortTable() = default;

	std::mutex fMutex;
	std::unordered_map<port_id, std::shared_ptr<Port>> fPorts;
	port_id fNextId = 0;
};

} // namespace

uint32 CountPorts()
{
	return PortTable::Default().Count();
}

uint32 MaxPorts()
{
	return kMaxPorts;
}

} // namespace saffron

using saffron::Port;
using saffron::PortTable;

port_id create_port(int32 capacity, const char* name)
{
	if (capacity < 1 || capacity > B_MAX_PORT_COUNT)
		return B_BAD_VALUE;
	auto port = std::make_shared<Port>();
	port->capacity = capacity;
	port->name = name != nullptr ? name : "unnamed port";
	return PortTable::Default().Add(std::move(port));
}

port_id find_port(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	return PortTable::Default().FindByName(name);
}

status_t write_port(port_id port, int32 code, const void* buffer, size_t bufferSize)
{
	return write_port_etc(port, code, buffer, bufferSize, 0, 0);
}

status_t write_port_etc(
	port_id id, int32 code, const void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout)
{
	if (buffer == nullptr && bufferSize > 0)
		return B_BAD_VALUE;
	// The shared reference keeps the port alive through the wait, even if delete_port drops it
	// from the table meanwhile.
	std::shared_ptr<Port> port = PortTable::Default().Find(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	const saffron::Deadline deadline = saffron::Deadline::From(flags, timeout);
	std::unique_lock guard(port->mutex);
	const status_t status = deadline.Wait(port->changed, guard, [&] {
		return port->deleted || port->closed ||
			static_cast<int32>(port->queue.size()) < port->capacity;
	});
	if (status != B_OK)
		return status;
	// Closing or deleting also ends the wait, so a writer blocked on a full port must not queue
	// its message then.
	if (port->deleted || port->closed)
		return B_BAD_PORT_ID;
	const char* bytes = static_cast<const char*>(buffer);
	port->queue.push_back({code, std::vector<char>(bytes, bytes + bufferSize)});
	port->totalCount++;
	port->changed.notify_all();
	return B_OK;
}

ssize_t read_port(port_id port, int32* code, void* buffer, size_t bufferSize)
{
	return read_port_etc(port, code, buffer, bufferSize, 0, 0);
}

ssize_t read_port_etc(
	port_id id, int32* code, void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout)
{
	if (code == nullptr || (buffer == nullptr && bufferSize > 0))
		return B_BAD_VALUE;
	std::shared_ptr<Port> port = PortTable::Default().Find(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	std::unique_lock guard(port->mutex);
	const status_t status = port->WaitForMessage(guard, saffron::Deadline::From(flags, timeout));
	if (status != B_OK)
		return status;
	// Taken out whole before copying, so the bytes beyond `bufferSize` are lost: a 10-byte message
	// read into 4 bytes returns 4 and drops 6.
	Port::Message message = std::move(port->queue.front());
	port->queue.pop_front();
	port->changed.notify_all();
	// The message now belongs to this call alone, so the copy needs no lock.
	guard.unlock();
	*code = message.code;
	const size_t size = std::min(bufferSize, message.bytes.size());
	if (size > 0)
		memcpy(buffer, message.bytes.data(), size);
	return static_cast<ssize_t>(size);
}

ssize_t port_buffer_size(port_id port)
{
	return port_buffer_size_etc(port, 0, 0);
}

ssize_t port_buffer_size_etc(port_id id, uint32 flags, bigtime_t timeout)
{
	std::shared_ptr<Port> port = PortTable::Default().Find(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	std::unique_lock guard(port->mutex);
	const status_t status = port->WaitForMessage(guard, saffron::Deadline::From(flags, timeout));
	if (status != B_OK)
		return status;
	// The message stays queued, so with several readers another may take it before the caller
	// reads it.
	return static_cast<ssize_t>(port->queue.front().bytes.size());
}

ssize_t port_count(port_id id)
{
	std::shared_ptr<Port> port = PortTable::Default().Find(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	std::scoped_lock guard(port->mutex);
	return static_cast<ssize_t>(port->queue.size());
}

status_t close_port(port_id id)
{
	std::shared_ptr<Port> port = PortTable::Default().Find(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	std::scoped_lock guard(port->mutex);
	if (port->closed)
		return B_BAD_PORT_ID;
	// The port stays in the table with its queue, and counts towards kMaxPorts until delete_port.
	port->closed = true;
	port->changed.notify_all();
	return B_OK;
}

status_t delete_port(port_id id)
{
	std::shared_ptr<Port> port = PortTable::Default().Take(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	// Declared after `port`, so the mutex is unlocked before the reference, perhaps the last, is
	// dropped.
	std::scoped_lock guard(port->mutex);
	// Threads that found the port before it left the table learn of its deletion through this
	// flag.
	port->deleted = true;
	port->queue.clear();
	port->changed.notify_all();
	return B_OK;
}

status_t get_port_info(port_id id, port_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::shared_ptr<Port> port = PortTable::Default().Find(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	std::scoped_lock guard(port->mutex);
	*info = port_info{};
	info->port = id;
	info->team = getpid();
	saffron::CopyKernelName(info->name, port->name.c_str());
	info->capacity = port->capacity;
	info->queue_count = static_cast<int32>(port->queue.size());
	info->total_count = port->totalCount;
	return B_OK;
}
