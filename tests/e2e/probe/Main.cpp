// The end-to-end probe: windows that print the input they get, and two small X tools.
//
//   test_e2e_probe                 shows the probe windows and prints what reaches them, one
//                                  line each; on the headless desktop it drives itself, the
//                                  way the scripts drive it on X, and ends
//   test_e2e_probe drive           the same, driving itself through saffron::Desktop on any
//                                  display
//   test_e2e_probe dragging        two windows: a press on the first drags a red square, which
//                                  the second sees pass and takes when dropped, printing the
//                                  screen's colour under the pointer each time
//   test_e2e_probe close WINDOW    asks an X window to close, as a window manager's close
//                                  button does (WM_DELETE_WINDOW)
//   test_e2e_probe ping WINDOW     pings an X window as a window manager does (_NET_WM_PING) and
//                                  prints "pong" when its answer comes back, within 5 s
//   test_e2e_probe shot FILE       saves the whole screen of the display in use as a PNG
//   test_e2e_probe bind KEYSYM...  puts the keysyms on free key codes of the X keyboard map, so
//                                  that xdotool types them without remapping a key for each
//   test_e2e_probe pixels FILE X,Y...   prints "X,Y R G B" for pixels of an xwd screen dump
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include <poll.h>

#include <X11/Xlib.h>

#include <AppDefs.h>
#include <Beep.h>
#include <Application.h>
#include <Bitmap.h>
#include <Button.h>
#include <Clipboard.h>
#include <Cursor.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <OS.h>
#include <Screen.h>
#include <TextControl.h>
#include <TextView.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// Every line goes out whole and at once: the scripts read them while the probe runs.
void Print(const char* format, ...)
{
	static std::mutex sLock;
	std::scoped_lock guard(sLock);
	va_list arguments;
	va_start(arguments, format);
	vprintf(format, arguments);
	va_end(arguments);
	putchar('\n');
	fflush(stdout);
}

std::string Hex(const char* bytes, int32 length)
{
	std::string text;
	char digits[3];
	for (int32 i = 0; i < length; i++) {
		snprintf(digits, sizeof(digits), "%02x", static_cast<unsigned char>(bytes[i]));
		text += digits;
	}
	return text;
}

// A coloured view with its name in its top-left corner that prints the presses, releases and
// keys it gets.
class ProbeView : public BView {
public:
	ProbeView(BRect frame, const char* name, rgb_color color) :
		BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(color);
	}

	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		SetLowColor(ViewColor());
		DrawString(Name(), BPoint(4, 12));
	}

	void MouseDown(BPoint where) override
	{
		int32 buttons = -1;
		int32 clicks = -1;
		int32 modifiers = -1;
		if (const BMessage* message = Window()->CurrentMessage()) {
			message->FindInt32("buttons", &buttons);
			message->FindInt32("clicks", &clicks);
			message->FindInt32("modifiers", &modifiers);
		}
		Print("down view=%s where=%.0f,%.0f buttons=%d clicks=%d modifiers=%d", Name(), where.x,
			where.y, buttons, clicks, modifiers);
	}

	void MouseUp(BPoint where) override
	{
		int32 buttons = -1;
		if (const BMessage* message = Window()->CurrentMessage())
			message->FindInt32("buttons", &buttons);
		Print("up view=%s where=%.0f,%.0f buttons=%d", Name(), where.x, where.y, buttons);
	}

	void KeyDown(const char* bytes, int32 length) override
	{
		int32 modifiers = -1;
		if (const BMessage* message = Window()->CurrentMessage())
			message->FindInt32("modifiers", &modifiers);
		Print("key down view=%s bytes=%s modifiers=%d", Name(), Hex(bytes, length).c_str(),
			modifiers);
		int32 key = -1;
		int32 rawChar = -1;
		int32 byteCount = 0;
		if (const BMessage* message = Window()->CurrentMessage()) {
			message->FindInt32("key", &key);
			message->FindInt32("raw_char", &rawChar);
			type_code type;
			message->GetInfo("byte", &type, &byteCount);
		}
		Print("key fields view=%s key=0x%02x raw_char=0x%02x byte_count=%d", Name(), key, rawChar,
			byteCount);
		// "p" asks where the pointer is.
		if (length == 1 && bytes[0] == 'p') {
			BPoint where;
			uint32 buttons = 0;
			GetMouse(&where, &buttons, false);
			Print("pointer view=%s where=%.0f,%.0f buttons=%u", Name(), where.x, where.y, buttons);
		}
	}

	void KeyUp(const char* bytes, int32 length) override
	{
		Print("key up view=%s bytes=%s", Name(), Hex(bytes, length).c_str());
	}
};

// What the fixed window's button sends.
constexpr uint32 kPressed = 'prss';

// A window that says when it is moved, resized, activated, asked to close or its button
// pressed; closing it ends the probe.
class ProbeWindow : public BWindow {
public:
	ProbeWindow(BRect frame, const char* title, window_look look, uint32 flags) :
		BWindow(frame, title, look, B_NORMAL_WINDOW_FEEL, flags)
	{
	}

	void FrameMoved(BPoint where) override
	{
		Print("moved window=\"%s\" to=%.0f,%.0f", Title(), where.x, where.y);
	}

	void FrameResized(float width, float height) override
	{
		Print("resized window=\"%s\" to=%.0fx%.0f", Title(), width + 1, height + 1);
	}

	void WindowActivated(bool active) override
	{
		Print("activated window=\"%s\" active=%d", Title(), active ? 1 : 0);
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kPressed)
			Print("pressed button window=\"%s\"", Title());
		else
			BWindow::MessageReceived(message);
	}

	bool QuitRequested() override
	{
		Print("quit requested window=\"%s\"", Title());
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
};

// The screen as the kit sees it, and a pixel of the inner view read back from it.
void PrintScreen()
{
	BScreen screen;
	const BRect frame = screen.Frame();
	Print("screen frame=%.0fx%.0f space=%d", frame.Width() + 1, frame.Height() + 1,
		static_cast<int>(screen.ColorSpace()));
	BBitmap bitmap(BRect(0, 0, 3, 1), B_RGB32);
	BRect area(258, 209, 261, 210);
	const status_t status = screen.ReadBitmap(&bitmap, false, &area);
	const auto* bits = static_cast<const uint8*>(bitmap.Bits());
	Print("screen read=%s pixel=%d,%d,%d", status == B_OK ? "ok" : "failed", bits[2], bits[1],
		bits[0]);
}

// Says which of the driving calls failed, if one did.
void Check(const char* call, status_t status)
{
	if (status != B_OK)
		Print("%s failed: status %d", call, static_cast<int>(status));
}

// The scenario the scripts play on X, played through saffron::Desktop.
void Drive(BWindow* probe)
{
	using saffron::Desktop;
	Check("click", Desktop::Click(BPoint(260, 210), B_PRIMARY_MOUSE_BUTTON));
	Check("click", Desktop::Click(BPoint(220, 300), B_SECONDARY_MOUSE_BUTTON));
	if (probe->Lock()) {
		probe->Activate();
		probe->Unlock();
	}
	Check("key", Desktop::Key("a"));
	Check("key", Desktop::Key("\n"));
	Check("key", Desktop::Key("\xc3\xa9"));
	Check("move", Desktop::MovePointer(BPoint(300, 250)));
	Check("key", Desktop::Key("p"));
	// The window asks where the pointer is when it handles the key: leave it there till then.
	Desktop::WaitIdle();
	Check("click", Desktop::Click(BPoint(610, 505), B_PRIMARY_MOUSE_BUTTON));
	// Two windows print from their own threads: let the bubble finish before the button.
	Desktop::WaitIdle();
	Check("click", Desktop::Click(BPoint(240, 522), B_PRIMARY_MOUSE_BUTTON));
	Desktop::WaitIdle();
	// A shift-click: the Shift key is held down around it, and let go after.
	Check("click", Desktop::Click(BPoint(265, 215), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY));
	Desktop::WaitIdle();
	BMessenger(probe).SendMessage(B_QUIT_REQUESTED);
}

// The text window of `test_e2e_probe text`: a text control and a text view that print their
// text (in hex) after every change, and the clipboard's changes.
constexpr uint32 kFieldChanged = 'fldc';
constexpr uint32 kBigCopy = 'bigc';

class PrintingTextView : public BTextView {
public:
	PrintingTextView(BRect frame) :
		BTextView(frame, "view", frame.OffsetToCopy(0, 0).InsetByCopy(2, 2), B_FOLLOW_NONE,
			B_WILL_DRAW | B_NAVIGABLE)
	{
	}

protected:
	void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs) override
	{
		BTextView::InsertText(text, length, offset, runs);
		Print("view text=%s", Hex(Text(), TextLength()).c_str());
	}

	void DeleteText(int32 from, int32 to) override
	{
		BTextView::DeleteText(from, to);
		Print("view text=%s", Hex(Text(), TextLength()).c_str());
	}
};

class TextWindow : public BWindow {
public:
	TextWindow() :
		BWindow(BRect(200, 150, 499, 349), "Saffron text", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, 0)
	{
		auto* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(216, 216, 216);
		AddChild(panel);
		fField = new BTextControl(BRect(10, 10, 289, 29), "field", "Field", "", nullptr);
		fField->SetModificationMessage(new BMessage(kFieldChanged));
		fField->SetDivider(40);
		panel->AddChild(fField);
		panel->AddChild(new PrintingTextView(BRect(10, 40, 289, 189)));
		fField->MakeFocus();
		AddShortcut('l', 0, new BMessage(kBigCopy));
		be_clipboard->StartWatching(BMessenger(this));
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
		case kFieldChanged:
			Print("field text=%s", Hex(fField->Text(), strlen(fField->Text())).c_str());
			break;
		case B_CLIPBOARD_CHANGED:
			if (be_clipboard->Lock()) {
				const void* data = nullptr;
				ssize_t size = 0;
				be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &size);
				be_clipboard->Unlock();
				Print("clipboard bytes=%zd", size);
			}
			break;
		case kBigCopy:
			// More than one request carries: the selection goes out in INCR chunks.
			if (be_clipboard->Lock()) {
				const std::string big(300000, 'x');
				be_clipboard->Clear();
				be_clipboard->Data()->AddData(
					"text/plain", B_MIME_TYPE, big.data(), static_cast<ssize_t>(big.size()));
				be_clipboard->Commit();
				be_clipboard->Unlock();
			}
			break;
		default:
			BWindow::MessageReceived(message);
		}
	}

	void WindowActivated(bool active) override { Print("activated active=%d", active ? 1 : 0); }

	bool QuitRequested() override
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	BTextControl* fField;
};

// The red square a press on it drags, its centre under the pointer.
class DragSourceView : public BView {
public:
	explicit DragSourceView(BRect frame) :
		BView(frame, "source", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(60, 120, 200);
	}

	void MouseDown(BPoint) override
	{
		BBitmap* square = new BBitmap(BRect(0, 0, 9, 9), B_RGB32);
		uint8* bits = static_cast<uint8*>(square->Bits());
		for (int32 i = 0; i < square->BitsLength(); i += 4) {
			bits[i] = 0;
			bits[i + 1] = 0;
			bits[i + 2] = 255;
		}
		BMessage message(B_SIMPLE_DATA);
		message.AddString("text", "dragged");
		DragMessage(&message, square, BPoint(5, 5));
		Print("drag started");
	}
};

// The screen's colour at `where` (screen coordinates), as "R,G,B".
std::string ScreenColorAt(BPoint where)
{
	BBitmap pixel(BRect(0, 0, 0, 0), B_RGB32);
	BRect area(where.x, where.y, where.x, where.y);
	if (BScreen().ReadBitmap(&pixel, false, &area) != B_OK)
		return "unread";
	const auto* bits = static_cast<const uint8*>(pixel.Bits());
	char text[32];
	snprintf(text, sizeof(text), "%d,%d,%d", bits[2], bits[1], bits[0]);
	return text;
}

// Prints what the drag does over it and the drop it takes.
class DropTargetView : public BView {
public:
	explicit DropTargetView(BRect frame) :
		BView(frame, "target", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(90, 160, 90);
	}

	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override
	{
		if (dragMessage == nullptr)
			return;
		Print("drag over view=target transit=%d screen=%s", static_cast<int>(transit),
			ScreenColorAt(ConvertToScreen(where)).c_str());
	}

	void MessageReceived(BMessage* message) override
	{
		if (!message->WasDropped()) {
			BView::MessageReceived(message);
			return;
		}
		const BPoint point = message->DropPoint();
		const char* text = "";
		message->FindString("text", &text);
		Print("dropped view=target text=%s where=%.0f,%.0f screen=%s", text, point.x, point.y,
			ScreenColorAt(point).c_str());
		be_app->PostMessage(B_QUIT_REQUESTED);
	}
};

int RunDragging()
{
	BApplication application("application/x-vnd.saffron-e2e-drag");
	BWindow* from = new BWindow(
		BRect(100, 100, 299, 299), "Drag from", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	from->AddChild(new DragSourceView(from->Bounds()));
	BWindow* to = new BWindow(
		BRect(400, 100, 599, 299), "Drop on", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	to->AddChild(new DropTargetView(to->Bounds()));
	from->Show();
	to->Show();
	saffron::Desktop::WaitIdle();
	Print("ready");
	application.Run();
	return 0;
}

int RunText()
{
	BApplication application("application/x-vnd.saffron-e2e-text");
	(new TextWindow())->Show();
	saffron::Desktop::WaitIdle();
	Print("ready");
	application.Run();
	return 0;
}

int RunProbe(bool drive)
{
	BApplication application("application/x-vnd.saffron-e2e-probe");

	auto* probe =
		new ProbeWindow(BRect(200, 150, 499, 349), "Saffron probe", B_TITLED_WINDOW_LOOK, 0);
	auto* outer = new ProbeView(probe->Bounds(), "outer", rgb_color{60, 120, 200, 255});
	auto* inner = new ProbeView(BRect(50, 40, 149, 119), "inner", rgb_color{230, 180, 40, 255});
	outer->AddChild(inner);
	probe->AddChild(outer);
	inner->MakeFocus();

	// Like the help bubble's window: borderless, not movable, not resizable, never focused.
	auto* bubble = new ProbeWindow(BRect(600, 500, 689, 515), "Saffron bubble probe",
		B_NO_BORDER_WINDOW_LOOK, B_NOT_MOVABLE | B_NOT_RESIZABLE | B_AVOID_FOCUS);
	auto* bubbleView = new ProbeView(bubble->Bounds(), "bubble", rgb_color{250, 240, 150, 255});
	bubble->AddChild(bubbleView);
	// Were keys ever to reach the bubble, its view would say so.
	bubbleView->MakeFocus();

	auto* fixed =
		new ProbeWindow(BRect(100, 450, 299, 549), "Fixed \xe2\x80\x93 \xc3\xa6\xc3\xb8\xc3\xa5",
			B_TITLED_WINDOW_LOOK, B_NOT_MOVABLE | B_NOT_RESIZABLE);
	auto* fixedView = new ProbeView(fixed->Bounds(), "fixed", rgb_color{90, 160, 90, 255});
	fixed->AddChild(fixedView);
	// On the screen from (200, 510) to (289, 534).
	fixedView->AddChild(
		new BButton(BRect(100, 60, 189, 84), "press", "Press", new BMessage(kPressed)));

	probe->Show();
	bubble->Show();
	fixed->Show();
	saffron::Desktop::WaitIdle();
	PrintScreen();
	Print("ready");

	if (drive || saffron::Desktop::Kind() == saffron::DisplayKind::kHeadless)
		Drive(probe);
	application.Run();
	Print("done");
	return 0;
}

int CloseWindow(const char* id)
{
	char* end = nullptr;
	const Window window = strtoul(id, &end, 0);
	::Display* display = XOpenDisplay(nullptr);
	if (end == id || *end != '\0' || display == nullptr) {
		fprintf(stderr, "test_e2e_probe: cannot reach window %s\n", id);
		return 1;
	}
	XEvent event{};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, window, False, NoEventMask, &event);
	XSync(display, False);
	XCloseDisplay(display);
	return 0;
}

int PingWindow(const char* id)
{
	char* end = nullptr;
	const Window window = strtoul(id, &end, 0);
	::Display* display = XOpenDisplay(nullptr);
	if (end == id || *end != '\0' || display == nullptr) {
		fprintf(stderr, "test_e2e_probe: cannot reach window %s\n", id);
		return 1;
	}
	const Window root = DefaultRootWindow(display);
	const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
	const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
	// The answer is sent to the root for whoever listens to its children's changes.
	XSelectInput(display, root, SubstructureNotifyMask);
	constexpr long kStamp = 4242;
	XEvent event{};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = protocols;
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(ping);
	event.xclient.data.l[1] = kStamp;
	event.xclient.data.l[2] = static_cast<long>(window);
	XSendEvent(display, window, False, NoEventMask, &event);
	XFlush(display);
	const bigtime_t deadline = system_time() + 5000000;
	int status = 1;
	while (status != 0 && system_time() < deadline) {
		if (XPending(display) == 0) {
			pollfd connection = {ConnectionNumber(display), POLLIN, 0};
			poll(&connection, 1, static_cast<int>((deadline - system_time()) / 1000) + 1);
			if (XPending(display) == 0)
				continue;
		}
		XEvent answer;
		XNextEvent(display, &answer);
		if (answer.type == ClientMessage && answer.xclient.window == root &&
			answer.xclient.message_type == protocols &&
			static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
			answer.xclient.data.l[1] == kStamp &&
			static_cast<Window>(answer.xclient.data.l[2]) == window) {
			puts("pong");
			status = 0;
		}
	}
	if (status != 0)
		fprintf(stderr, "test_e2e_probe: no answer to the ping of window %s\n", id);
	XCloseDisplay(display);
	return status;
}

int BindKeysyms(int count, char** names)
{
	::Display* display = XOpenDisplay(nullptr);
	if (display == nullptr) {
		fprintf(stderr, "test_e2e_probe: cannot open the X display\n");
		return 1;
	}
	int minimum = 0;
	int maximum = 0;
	XDisplayKeycodes(display, &minimum, &maximum);
	int perKeycode = 0;
	KeySym* map = XGetKeyboardMapping(display, minimum, maximum - minimum + 1, &perKeycode);
	// A free key code has no keysym at all.
	auto isFree = [&](int code) {
		for (int level = 0; level < perKeycode; level++) {
			if (map[(code - minimum) * perKeycode + level] != NoSymbol)
				return false;
		}
		return true;
	};
	int status = 0;
	int keycode = minimum;
	for (int i = 0; i < count; i++) {
		const KeySym keysym = XStringToKeysym(names[i]);
		while (keycode <= maximum && !isFree(keycode))
			keycode++;
		if (keysym == NoSymbol || keycode > maximum) {
			fprintf(stderr, "test_e2e_probe: cannot bind %s\n", names[i]);
			status = 1;
			break;
		}
		std::vector<KeySym> levels(static_cast<size_t>(perKeycode), NoSymbol);
		levels[0] = keysym;
		if (perKeycode > 1)
			levels[1] = keysym;
		XChangeKeyboardMapping(display, keycode, perKeycode, levels.data(), 1);
		keycode++;
	}
	XFree(map);
	XSync(display, False);
	XCloseDisplay(display);
	return status;
}

uint32_t BigEndian32(const std::vector<unsigned char>& data, size_t offset)
{
	return (uint32_t(data[offset]) << 24) | (uint32_t(data[offset + 1]) << 16) |
		(uint32_t(data[offset + 2]) << 8) | data[offset + 3];
}

int Channel(uint32_t pixel, uint32_t mask)
{
	if (mask == 0)
		return 0;
	return static_cast<int>((pixel & mask) >> __builtin_ctz(mask));
}

// An xwd dump of a true-colour screen with 8-bit channels in 24- or 32-bit pixels, as Xvfb
// -screen 0 WxHx24 gives.
int PrintPixels(const char* path, int count, char** points)
{
	std::ifstream file(path, std::ios::binary);
	std::vector<unsigned char> data(
		(std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	if (data.size() < 100 || BigEndian32(data, 4) != 7 || BigEndian32(data, 8) != 2) {
		fprintf(stderr, "test_e2e_probe: %s is not an xwd ZPixmap dump\n", path);
		return 1;
	}
	const uint32_t headerSize = BigEndian32(data, 0);
	const uint32_t width = BigEndian32(data, 16);
	const uint32_t height = BigEndian32(data, 20);
	const uint32_t byteOrder = BigEndian32(data, 28);
	const uint32_t bitsPerPixel = BigEndian32(data, 44);
	const uint32_t bytesPerLine = BigEndian32(data, 48);
	const uint32_t masks[3] = {BigEndian32(data, 56), BigEndian32(data, 60), BigEndian32(data, 64)};
	const uint32_t colors = BigEndian32(data, 76);
	const size_t pixelsStart = headerSize + size_t(colors) * 12;
	if ((bitsPerPixel != 24 && bitsPerPixel != 32) ||
		data.size() < pixelsStart + size_t(height) * bytesPerLine) {
		fprintf(stderr, "test_e2e_probe: %s has %u bits per pixel or is cut short\n", path,
			bitsPerPixel);
		return 1;
	}
	const uint32_t bytes = bitsPerPixel / 8;
	for (int i = 0; i < count; i++) {
		unsigned x = 0;
		unsigned y = 0;
		if (sscanf(points[i], "%u,%u", &x, &y) != 2 || x >= width || y >= height) {
			fprintf(stderr, "test_e2e_probe: %s is not a point on the screen\n", points[i]);
			return 1;
		}
		const unsigned char* at = data.data() + pixelsStart + size_t(y) * bytesPerLine + x * bytes;
		uint32_t pixel = 0;
		for (uint32_t b = 0; b < bytes; b++) {
			const uint32_t shift = byteOrder == LSBFirst ? 8 * b : 8 * (bytes - 1 - b);
			pixel |= uint32_t(at[b]) << shift;
		}
		printf("%u,%u %d %d %d\n", x, y, Channel(pixel, masks[0]), Channel(pixel, masks[1]),
			Channel(pixel, masks[2]));
	}
	return 0;
}

// A window whose left half shows the I-beam: prints what the pointer shows over that half, over
// the other with the application's hand, and hidden, as "cursor 10 0 -1" says they should be.
int RunCursor()
{
	BApplication application("application/x-vnd.saffron-e2e-cursor");
	BWindow* window = new BWindow(
		BRect(100, 100, 299, 199), "cursor", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	BView* left = new BView(BRect(0, 0, 99, 99), "left", B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(left);
	left->SetViewCursor(B_CURSOR_I_BEAM);
	window->Show();
	saffron::Desktop::WaitIdle();
	auto shownAt = [](BPoint where) {
		saffron::Desktop::MovePointer(where);
		saffron::Desktop::WaitIdle();
		return saffron::Desktop::ShownCursor();
	};
	const int32 overLeft = shownAt(BPoint(150, 150));
	application.SetCursor(B_HAND_CURSOR);
	const int32 overRight = shownAt(BPoint(250, 150));
	application.HideCursor();
	saffron::Desktop::WaitIdle();
	printf(
		"cursor %d %d %d\n", int(overLeft), int(overRight), int(saffron::Desktop::ShownCursor()));
	window->Lock();
	window->Quit();
	return 0;
}

// Clicked, makes its window a floating, bordered one that cannot be resized.
class RelookView : public BView {
public:
	RelookView(BRect frame, sem_id clicked) :
		BView(frame, "relook", B_FOLLOW_ALL, 0),
		fClicked(clicked)
	{
	}

	void MouseDown(BPoint) override
	{
		BWindow* window = Window();
		const bool changed = window->SetFeel(B_FLOATING_ALL_WINDOW_FEEL) == B_OK &&
			window->SetLook(B_BORDERED_WINDOW_LOOK) == B_OK &&
			window->SetFlags(B_NOT_RESIZABLE) == B_OK;
		if (!changed)
			Print("failed: the window's look");
		release_sem(fClicked);
	}

private:
	sem_id fClicked;
};

// A titled window, "Relook probe", that changes its kind when clicked: prints "ready" once it
// shows, "changed" once the display has carried the change out, and ends when it is closed.
int RunRelook()
{
	BApplication application("application/x-vnd.saffron-e2e-relook");
	const sem_id clicked = create_sem(0, "clicked");
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "Relook probe", B_TITLED_WINDOW, 0);
	window->AddChild(new RelookView(window->Bounds(), clicked));
	window->Show();
	saffron::Desktop::WaitIdle();
	Print("ready");
	acquire_sem(clicked);
	saffron::Desktop::WaitIdle();
	Print("changed");
	status_t status = B_OK;
	wait_for_thread(window->Thread(), &status);
	delete_sem(clicked);
	return 0;
}

// Clicked, puts its window on the second workspace.
class MoveToSecondView : public BView {
public:
	explicit MoveToSecondView(BRect frame) :
		BView(frame, "move", B_FOLLOW_ALL, 0)
	{
	}

	void MouseDown(BPoint) override { Window()->SetWorkspaces(0x2); }
};

// Prints what its hooks hear as workspaces are shown and hidden, and as it moves.
class WorkspaceWindow : public BWindow {
public:
	WorkspaceWindow() :
		BWindow(BRect(100, 100, 299, 199), "Workspace probe", B_TITLED_WINDOW, 0)
	{
		AddChild(new MoveToSecondView(Bounds()));
	}

	void WorkspaceActivated(int32 workspace, bool active) override
	{
		Print("workspace %d %s", int(workspace), active ? "shown" : "hidden");
	}

	void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces) override
	{
		Print("workspaces %u to %u", unsigned(oldWorkspaces), unsigned(newWorkspaces));
	}
};

// A window that says when its workspace is shown or hidden; ends when it is closed.
int RunWorkspaceHooks()
{
	BApplication application("application/x-vnd.saffron-e2e-workspace");
	BWindow* window = new WorkspaceWindow;
	window->Show();
	saffron::Desktop::WaitIdle();
	Print("ready");
	status_t status = B_OK;
	wait_for_thread(window->Thread(), &status);
	return 0;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc == 1)
		return RunProbe(false);
	if (argc == 2 && strcmp(argv[1], "drive") == 0)
		return RunProbe(true);
	if (argc == 2 && strcmp(argv[1], "text") == 0)
		return RunText();
	if (argc == 2 && strcmp(argv[1], "dragging") == 0)
		return RunDragging();
	if (argc == 3 && strcmp(argv[1], "close") == 0)
		return CloseWindow(argv[2]);
	if (argc == 3 && strcmp(argv[1], "shot") == 0)
		return saffron::Desktop::SaveScreenshot(argv[2]) == B_OK ? 0 : 1;
	if (argc == 3 && strcmp(argv[1], "ping") == 0)
		return PingWindow(argv[2]);
	if (argc >= 3 && strcmp(argv[1], "bind") == 0)
		return BindKeysyms(argc - 2, argv + 2);
	if (argc >= 4 && strcmp(argv[1], "pixels") == 0)
		return PrintPixels(argv[2], argc - 3, argv + 3);
	if (argc == 2 && strcmp(argv[1], "beep") == 0)
		return beep() == B_OK ? 0 : 1;
	if (argc == 2 && strcmp(argv[1], "cursor") == 0)
		return RunCursor();
	if (argc == 2 && strcmp(argv[1], "relook") == 0)
		return RunRelook();
	if (argc == 2 && strcmp(argv[1], "workspace-hooks") == 0)
		return RunWorkspaceHooks();
	if (argc == 2 && strcmp(argv[1], "workspaces") == 0) {
		printf("workspaces %d %d\n", int(count_workspaces()), int(current_workspace()));
		return 0;
	}
	if (argc == 3 && strcmp(argv[1], "activate") == 0) {
		activate_workspace(atoi(argv[2]));
		saffron::Desktop::WaitIdle();
		return 0;
	}
	fprintf(stderr,
		"usage: test_e2e_probe [drive | dragging | text | cursor | relook | workspace-hooks | "
		"workspaces | activate "
		"WORKSPACE | close WINDOW | ping WINDOW | shot FILE | "
		"bind "
		"KEYSYM... | "
		"pixels FILE "
		"X,Y... | beep]\n");
	return 2;
}
