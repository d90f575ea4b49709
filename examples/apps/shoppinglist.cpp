// shoppinglist: a list with multiple selection (Shift-click for a range, Command-click for one
// more), a pop-up menu on the secondary button and an Edit menu, written the way an application
// for the platform is written.
#include <Application.h>
#include <Button.h>
#include <ListView.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <String.h>
#include <StringView.h>
#include <TextControl.h>
#include <Window.h>

#include <stdio.h>
#include <string.h>

// Keeps a list of text items that the entry field, the menus and the list itself change by sending
// messages to the window. The window's MessageReceived() does the work, so the Edit menu and the
// pop-up menu share the same code for the same command. Whether an item is bought is stored only
// as a mark at the start of its text, and the status line is counted afresh from the items each
// time.
static const uint32 kMsgAdd = 'add ';
static const uint32 kMsgRemove = 'rmov';
static const uint32 kMsgToggleBought = 'bght';
static const uint32 kMsgSelectAll = 'sall';
static const uint32 kMsgSelection = 'slct';

// Both the state and its display: "Milk" becomes "[x] Milk" and back. An item typed in with this
// prefix therefore counts as bought from the start.
static const char* kBoughtMark = "[x] ";

// The list opens a pop-up menu of what can be done with the items under a secondary click.
class ShoppingListView : public BListView {
public:
	ShoppingListView(BRect frame)
		:
		BListView(frame, "list", B_MULTIPLE_SELECTION_LIST, B_FOLLOW_ALL)
	{
	}

	void MouseDown(BPoint where)
	{
		int32 buttons = 0;
		// BView's MouseDown() gets only the position, so the buttons have to be read from the
		// message being handled. If the field is missing, buttons stays 0 and the click is treated
		// as a primary one.
		Window()->CurrentMessage()->FindInt32("buttons", &buttons);
		if ((buttons & B_SECONDARY_MOUSE_BUTTON) == 0) {
			BListView::MouseDown(where);
			return;
		}
		int32 index = IndexOf(where);
		// A click on an unselected item selects it alone, while a click inside a selection leaves
		// that as it is, so the menu can act on several items. Below the last item the index is
		// negative and the existing selection is used.
		if (index >= 0 && !IsItemSelected(index))
			Select(index);
		if (CurrentSelection() < 0)
			return;

		// Can live on the stack because Go() is called without its asynchronous option and returns
		// only once the menu has closed.
		BPopUpMenu menu("actions", false, false);
		menu.AddItem(new BMenuItem("Bought / not bought", new BMessage(kMsgToggleBought)));
		menu.AddItem(new BMenuItem("Remove", new BMessage(kMsgRemove)));
		// Reaches only the items already in the menu, so it comes after the last AddItem().
		menu.SetTargetForItems(Window());
		// The window goes on drawing while the menu is open; the chosen item sends its message.
		menu.Go(ConvertToScreen(where), true, true);
	}
};

class ShoppingWindow : public BWindow {
public:
	ShoppingWindow()
		:
		BWindow(BRect(100, 100, 379, 419), "Shopping list", B_TITLED_WINDOW,
			B_QUIT_ON_WINDOW_CLOSE)
	{
		BMenuBar* menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 19), "menu");
		BMenu* fileMenu = new BMenu("File");
		fileMenu->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
		menuBar->AddItem(fileMenu);
		BMenu* editMenu = new BMenu("Edit");
		editMenu->AddItem(new BMenuItem("Select all items", new BMessage(kMsgSelectAll)));
		editMenu->AddItem(new BMenuItem("Bought / not bought", new BMessage(kMsgToggleBought),
			'B'));
		editMenu->AddItem(new BMenuItem("Remove", new BMessage(kMsgRemove), 'D'));
		menuBar->AddItem(editMenu);
		AddChild(menuBar);

		BRect rect = Bounds();
		rect.top = 20;
		BView* background = new BView(rect, "background", B_FOLLOW_ALL, B_WILL_DRAW);
		background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(background);

		// The positions below are relative to the background, not the window. At the starting size
		// it is 279 wide and 299 high, so the entry ends at 199, the button spans 209 to 269 and
		// the list ends at 265, above the status line at 275.
		float width = background->Bounds().Width();
		float height = background->Bounds().Height();
		fEntry = new BTextControl(BRect(10, 10, width - 80, 30), "entry", NULL, "",
			new BMessage(kMsgAdd), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
		background->AddChild(fEntry);
		BButton* add = new BButton(BRect(width - 70, 8, width - 10, 32), "add", "Add",
			new BMessage(kMsgAdd), B_FOLLOW_RIGHT | B_FOLLOW_TOP);
		background->AddChild(add);
		SetDefaultButton(add);

		fList = new ShoppingListView(
			BRect(10, 42, width - 10 - B_V_SCROLL_BAR_WIDTH, height - 34));
		// Sent when the selection changes, which keeps the selected count in the status line
		// current; the invocation message below goes out on a double click or Enter in the list.
		fList->SetSelectionMessage(new BMessage(kMsgSelection));
		fList->SetInvocationMessage(new BMessage(kMsgToggleBought));
		background->AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL, 0, false, true));

		fStatus = new BStringView(BRect(10, height - 24, width - 10, height - 8), "status", "",
			B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		background->AddChild(fStatus);

		const char* items[] = {"Bread", "Milk", "Apples", "Coffee", "Rice", "Soap"};
		for (size_t i = 0; i < sizeof(items) / sizeof(items[0]); i++)
			fList->AddItem(new BStringItem(items[i]));
		fEntry->MakeFocus(true);
		_ShowStatus();
	}

	// A BListView does not delete its items, so they are freed here, while the list still exists:
	// the window's base destructor deletes the views afterwards.
	~ShoppingWindow()
	{
		for (int32 i = fList->CountItems() - 1; i >= 0; i--)
			delete fList->RemoveItem(i);
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kMsgAdd:
				// Empty text adds nothing. Clearing the entry after an add also means that a
				// second message for the same text, from the field or the button, finds it empty
				// and adds no duplicate.
				if (fEntry->Text()[0] != '\0') {
					fList->AddItem(new BStringItem(fEntry->Text()));
					fEntry->SetText("");
				}
				_ShowStatus();
				break;
			case kMsgSelectAll:
				// No call to _ShowStatus() is needed, as the changed selection makes the list send
				// kMsgSelection.
				fList->Select(0, fList->CountItems() - 1);
				break;
			case kMsgToggleBought:
				for (int32 i = fList->CurrentSelection(); i >= 0;
						i = fList->CurrentSelection(i + 1))
					_ToggleBought(i);
				_ShowStatus();
				break;
			case kMsgRemove:
				// From the end, so that the indices still to go stay where they are.
				for (int32 i = fList->CountItems() - 1; i >= 0; i--) {
					if (fList->IsItemSelected(i))
						delete fList->RemoveItem(i);
				}
				_ShowStatus();
				break;
			case kMsgSelection:
				_ShowStatus();
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	// An index outside the list gives a NULL item and changes nothing. Setting an item's text does
	// not redraw it, hence the InvalidateItem() at the end.
	void _ToggleBought(int32 index)
	{
		BStringItem* item = dynamic_cast<BStringItem*>(fList->ItemAt(index));
		if (item == NULL)
			return;
		BString text(item->Text());
		if (text.StartsWith(kBoughtMark))
			text.Remove(0, strlen(kBoughtMark));
		else
			text.Prepend(kBoughtMark);
		item->SetText(text.String());
		fList->InvalidateItem(index);
	}

	void _ShowStatus()
	{
		int32 selected = 0;
		int32 bought = 0;
		for (int32 i = 0; i < fList->CountItems(); i++) {
			if (fList->IsItemSelected(i))
				selected++;
			BStringItem* item = dynamic_cast<BStringItem*>(fList->ItemAt(i));
			if (item != NULL && BString(item->Text()).StartsWith(kBoughtMark))
				bought++;
		}
		// Three counts of ten digits and the fixed words come to 56 characters, so the text fits.
		char text[64];
		snprintf(text, sizeof(text), "%d items, %d bought, %d selected",
			(int)fList->CountItems(), (int)bought, (int)selected);
		fStatus->SetText(text);
	}

	BTextControl* fEntry;
	ShoppingListView* fList;
	BStringView* fStatus;
};

class ShoppingApp : public BApplication {
public:
	ShoppingApp()
		:
		BApplication("application/x-vnd.example-shoppinglist")
	{
	}

	void ReadyToRun()
	{
		(new ShoppingWindow())->Show();
	}
};

int main()
{
	ShoppingApp app;
	app.Run();
	return 0;
}
