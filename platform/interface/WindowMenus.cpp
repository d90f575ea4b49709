// BWindow's side of menus: the key menu bar, its shortcuts, and the hooks around menu use.
#include <Window.h>

#include <cctype>

#include <MenuBar.h>
#include <MenuItem.h>

namespace {

constexpr uint32 kShortcutModifiers = B_COMMAND_KEY | B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY;

// The enabled item of `menu` or its submenus with this shortcut, or null.
BMenuItem* FindShortcut(BMenu* menu, char key, uint32 modifiers)
{
	if (!menu->IsEnabled())
		return nullptr;
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		if (BMenu* submenu = item->Submenu()) {
			if (BMenuItem* found = FindShortcut(submenu, key, modifiers))
				return found;
			continue;
		}
		uint32 itemModifiers = 0;
		const char shortcut = item->Shortcut(&itemModifiers);
		if (shortcut != 0 && item->IsEnabled() &&
			std::tolower(static_cast<unsigned char>(shortcut)) == key &&
			(itemModifiers & kShortcutModifiers) == modifiers)
			return item;
	}
	return nullptr;
}

} // namespace

BMenuBar* BWindow::KeyMenuBar() const
{
	return fKeyMenuBar;
}

void BWindow::SetKeyMenuBar(BMenuBar* bar)
{
	fKeyMenuBar = bar;
}

void BWindow::MenusBeginning() {}

void BWindow::MenusEnded() {}

bool BWindow::_InvokeMenuShortcut(const char* bytes, int32 modifiers)
{
	if (fKeyMenuBar == nullptr || bytes[0] == '\0' || bytes[1] != '\0')
		return false;
	const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[0])));
	BMenuItem* item =
		FindShortcut(fKeyMenuBar, key, static_cast<uint32>(modifiers) & kShortcutModifiers);
	if (item == nullptr)
		return false;
	item->Invoke();
	return true;
}
