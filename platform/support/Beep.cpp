// The system beep: the display's bell, or the terminal's.
#include "Beep.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "BeepPrivate.h"

namespace {

// Null until SetBell lends a bell; atomic so that a beep on another thread reads either null or
// the whole pointer.
std::atomic<saffron::BellFunction> sBell{nullptr};

bool RingTerminal(int descriptor)
{
	ssize_t written;
	do {
		// A signal can interrupt the write before the byte goes out, so EINTR means try again, not
		// failure.
		written = write(descriptor, "\a", 1);
	} while (written < 0 && errno == EINTR);
	return written == 1;
}

} // namespace

namespace saffron {

void SetBell(BellFunction bell)
{
	sBell.store(bell);
}

} // namespace saffron

status_t beep()
{
	const saffron::BellFunction bell = sBell.load();
	// A bell that returns an error does not end the call: the terminals below are tried next.
	if (bell != nullptr && bell() == B_OK)
		return B_OK;
	if (isatty(STDERR_FILENO) && RingTerminal(STDERR_FILENO))
		return B_OK;
	// O_NOCTTY keeps this open from making the terminal the program's controlling one.
	const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
	if (terminal < 0)
		return B_ERROR;
	const bool rung = RingTerminal(terminal);
	close(terminal);
	return rung ? B_OK : B_ERROR;
}

status_t system_beep(const char* eventName)
{
	if (eventName == nullptr || *eventName == '\0')
		return B_BAD_VALUE;
	return beep();
}

status_t add_system_beep_event(const char* eventName, uint32 flags)
{
	if (eventName == nullptr || *eventName == '\0')
		return B_BAD_VALUE;
	return B_OK;
}
