// Windows and the keyboard: shortcuts, Tab navigation, Enter and the default button, and the
// key messages that go on to the focus view.
#include <Window.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <Control.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <TextView.h>
#include <View.h>

#include "TextInput.h"
#include "WindowShortcut.h"

namespace {

// The modifiers a shortcut is told apart by; the others (locks, sides) are ignored.
constexpr uint32 kShortcutModifiers = B_COMMAND_KEY | B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY;

uint32 ShortcutKey(uint32 key)
{
	return key < 0x80 ? static_cast<uint32>(tolower(static_cast<int>(key))) : key;
}

// A view the keyboard may move the focus to: navigable, shown, and enabled if it is a control.
bool IsNavigable(BView* view)
{
	if ((view->Flags() & B_NAVIGABLE) == 0 || view->IsHidden())
		return false;
	const BControl* control = dynamic_cast<BControl*>(view);
	return control == nullptr || control->IsEnabled();
}

// The views below `view` in view order: each parent before its children.
void CollectViews(BView* view, std::vector<BView*>& views)
{
	for (int32 i = 0; BView* child = view->ChildAt(i); i++) {
		views.push_back(child);
		CollectViews(child, views);
	}
}

void CollectViews(BWindow* window, std::vector<BView*>& views)
{
	for (int32 i = 0; BView* child = window->ChildAt(i); i++) {
		views.push_back(child);
		CollectViews(child, views);
	}
}

// Whether the focus view keeps Tab and Enter for itself: an editable text view, except the
// one-line field of a text control.
bool KeepsTextKeys(BView* focus)
{
	const BTextView* text = dynamic_cast<BTextView*>(focus);
	return text != nullptr && text->IsEditable() &&
		dynamic_cast<saffron::TextInput*>(focus) == nullptr;
}

} // namespace

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message)
{
	AddShortcut(key, modifiers, message, this);
}

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
	std::unique_ptr<BMessage> owned(message);
	if (owned == nullptr)
		return;
	RemoveShortcut(key, modifiers);
	fShortcuts.push_back(std::make_unique<Shortcut>(Shortcut{ShortcutKey(key),
		(modifiers | B_COMMAND_KEY) & kShortcutModifiers, std::move(owned),
		target != nullptr ? Shortcut::Target::kHandler : Shortcut::Target::kFocus,
		target != nullptr ? BMessenger(target) : BMessenger()}));
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	key = ShortcutKey(key);
	modifiers = (modifiers | B_COMMAND_KEY) & kShortcutModifiers;
	std::erase_if(fShortcuts, [&](const std::unique_ptr<Shortcut>& shortcut) {
		return shortcut->key == key && shortcut->modifiers == modifiers;
	});
}

bool BWindow::HasShortcut(uint32 key, uint32 modifiers)
{
	key = ShortcutKey(key);
	modifiers = (modifiers | B_COMMAND_KEY) & kShortcutModifiers;
	for (const std::unique_ptr<Shortcut>& shortcut : fShortcuts) {
		if (shortcut->key == key && shortcut->modifiers == modifiers)
			return true;
	}
	return false;
}

void BWindow::_AddStandardShortcuts()
{
	const struct {
		char key;
		uint32 what;
	} editing[] = {{'x', B_CUT}, {'c', B_COPY}, {'v', B_PASTE}, {'a', B_SELECT_ALL}, {'z', B_UNDO}};
	for (const auto& [key, what] : editing)
		AddShortcut(key, B_COMMAND_KEY, new BMessage(what), nullptr);
	fShortcuts.push_back(std::make_unique<Shortcut>(
		Shortcut{'q', B_COMMAND_KEY, std::make_unique<BMessage>(B_QUIT_REQUESTED),
			Shortcut::Target::kApplication, BMessenger()}));
	_UpdateCloseShortcut();
}

void BWindow::_UpdateCloseShortcut()
{
	// Windows with a close box close on Command+W; the shortcut comes and goes with the close
	// box, unless the application has put one of its own on that key.
	const bool hasCloseBox = (fLook == B_TITLED_WINDOW_LOOK || fLook == B_DOCUMENT_WINDOW_LOOK ||
								 fLook == B_FLOATING_WINDOW_LOOK) &&
		(fFlags & B_NOT_CLOSABLE) == 0;
	auto close = std::find_if(
		fShortcuts.begin(), fShortcuts.end(), [](const std::unique_ptr<Shortcut>& shortcut) {
			return shortcut->key == 'w' && shortcut->modifiers == B_COMMAND_KEY;
		});
	if (close == fShortcuts.end()) {
		if (hasCloseBox)
			AddShortcut('w', B_COMMAND_KEY, new BMessage(B_QUIT_REQUESTED));
		return;
	}
	const bool standard =
		(*close)->message->what == B_QUIT_REQUESTED && (*close)->handler == BMessenger(this);
	if (!hasCloseBox && standard)
		fShortcuts.erase(close);
}

void BWindow::_HandleKey(BMessage* message)
{
	const char* bytes = nullptr;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr || bytes[0] == '\0')
		return;
	const int32 length = static_cast<int32>(strlen(bytes));
	int32 modifiers = 0;
	message->FindInt32("modifiers", &modifiers);
	if (message->what == B_KEY_DOWN) {
		// The key menu bar's items come before the window's own shortcuts.
		if ((modifiers & B_COMMAND_KEY) != 0 && _InvokeMenuShortcut(bytes, modifiers))
			return;
		if (_HandleShortcut(bytes, modifiers))
			return;
		if (length == 1 && bytes[0] == B_TAB && _HandleTab(modifiers))
			return;
		if (length == 1 && bytes[0] == B_ENTER && _HandleEnter(bytes))
			return;
	}
	if (fFocus == nullptr)
		return;
	if (message->what == B_KEY_DOWN)
		fFocus->KeyDown(bytes, length);
	else
		fFocus->KeyUp(bytes, length);
}

bool BWindow::_HandleShortcut(const char* bytes, int32 modifiers)
{
	if ((modifiers & B_COMMAND_KEY) == 0)
		return false;
	// A shortcut is one key: an ASCII character or a key byte.
	if (bytes[1] != '\0' || static_cast<unsigned char>(bytes[0]) >= 0x80)
		return false;
	const uint32 key = ShortcutKey(static_cast<unsigned char>(bytes[0]));
	const uint32 held = static_cast<uint32>(modifiers) & kShortcutModifiers;
	for (const std::unique_ptr<Shortcut>& shortcut : fShortcuts) {
		if (shortcut->key != key || shortcut->modifiers != held)
			continue;
		BMessage copy(*shortcut->message);
		copy.RemoveName("when");
		copy.AddInt64("when", system_time());
		switch (shortcut->target) {
		case Shortcut::Target::kApplication:
			be_app_messenger.SendMessage(&copy);
			break;
		case Shortcut::Target::kFocus:
			PostMessage(&copy, fFocus != nullptr ? static_cast<BHandler*>(fFocus) : this);
			break;
		case Shortcut::Target::kHandler:
			shortcut->handler.SendMessage(&copy);
			break;
		}
		return true;
	}
	return false;
}

bool BWindow::_HandleTab(int32 modifiers)
{
	// Tab with Control (Alt on Linux) is the focus view's own key.
	if ((modifiers & B_CONTROL_KEY) != 0)
		return false;
	const bool forward = (modifiers & B_SHIFT_KEY) == 0;
	const bool jump = (modifiers & B_COMMAND_KEY) != 0;
	// An editable text view types a tab; Shift+Tab and Option+Tab still move out of it.
	if (!jump && forward && (modifiers & B_OPTION_KEY) == 0 && KeepsTextKeys(fFocus))
		return false;
	_Navigate(forward, jump);
	return true;
}

bool BWindow::_HandleEnter(const char* bytes)
{
	if (dynamic_cast<saffron::TextInput*>(fFocus) != nullptr) {
		// A text control takes Enter first (it invokes), then the default button does.
		fFocus->KeyDown(bytes, 1);
		if (fDefaultButton != nullptr)
			static_cast<BView*>(fDefaultButton)->KeyDown(bytes, 1);
		return true;
	}
	if (KeepsTextKeys(fFocus) || fDefaultButton == nullptr)
		return false;
	static_cast<BView*>(fDefaultButton)->KeyDown(bytes, 1);
	return true;
}

void BWindow::_Navigate(bool forward, bool jump)
{
	std::vector<BView*> views;
	CollectViews(this, views);
	std::vector<BView*> candidates;
	if (jump) {
		// The first navigable view of every group, in view order; the focus's own group counts
		// as where it stands.
		BView* current = nullptr;
		for (BView* view = fFocus; view != nullptr; view = view->Parent()) {
			if ((view->Flags() & B_NAVIGABLE_JUMP) != 0) {
				current = view;
				break;
			}
		}
		BView* start = nullptr;
		for (BView* group : views) {
			if ((group->Flags() & B_NAVIGABLE_JUMP) == 0)
				continue;
			std::vector<BView*> members{group};
			CollectViews(group, members);
			for (BView* member : members) {
				if (IsNavigable(member)) {
					candidates.push_back(member);
					if (group == current)
						start = member;
					break;
				}
			}
		}
		if (candidates.empty()) {
			_Navigate(forward, false);
			return;
		}
		if (start == nullptr)
			start = fFocus;
		const auto position = std::find(candidates.begin(), candidates.end(), start);
		if (position == candidates.end()) {
			(forward ? candidates.front() : candidates.back())->MakeFocus(true);
			return;
		}
		const size_t index = static_cast<size_t>(position - candidates.begin());
		const size_t count = candidates.size();
		candidates[forward ? (index + 1) % count : (index + count - 1) % count]->MakeFocus(true);
		return;
	}
	for (BView* view : views) {
		if (IsNavigable(view) || view == fFocus)
			candidates.push_back(view);
	}
	if (candidates.empty())
		return;
	const auto position = std::find(candidates.begin(), candidates.end(), fFocus);
	const size_t count = candidates.size();
	size_t index = position == candidates.end()
		? (forward ? count - 1 : 0)
		: static_cast<size_t>(position - candidates.begin());
	for (size_t step = 0; step < count; step++) {
		index = forward ? (index + 1) % count : (index + count - 1) % count;
		if (IsNavigable(candidates[index])) {
			candidates[index]->MakeFocus(true);
			return;
		}
	}
}
