// Real X11 windows: one native top-level window per host, driven by one display thread.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Display.h"
#include "X11Context.h"

namespace saffron::display {

class X11Session;

// One display thread owns the X connection (an X11Session) and is the only thread that calls
// Xlib. Window threads hand it work through a queue and an eventfd that it watches with poll()
// beside the connection; calls that need an answer (CreateHost, ReadScreen, GetPointer,
// WaitIdle) wait for its reply, the others return at once. Work handed over counts as pending
// in the looper roster until the server has carried it out, so that the kit's WaitIdle also
// waits for drawing on its way to the screen. The queue's lock is held only to add or take
// work, never while calling into windows: input reaches them as posted messages.
class X11Display : public Display {
public:
	// Connects to `name` (null: $DISPLAY) on a new display thread. Null, and no thread, when
	// the display cannot be used, with `_failure` saying why.
	static std::unique_ptr<X11Display> Open(const char* name, X11Failure* _failure);
	// What Open(nullptr) connects to, for messages: $DISPLAY, or "" when it is unset.
	static const char* DefaultName();
	// Ends the display thread, which closes its windows and the connection.
	~X11Display() override;

	BRect Frame() override;
	color_space ColorSpace() override;
	DisplayKind Kind() const override { return DisplayKind::kX11; }

	HostId CreateHost(const HostSpec& description) override;
	void DestroyHost(HostId host) override;
	void SetHostFrame(HostId host, BRect frame) override;
	void SetHostTitle(HostId host, const char* title) override;
	void SetHostLook(HostId host, window_look look, window_feel feel, uint32 flags) override;
	void ShowHost(HostId host) override;
	void HideHost(HostId host) override;
	void RaiseHost(HostId host) override;
	void SetHostSizeLimits(
		HostId host, float minWidth, float maxWidth, float minHeight, float maxHeight) override;
	void MinimizeHost(HostId host, bool minimize) override;

	void Present(HostId host, const render::Surface& backing,
		const std::vector<render::IntRect>& dirty) override;
	status_t ReadScreen(render::Surface& target, const render::IntRect& area) override;
	void SetDragImage(const render::Surface* image, BPoint offset) override;
	void SetHostCursor(HostId host, const PointerShape& shape) override;
	void SetCursorHidden(bool hidden) override;
	bool GetShownCursor(PointerShape* shape) override;
	int32 CountWorkspaces() override;
	int32 CurrentWorkspace() override;
	void SetWorkspaceCount(int32 count) override;
	void ActivateWorkspace(int32 workspace) override;
	void SetHostWorkspaces(HostId host, uint32 workspaces) override;
	BMessenger HostTargetAt(BPoint where) override;
	void GetPointer(BPoint* where, uint32* buttons) override;
	void GetKeyInfo(uint32* modifiers, uint8 keyStates[16]) override;
	// The CLIPBOARD selection, served and read on the display thread.
	ClipboardStore* SystemClipboard() override;
	// Rung by the server, after the work handed over before.
	status_t Bell() override;
	// Injected into the server with XTEST, after the work handed over before.
	status_t MovePointer(BPoint where) override;
	status_t Press(BPoint where, uint32 buttons) override;
	status_t Release(BPoint where, uint32 buttons) override;
	status_t Key(const char* bytes, uint32 modifiers) override;
	status_t HoldModifiers(uint32 modifiers) override;
	// Returns once every event received so far has been posted as messages and every request
	// handed over has been carried out by the server.
	void WaitIdle() override;

private:
	class Clipboard;
	using Work = std::function<void(X11Session&)>;
	struct Request {
		Work work;
		// Counted as pending in the looper roster until the server has carried it out.
		bool counted;
	};

	X11Display();

	void _Run(const char* name, std::function<void(X11Failure)> opened);
	// Hands `work` to the display thread and returns.
	void _Post(Work work);
	// Hands `work` to the display thread and waits for it to be done. Work dropped because
	// the thread is ending leaves the results as they were.
	void _Call(Work work);
	void _Queue(Request request);
	void _Wake();
	void _Serve(X11Session& session);

	std::mutex fLock;
	std::deque<Request> fRequests;
	bool fStopping;
	int fWakeFd;
	BRect fFrame;
	std::thread fThread;
	std::unique_ptr<ClipboardStore> fClipboard;
};

} // namespace saffron::display
