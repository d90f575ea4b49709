// Choosing the process's display.
#include "Display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>

#include "BeepPrivate.h"
#include "DisplayChoice.h"
#include "HeadlessDisplay.h"
#include "X11Display.h"
#include "render/Surface.h"

namespace saffron::display {

BMessage AppActivatedMessage(bool active)
{
	BMessage message(B_APP_ACTIVATED);
	message.AddInt64("when", system_time());
	message.AddBool("active", active);
	return message;
}

namespace {

// The status of a program that asked for an X display it cannot use, as for bad usage.
constexpr int kExitNoDisplay = 2;

constexpr int32 kDefaultWidth = 1024;
constexpr int32 kDefaultHeight = 768;

// SAFFRON_SCREEN=WIDTHxHEIGHT; anything else keeps the default size.
void ScreenSize(int32* width, int32* height)
{
	*width = kDefaultWidth;
	*height = kDefaultHeight;
	const char* setting = getenv("SAFFRON_SCREEN");
	if (setting == nullptr || *setting == '\0')
		return;
	int w = 0;
	int h = 0;
	char rest = 0;
	if (sscanf(setting, "%dx%d%c", &w, &h, &rest) == 2 && w > 0 && h > 0 && w <= 16384 &&
		h <= 16384) {
		*width = w;
		*height = h;
		return;
	}
	fprintf(stderr, "saffron: SAFFRON_SCREEN=\"%s\" is not WIDTHxHEIGHT; using %dx%d\n", setting,
		kDefaultWidth, kDefaultHeight);
}

Display* CreateDisplay()
{
	const char* setting = getenv("SAFFRON_DISPLAY");
	bool unknown = false;
	if (ChooseDisplay(setting, getenv("DISPLAY"), &unknown) == DisplayKind::kX11) {
		X11Failure failure = X11Failure::kNone;
		if (std::unique_ptr<X11Display> x11 = X11Display::Open(nullptr, &failure))
			return x11.release();
		char problem[256];
		if (failure == X11Failure::kNoTrueColor) {
			snprintf(problem, sizeof(problem),
				"the X display \"%s\" has no true-colour visual of 15 bits or more",
				X11Display::DefaultName());
		} else {
			snprintf(problem, sizeof(problem), "cannot open the X display \"%s\"",
				X11Display::DefaultName());
		}
		// A program that asked for X11 gets it or ends: running headless instead would do
		// silently what nobody asked for.
		if (setting != nullptr && strcmp(setting, "x11") == 0) {
			fprintf(stderr, "saffron: %s\n", problem);
			fflush(nullptr);
			_exit(kExitNoDisplay);
		}
		fprintf(stderr, "saffron: %s; using the headless desktop\n", problem);
	} else if (unknown) {
		fprintf(stderr,
			"saffron: SAFFRON_DISPLAY=\"%s\" is neither x11 nor headless; using the headless "
			"desktop\n",
			setting);
	}
	int32 width;
	int32 height;
	ScreenSize(&width, &height);
	return new HeadlessDisplay(width, height);
}

// beep() rings the bell of the X display the process uses or would use; it makes the display
// if no window has yet. The headless display has no bell.
status_t RingBell()
{
	bool unknown = false;
	if (ChooseDisplay(getenv("SAFFRON_DISPLAY"), getenv("DISPLAY"), &unknown) != DisplayKind::kX11)
		return B_ERROR;
	return Display::Default().Bell();
}

struct BellInstaller {
	BellInstaller() { SetBell(&RingBell); }
} sBellInstaller;

} // namespace

Display::~Display() = default;

int32 Display::CountWorkspaces()
{
	return 1;
}

int32 Display::CurrentWorkspace()
{
	return 0;
}

void Display::SetWorkspaceCount(int32 count) {}

void Display::ActivateWorkspace(int32 workspace) {}

void Display::SetHostWorkspaces(HostId host, uint32 workspaces) {}

Display& Display::Default()
{
	// Made once and kept for the life of the process: windows may outlive main's locals.
	static Display* sDisplay = CreateDisplay();
	return *sDisplay;
}

ClipboardStore* Display::SystemClipboard()
{
	return nullptr;
}

status_t Display::Bell()
{
	return B_ERROR;
}

std::vector<uint32> ArgbPixels(const render::Surface& surface)
{
	std::vector<uint32> pixels;
	pixels.reserve(static_cast<size_t>(surface.Width()) * static_cast<size_t>(surface.Height()));
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++) {
			const rgb_color color = surface.ColorAt(x, y);
			pixels.push_back((uint32(color.alpha) << 24) | (uint32(color.red) << 16) |
				(uint32(color.green) << 8) | color.blue);
		}
	}
	return pixels;
}

} // namespace saffron::display
