// FilePanelList: a file panel's list of entries, with the panel's keyboard moves.
#include "FilePanelPrivate.h"

#include <cstring>
#include <strings.h>

#include <InterfaceDefs.h>
#include <OS.h>

using namespace saffron;

namespace {

// Keys typed closer together than this add to the name being typed.
constexpr bigtime_t kTypeAheadPause = 1000000;

} // namespace

FilePanelList::FilePanelList(BRect frame, list_view_type type) :
	BListView(frame, "entries", type, B_FOLLOW_ALL),
	fLastTyped(0)
{
}

FilePanelItem* FilePanelList::PanelItemAt(int32 index) const
{
	// The cast is unchecked, so nothing but FilePanelItem objects may be added to this list.
	return static_cast<FilePanelItem*>(ItemAt(index));
}

void FilePanelList::KeyDown(const char* bytes, int32 numBytes)
{
	int32 modifiers = 0;
	if (const BMessage* message = Window() != nullptr ? Window()->CurrentMessage() : nullptr)
		message->FindInt32("modifiers", &modifiers);
	const int32 current = CurrentSelection();
	if (numBytes == 1 && CountItems() > 0) {
		switch (bytes[0]) {
		case B_UP_ARROW:
			// With nothing selected the search starts at the first row. From row 0 it starts at
			// -1, so the loop in _SelectEnabled() does not run and the selection stays.
			_SelectEnabled(current < 0 ? 0 : current - 1, -1);
			return;
		case B_DOWN_ARROW:
			_SelectEnabled(current < 0 ? 0 : current + 1, 1);
			return;
		case B_HOME:
			_SelectEnabled(0, 1);
			return;
		case B_END:
			_SelectEnabled(CountItems() - 1, -1);
			return;
		default:
			break;
		}
	}
	// A space counts once a name is being typed: names hold spaces.
	const auto first = static_cast<unsigned char>(bytes[0]);
	// Worked out before _TypeAhead() changes fLastTyped. A space that does not continue a name
	// goes to BListView as an ordinary key.
	const bool typing = fTyped.Length() > 0 && system_time() - fLastTyped <= kTypeAheadPause;
	if ((modifiers & (B_COMMAND_KEY | B_CONTROL_KEY)) == 0 && numBytes > 0 &&
		(first >= 0x80 || (first > B_SPACE && first != B_DELETE) || (first == B_SPACE && typing))) {
		_TypeAhead(bytes);
		return;
	}
	BListView::KeyDown(bytes, numBytes);
}

void FilePanelList::SelectionChanged()
{
	if (auto* window = dynamic_cast<FilePanelWindow*>(Window()))
		window->ListSelectionChanged();
}

bool FilePanelList::SelectName(const char* name)
{
	// The whole name must match, case included, unlike in _TypeAhead().
	for (int32 i = 0; i < CountItems(); i++) {
		if (strcmp(PanelItemAt(i)->Name(), name) == 0) {
			Select(i);
			ScrollToSelection();
			return true;
		}
	}
	return false;
}

void FilePanelList::_SelectEnabled(int32 index, int32 step)
{
	// `step` must not be 0, or a disabled item would keep the loop from ending.
	for (int32 i = index; i >= 0 && i < CountItems(); i += step) {
		if (ItemAt(i)->IsEnabled()) {
			Select(i);
			ScrollToSelection();
			return;
		}
	}
}

void FilePanelList::_TypeAhead(const char* bytes)
{
	const bigtime_t now = system_time();
	// "r" and then "e" within a second look for "re"; after a longer pause the "e" starts a new
	// name.
	if (now - fLastTyped > kTypeAheadPause)
		fTyped = "";
	fLastTyped = now;
	fTyped << bytes;
	const size_t length = static_cast<size_t>(fTyped.Length());
	for (int32 i = 0; i < CountItems(); i++) {
		// The window adds the items sorted, folders first, so a folder wins over a file with the
		// same beginning. When nothing matches, the selection and the typed text both stay.
		if (ItemAt(i)->IsEnabled() &&
			strncasecmp(PanelItemAt(i)->Name(), fTyped.String(), length) == 0) {
			Select(i);
			ScrollToSelection();
			return;
		}
	}
}
