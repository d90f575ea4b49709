// Ports: messages in order, a full port holding writers back, timeouts, closing and deleting.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <OS.h>

namespace {

TEST(Port, MessagesComeOutInOrderWithTheirCodes)
{
	// The port is created with room for four messages, so neither write below has to wait for a
	// reader.
	const port_id port = create_port(4, "ordered");
	ASSERT_GE(port, 0);
	EXPECT_EQ(find_port("ordered"), port);
	ASSERT_EQ(write_port(port, 1, "one", 4), B_OK);
	ASSERT_EQ(write_port(port, 2, "three", 6), B_OK);
	EXPECT_EQ(port_count(port), 2);
	// The size is that of the oldest message alone: 4 for "one" with its closing zero, not the 10
	// bytes that both messages hold.
	EXPECT_EQ(port_buffer_size(port), 4);
	int32 code = 0;
	char buffer[8] = {};
	EXPECT_EQ(read_port(port, &code, buffer, sizeof(buffer)), 4);
	EXPECT_EQ(code, 1);
	EXPECT_STREQ(buffer, "one");
	// A smaller buffer gets the message's beginning.
	EXPECT_EQ(read_port(port, &code, buffer, 2), 2);
	EXPECT_EQ(code, 2);
	EXPECT_EQ(std::string(buffer, 2), "th");
	port_info info;
	ASSERT_EQ(get_port_info(port, &info), B_OK);
	EXPECT_EQ(info.capacity, 4);
	// The shortened read took the whole message, so the queue is empty and the rest of "three" is
	// gone. total_count still counts both messages.
	EXPECT_EQ(info.queue_count, 0);
	EXPECT_EQ(info.total_count, 2);
	EXPECT_STREQ(info.name, "ordered");
	EXPECT_EQ(delete_port(port), B_OK);
	EXPECT_EQ(write_port(port, 1, nullptr, 0), B_BAD_PORT_ID);
	EXPECT_EQ(find_port("ordered"), B_NAME_NOT_FOUND);
}

TEST(Port, BadCapacitiesAreRefused)
{
	EXPECT_EQ(create_port(0, "empty"), B_BAD_VALUE);
	EXPECT_EQ(create_port(B_MAX_PORT_COUNT + 1, "huge"), B_BAD_VALUE);
}

TEST(Port, TimeoutsOnAnEmptyAndAFullPort)
{
	const port_id port = create_port(1, "timeouts");
	int32 code;
	char byte;
	// A relative timeout of 0 only tries, and its failure is B_WOULD_BLOCK. Once a real wait has
	// run out, the answer is B_TIMED_OUT.
	EXPECT_EQ(read_port_etc(port, &code, &byte, 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	const bigtime_t start = system_time();
	EXPECT_EQ(read_port_etc(port, &code, &byte, 1, B_RELATIVE_TIMEOUT, 20000), B_TIMED_OUT);
	EXPECT_GE(system_time() - start, 20000);
	// With a capacity of 1 this message fills the port, so both writes below find no room.
	ASSERT_EQ(write_port(port, 5, "x", 1), B_OK);
	EXPECT_EQ(write_port_etc(port, 6, "y", 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	EXPECT_EQ(
		write_port_etc(port, 6, "y", 1, B_ABSOLUTE_TIMEOUT, system_time() + 20000), B_TIMED_OUT);
	// The two failed writes left nothing in the queue.
	EXPECT_EQ(port_count(port), 1);
	delete_port(port);
}

TEST(Port, AFullPortMakesTheWriterWaitForAReader)
{
	const port_id port = create_port(1, "full");
	ASSERT_EQ(write_port(port, 1, "a", 1), B_OK);
	std::atomic<bool> written{false};
	// While "a" fills the port this write can't finish, and the second read below waits until "b"
	// is there. The codes therefore come as 1, then 2, whichever thread runs first.
	std::thread writer([&] {
		EXPECT_EQ(write_port(port, 2, "b", 1), B_OK);
		written = true;
	});
	int32 code = 0;
	char byte = 0;
	EXPECT_EQ(read_port(port, &code, &byte, 1), 1);
	EXPECT_EQ(code, 1);
	EXPECT_EQ(read_port(port, &code, &byte, 1), 1);
	EXPECT_EQ(code, 2);
	EXPECT_EQ(byte, 'b');
	// The second read may return before the writer has set the flag, so the flag is checked after
	// the join.
	writer.join();
	EXPECT_TRUE(written.load());
	delete_port(port);
}

TEST(Port, AClosedPortIsReadEmptyThenRefuses)
{
	const port_id port = create_port(3, "closed");
	ASSERT_EQ(write_port(port, 1, "a", 1), B_OK);
	ASSERT_EQ(close_port(port), B_OK);
	// Closing stops writers at once, but the queued message can still be read. After that a read
	// is refused instead of waiting for a message that can't come.
	EXPECT_EQ(write_port(port, 2, "b", 1), B_BAD_PORT_ID);
	int32 code = 0;
	char byte = 0;
	EXPECT_EQ(read_port(port, &code, &byte, 1), 1);
	EXPECT_EQ(read_port(port, &code, &byte, 1), B_BAD_PORT_ID);
	EXPECT_EQ(delete_port(port), B_OK);
}

TEST(Port, DeletingWakesAWaitingReader)
{
	const port_id port = create_port(1, "deleted");
	std::atomic<ssize_t> result{0};
	std::atomic<bool> started{false};
	std::thread reader([&] {
		started = true;
		int32 code;
		char byte;
		result = read_port(port, &code, &byte, 1);
	});
	// The flag is set just before the read, so the port may be deleted before or after the reader
	// sleeps. Both orders must give B_BAD_PORT_ID.
	while (!started.load())
		std::this_thread::yield();
	ASSERT_EQ(delete_port(port), B_OK);
	reader.join();
	EXPECT_EQ(result.load(), B_BAD_PORT_ID);
}

} // namespace
