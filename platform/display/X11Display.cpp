// The X11 display's front: the queue of work for the display thread and its loop.
#include "X11Display.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <Application.h>
#include <String.h>

#include "X11Session.h"
#include "app/ClipboardStore.h"
#include "app/LooperRoster.h"
#include "render/Surface.h"

namespace saffron::display {

namespace {

// The windows' WM_CLASS class: the last part of the application's signature
// ("application/x-vnd.example-hello" gives "example-hello"), "Saffron" without one.
BString ClassName()
{
	// There may be no application object yet, and its signature may be empty; both give the
	// default name.
	const char* signature = be_app != nullptr ? be_app->Signature() : nullptr;
	if (signature == nullptr || *signature == '\0')
		return "Saffron";
	const char* last = signature;
	for (const char* at = signature; *at != '\0'; at++) {
		// A separator at the very end starts no new part, so the result is never empty:
		// "application/x-vnd.demo." gives "demo.". A signature without separators is returned
		// whole.
		if ((*at == '.' || *at == '/') && at[1] != '\0')
			last = at + 1;
	}
	return last;
}

} // namespace

// The eventfd wakes the display thread out of poll. It does not block, so neither draining it nor
// signalling it can stall a thread. Open checks whether it could be made.
X11Display::X11Display() :
	fStopping(false),
	fWakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

// Stops accepting work, then lets the thread run what is already queued before joining it. The
// descriptor is closed only after the join, because the thread polls it until it ends.
X11Display::~X11Display()
{
	{
		std::scoped_lock guard(fLock);
		fStopping = true;
	}
	_Wake();
	if (fThread.joinable())
		fThread.join();
	if (fWakeFd >= 0)
		close(fWakeFd);
}

// Starts the display thread and waits until it has connected or failed. `name` and the local
// promise are used by that thread only up to its report, so waiting here keeps both alive long
// enough. On failure the unique_ptr destroys the display, which joins the thread.
std::unique_ptr<X11Display> X11Display::Open(const char* name, X11Failure* _failure)
{
	*_failure = X11Failure::kCannotOpen;
	std::unique_ptr<X11Display> display(new X11Display);
	if (display->fWakeFd < 0)
		return nullptr;
	std::promise<X11Failure> opened;
	std::future<X11Failure> result = opened.get_future();
	display->fThread = std::thread(&X11Display::_Run, display.get(), name,
		[&opened](X11Failure failure) { opened.set_value(failure); });
	*_failure = result.get();
	if (*_failure != X11Failure::kNone)
		return nullptr;
	return display;
}

const char* X11Display::DefaultName()
{
	const char* name = getenv("DISPLAY");
	return name != nullptr ? name : "";
}

// The body of the display thread. The session is opened, used and destroyed here, so the
// connection stays with one thread for its whole life.
void X11Display::_Run(const char* name, std::function<void(X11Failure)> opened)
{
	// Writing to a connection the server has closed must fail here rather than raise SIGPIPE,
	// so that the I/O error handler can say what happened. Only this thread writes to it.
	sigset_t pipe;
	sigemptyset(&pipe);
	sigaddset(&pipe, SIGPIPE);
	// The mask applies to this thread only; a failed write then returns EPIPE to its caller.
	pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

	X11Failure failure = X11Failure::kNone;
	std::unique_ptr<X11Session> session = X11Session::Open(name, &failure);
	if (session != nullptr)
		fFrame = session->Frame();
	// fFrame must be set before this report: Open's wait on the future is what makes it visible to
	// other threads, and Frame() reads it without a lock.
	opened(failure);
	if (session != nullptr)
		_Serve(*session);
}

void X11Display::_Serve(X11Session& session)
{
	for (;;) {
		// Events may already sit in Xlib's queue, read from the socket during earlier work, where
		// poll would not see them. They are handled before each sleep.
		session.HandleEvents();
		pollfd fds[2] = {{session.Connection(), POLLIN, 0}, {fWakeFd, POLLIN, 0}};
		if (poll(fds, 2, -1) < 0 && errno != EINTR)
			continue;
		// The wake is drained before the queue is taken. A request added after the swap signals
		// again and ends the next poll at once; draining afterwards could swallow that signal and
		// leave the request waiting.
		if ((fds[1].revents & POLLIN) != 0) {
			uint64_t count;
			const ssize_t got = read(fWakeFd, &count, sizeof(count));
			static_cast<void>(got);
		}
		std::deque<Request> requests;
		bool stopping;
		{
			std::scoped_lock guard(fLock);
			// Taking the whole queue in one swap keeps the lock short and lets the work run
			// outside it, so callers can go on queueing. fStopping is read under the same lock:
			// once it is seen set, _Queue adds nothing more and this batch is the last.
			requests.swap(fRequests);
			stopping = fStopping;
		}
		int64 counted = 0;
		for (Request& request : requests) {
			request.work(session);
			if (request.counted)
				counted++;
		}
		// Posted work counts as finished only after the whole batch has run and the session has
		// synced, so whoever watches the roster does not see it idle too early.
		if (counted > 0) {
			session.Sync();
			LooperRoster::Default().EndWork(counted);
		}
		// Checked after the batch, so that requests accepted before the stop still run.
		if (stopping)
			return;
	}
}

void X11Display::_Wake()
{
	const uint64_t one = 1;
	// The result does not matter: wakes add up in one counter, and if the counter were full it
	// would already be readable.
	const ssize_t written = write(fWakeFd, &one, sizeof(one));
	static_cast<void>(written);
}

void X11Display::_Queue(Request request)
{
	bool queued = false;
	{
		std::scoped_lock guard(fLock);
		if (!fStopping) {
			// Counted before the request can be seen in the queue; otherwise the display thread
			// could end the work before it had begun.
			if (request.counted)
				LooperRoster::Default().BeginWork();
			fRequests.push_back(std::move(request));
			queued = true;
		}
	}
	// A request refused because the thread is ending is dropped here, outside the lock.
	if (queued)
		_Wake();
}

// Queues work without waiting for it. The caller may be gone by the time it runs, so it must hold
// copies, not references or borrowed pointers.
void X11Display::_Post(Work work)
{
	_Queue(Request{std::move(work), true});
}

// Runs work on the display thread and waits for it, so the work may refer to the caller's locals.
// Requests run in order, so it sees the effect of what the same thread posted before. It must not
// be used on the display thread, which would wait for itself. It is not counted in the roster.
void X11Display::_Call(Work work)
{
	auto done = std::make_shared<std::promise<void>>();
	std::future<void> answered = done->get_future();
	_Queue(Request{[work = std::move(work), done](X11Session& session) {
					   work(session);
					   done->set_value();
				   },
		false});
	try {
		answered.get();
	} catch (const std::future_error&) {
		// Dropped unrun: the display thread has ended.
	}
}

BRect X11Display::Frame()
{
	return fFrame;
}

color_space X11Display::ColorSpace()
{
	return B_RGB32;
}

HostId X11Display::CreateHost(const HostSpec& description)
{
	HostSpec copy = description;
	const BString title(description.title != nullptr ? description.title : "");
	// The title travels beside the description as a string that is never null, so the copy carries
	// no pointer to the caller's text.
	copy.title = nullptr;
	const BString className = ClassName();
	HostId id = 0;
	_Call([&](X11Session& session) {
		id = session.CreateHost(copy, title.String(), className.String());
	});
	return id;
}

void X11Display::DestroyHost(HostId host)
{
	_Post([host](X11Session& session) { session.DestroyHost(host); });
}

void X11Display::SetHostFrame(HostId host, BRect frame)
{
	_Post([host, frame](X11Session& session) { session.SetHostFrame(host, frame); });
}

void X11Display::SetHostTitle(HostId host, const char* title)
{
	// The text is copied now because the caller's pointer need not outlive this call; null becomes
	// an empty title.
	_Post([host, text = BString(title != nullptr ? title : "")](
			  X11Session& session) { session.SetHostTitle(host, text.String()); });
}

void X11Display::SetHostLook(HostId host, window_look look, window_feel feel, uint32 flags)
{
	_Post([=](X11Session& session) { session.SetHostLook(host, look, feel, flags); });
}

void X11Display::SetDragImage(const render::Surface* image, BPoint offset)
{
	const bool shown = image != nullptr && image->IsValid();
	// The pixels are copied on the calling thread, while the image is still there. A null or
	// invalid image is sent as 0 by 0 without pixels.
	_Post([width = shown ? image->Width() : 0, height = shown ? image->Height() : 0,
			  pixels = shown ? ArgbPixels(*image) : std::vector<uint32>(), offset](
			  X11Session& session) { session.SetDragImage(width, height, pixels, offset); });
}

void X11Display::SetHostCursor(HostId host, const PointerShape& shape)
{
	_Post([host, shape](X11Session& session) { session.SetHostCursor(host, shape); });
}

void X11Display::SetCursorHidden(bool hidden)
{
	_Post([hidden](X11Session& session) { session.SetCursorHidden(hidden); });
}

bool X11Display::GetShownCursor(PointerShape* shape)
{
	bool shown = false;
	_Call([&](X11Session& session) { shown = session.GetShownCursor(shape); });
	return shown;
}

int32 X11Display::CountWorkspaces()
{
	int32 count = 1;
	_Call([&](X11Session& session) { count = session.Workspaces().Count(); });
	return count;
}

int32 X11Display::CurrentWorkspace()
{
	int32 current = 0;
	_Call([&](X11Session& session) { current = session.Workspaces().Current(); });
	return current;
}

void X11Display::SetWorkspaceCount(int32 count)
{
	// A count asked for after this by the same thread is queued behind the change.
	_Post([count](X11Session& session) { session.Workspaces().SetCount(count); });
}

void X11Display::ActivateWorkspace(int32 workspace)
{
	_Post([workspace](X11Session& session) { session.Workspaces().Activate(workspace); });
}

void X11Display::SetHostWorkspaces(HostId host, uint32 workspaces)
{
	_Post([=](X11Session& session) { session.SetHostWorkspaces(host, workspaces); });
}

void X11Display::ShowHost(HostId host)
{
	_Post([host](X11Session& session) { session.ShowHost(host); });
}

void X11Display::SetHostSizeLimits(
	HostId host, float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	_Post([=](X11Session& session) {
		session.SetHostSizeLimits(host, minWidth, maxWidth, minHeight, maxHeight);
	});
}

void X11Display::MinimizeHost(HostId host, bool minimize)
{
	_Post([host, minimize](X11Session& session) { session.MinimizeHost(host, minimize); });
}

void X11Display::HideHost(HostId host)
{
	_Post([host](X11Session& session) { session.HideHost(host); });
}

void X11Display::RaiseHost(HostId host)
{
	_Post([host](X11Session& session) { session.RaiseHost(host); });
}

void X11Display::Present(
	HostId host, const render::Surface& backing, const std::vector<render::IntRect>& dirty)
{
	// The rows below are copied as four bytes a pixel, so backings in other formats are not
	// presented.
	if (!backing.IsValid() || backing.ColorSpace() != B_RGB32)
		return;
	// The backing store is the window's, read only under its lock: what goes to the display
	// thread is a copy of the dirty areas.
	std::vector<PresentedArea> areas;
	areas.reserve(dirty.size());
	for (const render::IntRect& rect : dirty) {
		// Clipped so that no row or column outside the backing is read; an area wholly outside is
		// skipped.
		const render::IntRect area = rect & backing.Bounds();
		if (!area.IsValid())
			continue;
		PresentedArea copy{
			area, std::vector<uint32>(static_cast<size_t>(area.PixelWidth()) * area.PixelHeight())};
		// The edges are inclusive. An area from (10, 5) to (19, 8) gives 4 rows of 10 pixels; row
		// 6 is read from byte 40 of the backing's row and lands at pixel 10 of the copy.
		for (int32 y = area.top; y <= area.bottom; y++) {
			memcpy(copy.pixels.data() + static_cast<size_t>(y - area.top) * area.PixelWidth(),
				backing.Row(y) + static_cast<size_t>(area.left) * 4,
				static_cast<size_t>(area.PixelWidth()) * 4);
		}
		areas.push_back(std::move(copy));
	}
	if (areas.empty())
		return;
	// The full size goes along with the areas, since they alone do not tell how large the window's
	// picture is.
	_Post([host, width = backing.Width(), height = backing.Height(), areas = std::move(areas)](
			  X11Session& session) { session.Present(host, width, height, areas); });
}

status_t X11Display::ReadScreen(render::Surface& target, const render::IntRect& area)
{
	if (!area.IsValid() || !target.IsValid())
		return B_BAD_VALUE;
	status_t status = B_ERROR;
	render::IntRect visible;
	std::vector<uint32> pixels;
	_Call([&](X11Session& session) { status = session.ReadScreen(area, &visible, &pixels); });
	if (status != B_OK)
		return status;
	// What lies off the screen, or beyond the target, keeps the target's pixels.
	const int32 left = visible.left - area.left;
	// If the area starts at row -5 and row 0 is the first visible one, top is 5, and rows 0 to 4
	// of the target stay as they were.
	const int32 top = visible.top - area.top;
	const int32 width = std::min(visible.PixelWidth(), target.Width() - left);
	const int32 height = std::min(visible.PixelHeight(), target.Height() - top);
	const bool direct = target.ColorSpace() == B_RGB32 || target.ColorSpace() == B_RGBA32;
	for (int32 y = 0; y < height; y++) {
		// Rows are spaced by the visible width, even where the target takes fewer pixels of each.
		const uint32* source = pixels.data() + static_cast<size_t>(y) * visible.PixelWidth();
		if (direct) {
			memcpy(target.Row(top + y) + static_cast<size_t>(left) * 4, source,
				static_cast<size_t>(width) * 4);
			continue;
		}
		for (int32 x = 0; x < width; x++) {
			const uint32 pixel = source[x];
			// 0xFF8040 splits into red 255, green 128 and blue 64; alpha is set to opaque.
			target.SetColor(left + x, top + y,
				rgb_color{static_cast<uint8>(pixel >> 16), static_cast<uint8>(pixel >> 8),
					static_cast<uint8>(pixel), 255});
		}
	}
	return B_OK;
}

BMessenger X11Display::HostTargetAt(BPoint where)
{
	BMessenger target;
	_Call([&](X11Session& session) { target = session.HostTargetAt(where); });
	return target;
}

void X11Display::GetPointer(BPoint* where, uint32* buttons)
{
	BPoint position(0, 0);
	uint32 held = 0;
	// Read into locals, so that the caller may pass null for either value.
	_Call([&](X11Session& session) { session.GetPointer(&position, &held); });
	if (where != nullptr)
		*where = position;
	if (buttons != nullptr)
		*buttons = held;
}

void X11Display::GetKeyInfo(uint32* modifiers, uint8 keyStates[16])
{
	uint32 held = 0;
	uint8 states[16] = {};
	_Call([&](X11Session& session) { session.GetKeyInfo(&held, states); });
	if (modifiers != nullptr)
		*modifiers = held;
	if (keyStates != nullptr)
		memcpy(keyStates, states, sizeof(states));
}

status_t X11Display::MovePointer(BPoint where)
{
	status_t status = B_ERROR;
	_Call([&](X11Session& session) { status = session.InjectMotion(where); });
	return status;
}

status_t X11Display::Press(BPoint where, uint32 buttons)
{
	status_t status = B_ERROR;
	_Call([&](X11Session& session) { status = session.InjectButtons(where, buttons, true); });
	return status;
}

status_t X11Display::Release(BPoint where, uint32 buttons)
{
	status_t status = B_ERROR;
	_Call([&](X11Session& session) { status = session.InjectButtons(where, buttons, false); });
	return status;
}

status_t X11Display::Key(const char* bytes, uint32 modifiers)
{
	if (bytes == nullptr)
		return B_BAD_VALUE;
	const BString copy(bytes);
	status_t status = B_ERROR;
	_Call([&](X11Session& session) { status = session.InjectKey(copy.String(), modifiers); });
	return status;
}

status_t X11Display::HoldModifiers(uint32 modifiers)
{
	status_t status = B_ERROR;
	_Call([&](X11Session& session) { status = session.InjectModifiers(modifiers); });
	return status;
}

// The system clipboard's calls, carried out on the display thread.
class X11Display::Clipboard : public ClipboardStore {
public:
	explicit Clipboard(X11Display* display) :
		fDisplay(display)
	{
	}

	status_t Write(const BMessage& data) override
	{
		status_t status = B_ERROR;
		// `data` is passed by reference, as the caller waits until the session has taken it.
		fDisplay->_Call([&](X11Session& session) { status = session.Clipboard().Write(data); });
		return status;
	}

	status_t Read(BMessage* data) override
	{
		status_t status = B_ERROR;
		fDisplay->_Call([&](X11Session& session) { status = session.Clipboard().Read(data); });
		return status;
	}

	uint32 Count() override
	{
		uint32 count = 0;
		// The count belongs to the display thread, so even this read goes through the queue.
		fDisplay->_Call([&](X11Session& session) { count = session.Clipboard().Count(); });
		return count;
	}

private:
	// Not owned: the display owns this object and must outlive every use of it.
	X11Display* fDisplay;
};

status_t X11Display::Bell()
{
	_Post([](X11Session& session) { session.Bell(); });
	// This says only that the bell was queued, not that it has rung.
	return B_OK;
}

ClipboardStore* X11Display::SystemClipboard()
{
	// Under the lock, so that two threads asking first at the same time get the same object. The
	// display keeps ownership of it.
	std::scoped_lock guard(fLock);
	if (fClipboard == nullptr)
		fClipboard = std::make_unique<Clipboard>(this);
	return fClipboard.get();
}

void X11Display::WaitIdle()
{
	// Runs behind everything queued so far. The first Sync brings in the events caused by that
	// work, HandleEvents deals with them, and the second Sync covers requests made in doing so.
	_Call([](X11Session& session) {
		session.Sync();
		session.HandleEvents();
		session.Sync();
	});
}

} // namespace saffron::display
