// The sizes controls offer layouts: from their labels, fonts and parts, which way they may grow,
// and the explicit sizes an application sets over them.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ListView.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Slider.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TabView.h>
#include <TextControl.h>
#include <TextView.h>

#include "ControlsFixture.h"

namespace {

// Measures the least, preferred and greatest sizes that controls report to a layout. One
// parameterised test takes each kind of control from a table and checks that the sizes are in
// order and that the greatest is unlimited only in the directions the table names. The tests after
// it compare sizes with the text, borders, bars and children they are made of. Views are added to
// the fixture's panel before they are measured, and the window is locked meanwhile.
BSize Preferred(BView* view)
{
	float width = 0;
	float height = 0;
	view->GetPreferredSize(&width, &height);
	return BSize(width, height);
}

// Which ways a control may grow beyond its preferred size.
enum class Grows { kNeither, kAcross, kDown, kBoth };

struct Case {
	const char* name;
	// A function rather than a view, because the table is filled before main runs and a control
	// should be made only inside its test, once the fixture is set up.
	std::function<BView*()> make;
	Grows grows;
};

// Tests refer to these by index, and the suite's range follows the length of the table, so a new
// row is tested with no other change. Each name must stay unique, since it becomes a test name.
const Case kCases[] = {
	{"button", [] { return new BButton("b", "Press me", nullptr); }, Grows::kNeither},
	{"string view", [] { return new BStringView("s", "Some text"); }, Grows::kNeither},
	{"check box", [] { return new BCheckBox("c", "Check", nullptr); }, Grows::kAcross},
	{"radio button", [] { return new BRadioButton("r", "Radio", nullptr); }, Grows::kAcross},
	{"text control", [] { return new BTextControl("t", "Name:", "", nullptr); }, Grows::kAcross},
	{"menu field", [] { return new BMenuField("m", "Size:", new BPopUpMenu("size")); },
		Grows::kAcross},
	{"status bar", [] { return new BStatusBar("st", "Copying"); }, Grows::kAcross},
	{"menu bar", [] { return new BMenuBar("bar"); }, Grows::kAcross},
	{"slider", [] { return new BSlider("sl", "Level", nullptr, 0, 10, B_HORIZONTAL); },
		Grows::kAcross},
	{"vertical slider", [] { return new BSlider("sl", "Level", nullptr, 0, 10, B_VERTICAL); },
		Grows::kDown},
	{"horizontal scroll bar", [] { return new BScrollBar("h", nullptr, 0, 10, B_HORIZONTAL); },
		Grows::kAcross},
	{"vertical scroll bar", [] { return new BScrollBar("v", nullptr, 0, 10, B_VERTICAL); },
		Grows::kDown},
	{"list view", [] { return new BListView("l"); }, Grows::kBoth},
	{"text view", [] { return new BTextView("t"); }, Grows::kBoth},
	{"tab view", [] { return new BTabView("tabs"); }, Grows::kBoth},
	{"box", [] { return new BBox("box"); }, Grows::kBoth},
};

// The parameter is an index into kCases.
class ControlSizesTest : public ControlsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ControlSizesTest, MinimumUpToPreferredUpToMaximumGrowingOnlyWhereItMay)
{
	const Case& c = kCases[GetParam()];
	BView* view = c.make();
	BAutolock lock(fWindow);
	// From here on the panel owns the view, so the test does not delete it.
	fPanel->AddChild(view);
	const BSize min = view->MinSize();
	const BSize max = view->MaxSize();
	const BSize preferred = view->PreferredSize();
	EXPECT_GT(min.width, 0) << c.name;
	EXPECT_GT(min.height, 0) << c.name;
	EXPECT_LE(min.width, preferred.width) << c.name;
	EXPECT_LE(min.height, preferred.height) << c.name;
	const bool across = c.grows == Grows::kAcross || c.grows == Grows::kBoth;
	const bool down = c.grows == Grows::kDown || c.grows == Grows::kBoth;
	// Checked in both directions: a control that may not grow must have exactly its preferred size
	// as its maximum, not merely some limit.
	EXPECT_EQ(max.width, across ? B_SIZE_UNLIMITED : preferred.width) << c.name;
	EXPECT_EQ(max.height, down ? B_SIZE_UNLIMITED : preferred.height) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryControl, ControlSizesTest,
	::testing::Range(0, int(std::size(kCases))), [](const ::testing::TestParamInfo<int>& info) {
		std::string name = kCases[info.param].name;
		for (char& c : name) {
			// Test names may not contain spaces: "vertical scroll bar" becomes
			// "vertical_scroll_bar".
			if (c == ' ')
				c = '_';
		}
		return name;
	});

class ControlMetricsTest : public ControlsTest {};

TEST_F(ControlMetricsTest, AButtonIsAsLargeAsItsLabelNeedsAndExplicitSizesWin)
{
	BButton* button = new BButton("b", "Press me", nullptr);
	BAutolock lock(fWindow);
	fPanel->AddChild(button);
	EXPECT_EQ(button->PreferredSize(), Preferred(button));
	EXPECT_EQ(button->MinSize(), Preferred(button));
	// Kept from before the longer label, to show below that the width follows the text while the
	// height does not.
	const BSize shortLabel = button->PreferredSize();
	button->SetLabel("Press me, and then once more");
	EXPECT_GT(button->PreferredSize().width, shortLabel.width);
	EXPECT_EQ(button->PreferredSize().height, shortLabel.height);

	// B_SIZE_UNSET leaves that direction to the control, so only the width is overridden and the
	// height is still the button's own.
	button->SetExplicitMaxSize(BSize(B_SIZE_UNLIMITED, B_SIZE_UNSET));
	EXPECT_EQ(button->MaxSize().width, B_SIZE_UNLIMITED);
	EXPECT_EQ(button->MaxSize().height, shortLabel.height);
	button->SetExplicitMinSize(BSize(300, B_SIZE_UNSET));
	EXPECT_EQ(button->MinSize().width, 300);
}

TEST_F(ControlMetricsTest, AScrollViewIsItsTargetWithTheBorderAndTheBars)
{
	BListView* list = new BListView("l");
	// The list does not own its items: they go after it has let them go.
	std::vector<std::unique_ptr<BStringItem>> items;
	// The items are heap objects held by the vector, so the pointers given to the list stay valid
	// while the vector grows.
	for (const char* day : {"Monday", "Tuesday"}) {
		items.push_back(std::make_unique<BStringItem>(day));
		list->AddItem(items.back().get());
	}
	// The scroll view takes the list as its child, so adding the scroll view to the panel brings
	// both in.
	BScrollView* scroll = new BScrollView("sv", list, 0, true, true);
	BAutolock lock(fWindow);
	fPanel->AddChild(scroll);
	const BSize target = list->PreferredSize();
	const BSize around = scroll->PreferredSize();
	// A two-pixel border on each side, and a bar beside and below.
	EXPECT_EQ(around.width, target.width + 4 + B_V_SCROLL_BAR_WIDTH);
	EXPECT_EQ(around.height, target.height + 4 + B_H_SCROLL_BAR_HEIGHT);
	// Borders and bars have fixed sizes, so the scroll view may grow wherever its target may, and
	// a list grows both ways.
	EXPECT_EQ(scroll->MaxSize().width, B_SIZE_UNLIMITED);
	// At the least, room for both bars' arrows and thumbs.
	EXPECT_GE(scroll->MinSize().height, scroll->ScrollBar(B_VERTICAL)->MinSize().height);

	// Laid out at its preferred size, the target gets its own.
	scroll->ResizeTo(around.width, around.height);
	EXPECT_EQ(list->Bounds().Width(), target.width);
	EXPECT_EQ(list->Bounds().Height(), target.height);
	// The items die with this function but the list lives on in the panel, so it must let go of
	// them first.
	list->MakeEmpty();
}

TEST_F(ControlMetricsTest, AListPrefersItsWidestTextAndAllItsItems)
{
	BListView* list = new BListView("l");
	// These items live on the stack, so the list has to be emptied before the test ends.
	BStringItem wednesday("Wednesday");
	BStringItem may("May");
	list->AddItem(&wednesday);
	list->AddItem(&may);
	BAutolock lock(fWindow);
	fPanel->AddChild(list);
	const BSize preferred = list->PreferredSize();
	// The wider of the two texts decides, rounded up to whole pixels, plus 8 for the space around
	// it.
	EXPECT_EQ(preferred.width, std::ceil(list->StringWidth("Wednesday")) + 8);
	// The list starts at 0, so the bottom of the last item is also the height as the distance
	// between the edges.
	EXPECT_EQ(preferred.height, list->ItemFrame(1).bottom);
	list->MakeEmpty();
}

TEST_F(ControlMetricsTest, ABoxIsItsChildWithTheBorderAndTheLabelAround)
{
	BButton* button = new BButton("b", "Inside", nullptr);
	BBox* box = new BBox("box", B_WILL_DRAW, B_FANCY_BORDER, button);
	// Set before anything is measured, because the label moves the top of the inner frame down.
	box->SetLabel("Group");
	BAutolock lock(fWindow);
	fPanel->AddChild(box);
	const BSize child = button->PreferredSize();
	const BRect inner = box->InnerFrame();
	const BRect bounds = box->Bounds();
	// The margins are differences between the two frames, so they do not depend on the box's
	// present size. With a two-pixel border on each side the width is the child's plus 4.
	EXPECT_EQ(box->PreferredSize().width,
		child.width + (inner.left - bounds.left) + (bounds.right - inner.right));
	EXPECT_EQ(box->PreferredSize().height,
		child.height + (inner.top - bounds.top) + (bounds.bottom - inner.bottom));
	// A button does not grow, so neither does the box around it. The empty box in the table above,
	// with no child to limit it, grows both ways.
	EXPECT_EQ(box->MaxSize(), box->PreferredSize());
}

TEST_F(ControlMetricsTest, ATabViewHoldsItsTabsAndItsLargestView)
{
	BTabView* tabs = new BTabView("tabs");
	// The tabs have to fit both views, so the smaller one is there to show that it does not decide
	// the size.
	BButton* small = new BButton("One", "Small", nullptr);
	BButton* large = new BButton("Two", "A much larger button", nullptr);
	tabs->AddTab(small);
	tabs->AddTab(large);
	BAutolock lock(fWindow);
	fPanel->AddChild(tabs);
	const BSize min = tabs->MinSize();
	// A two-pixel border on each side, and the container's top just below the tabs' row.
	EXPECT_EQ(min.width, large->MinSize().width + 4);
	// The row of tabs and one more pixel lie above the view, and the two-pixel border lies below
	// it.
	EXPECT_EQ(min.height, tabs->TabHeight() + 1 + large->MinSize().height + 2);
	// At its least size the tab view must leave the largest view exactly the least size that view
	// asks for, with nothing over.
	tabs->ResizeTo(min.width, min.height);
	EXPECT_EQ(large->Bounds().Width(), large->MinSize().width);
	EXPECT_EQ(large->Bounds().Height(), large->MinSize().height);
}

TEST_F(ControlMetricsTest, ASliderGrowsAlongItsBarFromRoomForItsLabels)
{
	BSlider* slider = new BSlider("sl", "A long slider label", nullptr, 0, 10, B_HORIZONTAL);
	BAutolock lock(fWindow);
	fPanel->AddChild(slider);
	// A width here is the distance between the edge pixels, one less than their number: a label
	// 100 pixels wide fits a width of 99.
	EXPECT_GE(slider->MinSize().width, std::ceil(slider->StringWidth("A long slider label")) - 1);
	EXPECT_GE(slider->PreferredSize().width, slider->MinSize().width);
	// The two limit labels share one row, so the least width has to hold them side by side and not
	// just the longer one.
	slider->SetLimitLabels("Nothing at all", "Everything there is");
	EXPECT_GE(slider->MinSize().width,
		std::ceil(
			slider->StringWidth("Nothing at all") + slider->StringWidth("Everything there is")));
}

} // namespace
