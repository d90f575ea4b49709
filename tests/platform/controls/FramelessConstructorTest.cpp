// Controls made without a frame, as layouts make them: given a frame later, by MoveTo and
// ResizeTo before or after they are attached, they draw exactly as those made with that frame.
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
#include <MenuItem.h>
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

// Builds each control twice, with a frame and without one, and compares the two on the screen
// pixel by pixel. The table kCases pairs the two ways of making a control, and small helpers fill
// both with the same content. The parameterized test puts one in each half of the window, sizes
// the frameless one before or after attaching it, and counts the pixels that differ. The later
// tests check what a frameless control works out for itself, such as a divider, a text rectangle
// or the frame of a box's child.
BPopUpMenu* Sizes()
{
	BPopUpMenu* menu = new BPopUpMenu("size");
	menu->AddItem(new BMenuItem("Small", nullptr));
	menu->AddItem(new BMenuItem("Large", nullptr));
	menu->ItemAt(1)->SetMarked(true);
	return menu;
}

// A list view never deletes its items: these outlive every list of the program's run.
std::vector<std::unique_ptr<BStringItem>> sDays;

BListView* Days(BListView* list)
{
	// Each call makes new items, because the framed and the frameless list exist at the same time
	// and an item carries its own selected state. The vector holds pointers, so its growth does
	// not move the items the lists refer to.
	for (const char* day : {"Monday", "Tuesday", "Wednesday"}) {
		sDays.push_back(std::make_unique<BStringItem>(day));
		list->AddItem(sDays.back().get());
	}
	// With a row selected, the comparison covers the highlight as well as plain rows.
	list->Select(1);
	return list;
}

BMenuBar* Menus(BMenuBar* bar)
{
	bar->AddItem(new BMenu("File"));
	bar->AddItem(new BMenu("Edit"));
	return bar;
}

BTextView* Text(BTextView* view)
{
	view->SetText("Text laid out in the rectangle the view was given.");
	return view;
}

BTabView* Tabs(BTabView* tabs)
{
	tabs->AddTab(new BView(BRect(), "One", B_FOLLOW_NONE, B_WILL_DRAW));
	tabs->AddTab(new BView(BRect(), "Two", B_FOLLOW_NONE, B_WILL_DRAW));
	return tabs;
}

// One row of the table. Both functions return a new, unattached view that the test hands to a
// parent, which then owns it. The name becomes part of the test's name, where only spaces are
// replaced, so it must be unique and hold nothing but letters, digits and spaces.
struct Case {
	const char* name;
	// The same control, made with `frame`, and made without one.
	std::function<BView*(BRect frame)> framed;
	std::function<BView*()> frameless;
	// The frameless one starts with a zero frame; a scroll view stands around its target's.
	bool startsWithZeroFrame = true;
};

// Every control is 150 x 60 pixels at (5, 5) of its half of the window.
const BRect kFrame(5, 5, 154, 64);

// The test parameter is an index into this table, so a new row is tested in both sizings without
// further changes.
const Case kCases[] = {
	{"button", [](BRect f) { return new BButton(f, "b", "Press", nullptr); },
		[] { return new BButton("b", "Press", nullptr); }},
	{"button from its label", [](BRect f) { return new BButton(f, nullptr, "Press", nullptr); },
		[] { return new BButton("Press"); }},
	{"check box", [](BRect f) { return new BCheckBox(f, "c", "Check", nullptr); },
		[] { return new BCheckBox("c", "Check", nullptr); }},
	{"check box from its label",
		[](BRect f) { return new BCheckBox(f, nullptr, "Check", nullptr); },
		[] { return new BCheckBox("Check"); }},
	{"radio button", [](BRect f) { return new BRadioButton(f, "r", "Radio", nullptr); },
		[] { return new BRadioButton("Radio", nullptr); }},
	{"string view", [](BRect f) { return new BStringView(f, "s", "A string"); },
		[] { return new BStringView("s", "A string"); }},
	{"slider",
		[](BRect f) { return new BSlider(f, "sl", "Level", nullptr, 0, 10, B_TRIANGLE_THUMB); },
		[] { return new BSlider("sl", "Level", nullptr, 0, 10, B_HORIZONTAL, B_TRIANGLE_THUMB); }},
	{"vertical slider",
		[](BRect f) {
			BSlider* slider = new BSlider(f, "sl", "Level", nullptr, 0, 10);
			// The constructor used for the framed slider is given no orientation, so it is set
			// afterwards; the frameless one takes it as an argument.
			slider->SetOrientation(B_VERTICAL);
			return slider;
		},
		[] { return new BSlider("sl", "Level", nullptr, 0, 10, B_VERTICAL); }},
	{"list view", [](BRect f) { return Days(new BListView(f, "l")); },
		[] { return Days(new BListView("l")); }},
	{"menu field", [](BRect f) { return new BMenuField(f, "m", "Size:", Sizes()); },
		[] { return new BMenuField("m", "Size:", Sizes()); }},
	{"menu field from its label",
		[](BRect f) { return new BMenuField(f, nullptr, "Size:", Sizes()); },
		[] { return new BMenuField("Size:", Sizes()); }},
	{"menu bar",
		[](BRect f) { return Menus(new BMenuBar(f, "bar", B_FOLLOW_NONE, B_ITEMS_IN_ROW, false)); },
		[] { return Menus(new BMenuBar("bar")); }},
	{"box",
		[](BRect f) {
			BBox* box = new BBox(f, "box");
			box->SetLabel("Group");
			return box;
		},
		[] {
			BBox* box = new BBox("box");
			box->SetLabel("Group");
			return box;
		}},
	{"status bar",
		[](BRect f) {
			BStatusBar* bar = new BStatusBar(f, "st", "Copying", "of 4");
			// Some progress, so that the filled part of the bar is compared too.
			bar->Update(40);
			return bar;
		},
		[] {
			BStatusBar* bar = new BStatusBar("st", "Copying", "of 4");
			bar->Update(40);
			return bar;
		}},
	{"text view",
		[](BRect f) {
			// The frameless text view keeps its text rectangle 2 pixels inside its bounds, so the
			// framed one is given the same: (2, 2, 147, 57) for a frame 149 wide and 59 high. With
			// another rectangle the text could wrap differently and the pixels would not match.
			return Text(new BTextView(f, "t", BRect(2, 2, f.Width() - 2, f.Height() - 2),
				B_FOLLOW_NONE, B_WILL_DRAW | B_PULSE_NEEDED));
		},
		[] { return Text(new BTextView("t")); }},
	{"scroll bar", [](BRect f) { return new BScrollBar(f, "sb", nullptr, 0, 100, B_HORIZONTAL); },
		[] { return new BScrollBar("sb", nullptr, 0, 100, B_HORIZONTAL); }},
	{"scroll view",
		[](BRect f) {
			// The target's frame is the scroll view's, less the border and the bar.
			BListView* list = Days(new BListView(
				BRect(f.left + 2, f.top + 2, f.right - 2 - B_V_SCROLL_BAR_WIDTH, f.bottom - 2),
				"l"));
			return new BScrollView("sv", list, B_FOLLOW_NONE, 0, false, true);
		},
		[] { return new BScrollView("sv", Days(new BListView("l")), 0, false, true); }, false},
	{"tab view",
		[](BRect f) { return Tabs(new BTabView(f, "tabs", B_WIDTH_FROM_WIDEST, B_FOLLOW_NONE)); },
		[] { return Tabs(new BTabView("tabs")); }},
};

// Whether MoveTo and ResizeTo reach the control while it has no window yet or when it is already
// in one.
enum class Sizing { kBeforeAttaching, kAfterAttaching };

// The parameter holds an index into kCases and the moment of sizing.
class FramelessConstructorTest : public ControlsTest,
								 public ::testing::WithParamInterface<std::tuple<int, Sizing>> {};

TEST_P(FramelessConstructorTest, DrawsAsTheControlMadeWithTheFrameItIsGiven)
{
	const Case& c = kCases[std::get<0>(GetParam())];
	const Sizing sizing = std::get<1>(GetParam());
	// Two halves of 160 pixels fill the 320 pixel wide panel. Both controls get the same frame
	// within their half, so their coordinates agree and only the way they were made differs.
	BView* left = new BView(BRect(0, 0, 159, 239), "left", B_FOLLOW_NONE, B_WILL_DRAW);
	BView* right = new BView(BRect(160, 0, 319, 239), "right", B_FOLLOW_NONE, B_WILL_DRAW);
	for (BView* half : {left, right}) {
		half->SetViewColor(kPanel);
		fPanel->AddChild(half);
	}
	left->AddChild(c.framed(kFrame));
	BView* frameless = c.frameless();
	// Checked before the control is placed or attached, so the flag and the zero frame come from
	// the constructor alone.
	EXPECT_NE(frameless->Flags() & B_SUPPORTS_LAYOUT, 0u) << c.name;
	if (c.startsWithZeroFrame) {
		EXPECT_EQ(frameless->Frame(), BRect(0, 0, 0, 0)) << c.name;
	}
	const auto place = [&] {
		frameless->MoveTo(kFrame.LeftTop());
		// Width() and Height() are one less than the number of pixels, 149 and 59 here, which is
		// also how ResizeTo measures.
		frameless->ResizeTo(kFrame.Width(), kFrame.Height());
	};
	if (sizing == Sizing::kBeforeAttaching)
		place();
	right->AddChild(frameless);
	if (sizing == Sizing::kAfterAttaching)
		place();
	// Waits until everything is drawn; the screen is read only after this.
	Show();

	// The areas are converted from the halves, not from the controls, so a control that ended up
	// in the wrong place shows as different pixels instead of being followed there.
	const ScreenShot framedShot(OnScreen(left, kFrame));
	const ScreenShot framelessShot(OnScreen(right, kFrame));
	const BPoint framedCorner = OnScreen(left, kFrame.LeftTop());
	const BPoint framelessCorner = OnScreen(right, kFrame.LeftTop());
	int32 differences = 0;
	// Both ends are included: offsets 0 to 149 and 0 to 59 make 9000 pixels compared. At() takes
	// screen coordinates, hence the corner of each shot is added.
	for (int32 y = 0; y <= int32(kFrame.Height()); y++) {
		for (int32 x = 0; x <= int32(kFrame.Width()); x++) {
			differences += framedShot.At(int32(framedCorner.x) + x, int32(framedCorner.y) + y) ==
					framelessShot.At(int32(framelessCorner.x) + x, int32(framelessCorner.y) + y)
				? 0
				: 1;
		}
	}
	EXPECT_EQ(differences, 0) << c.name;
	// Both drew: the area is not all panel.
	EXPECT_LT(
		framedShot.Count(ToRgb(kPanel)), (kFrame.IntegerWidth() + 1) * (kFrame.IntegerHeight() + 1))
		<< c.name;
}

// Combines every row with both sizings. Test names may hold only letters, digits and underscores,
// so "check box" sized before attaching becomes "check_box_sized_before".
INSTANTIATE_TEST_SUITE_P(EveryControl, FramelessConstructorTest,
	::testing::Combine(::testing::Range(0, int(std::size(kCases))),
		::testing::Values(Sizing::kBeforeAttaching, Sizing::kAfterAttaching)),
	[](const ::testing::TestParamInfo<std::tuple<int, Sizing>>& info) {
		std::string name = kCases[std::get<0>(info.param)].name;
		for (char& c : name) {
			if (c == ' ')
				c = '_';
		}
		return name +
			(std::get<1>(info.param) == Sizing::kBeforeAttaching ? "_sized_before"
																 : "_sized_after");
	});

class FramelessControlTest : public ControlsTest {};

TEST_F(FramelessControlTest, ATextControlsDividerStandsJustPastItsLabel)
{
	BTextControl* control = new BTextControl("name", "Name:", "Ada", nullptr);
	BTextControl* bare = new BTextControl("bare", nullptr, "Ada", nullptr);
	BAutolock lock(fWindow);
	// The label's width is rounded up before the gap of 6 is added, so a label 31.4 wide would put
	// the divider at 38. Without a label there is no gap either, and the divider is 0.
	EXPECT_EQ(control->Divider(), std::ceil(control->StringWidth("Name:")) + 6);
	EXPECT_EQ(bare->Divider(), 0);
	EXPECT_STREQ(control->Text(), "Ada");
	BTextControl* fromLabel = new BTextControl("Name:", "Ada", nullptr);
	EXPECT_EQ(fromLabel->Divider(), control->Divider());
	EXPECT_EQ(fromLabel->Name(), nullptr);
	// These were never attached, so no window deletes them. The casts give the braced list one
	// element type, which the loop needs.
	for (BView* view :
		{static_cast<BView*>(control), static_cast<BView*>(bare), static_cast<BView*>(fromLabel)})
		delete view;
}

TEST_F(FramelessControlTest, ABoxChildWithoutAFrameFillsTheInnerFrameAndFollowsTheLabel)
{
	// BRect() is not a valid rectangle, which marks the child as having no frame of its own; the
	// box then keeps it at its inner frame.
	BView* inside = new BView(BRect(), "inside", B_FOLLOW_NONE, B_WILL_DRAW);
	BBox* box = new BBox("box", B_WILL_DRAW | B_FRAME_EVENTS, B_FANCY_BORDER, inside);
	BAutolock lock(fWindow);
	fPanel->AddChild(box);
	box->ResizeTo(199, 99);
	EXPECT_EQ(inside->Parent(), box);
	EXPECT_EQ(inside->Frame(), box->InnerFrame());
	box->SetLabel("Group");
	EXPECT_EQ(inside->Frame(), box->InnerFrame());
	// The equality above would also hold if the label moved neither rectangle; this shows that it
	// pushed the child down.
	EXPECT_GT(inside->Frame().top, 2);
	box->SetBorder(B_NO_BORDER);
	EXPECT_EQ(inside->Frame(), box->InnerFrame());

	// A child with a frame of its own keeps it.
	BView* placed = new BView(BRect(5, 5, 24, 24), "placed", B_FOLLOW_NONE, B_WILL_DRAW);
	BBox* plain = new BBox(B_PLAIN_BORDER, placed);
	EXPECT_EQ(plain->Border(), B_PLAIN_BORDER);
	EXPECT_EQ(placed->Frame(), BRect(5, 5, 24, 24));
	// Never attached, so it is deleted here, and its child goes with it.
	delete plain;
}

TEST_F(FramelessControlTest, ATextViewsTextRectFollowsItsBounds)
{
	BTextView* view = new BTextView("text");
	BAutolock lock(fWindow);
	fPanel->AddChild(view);
	view->ResizeTo(99, 49);
	// The rectangle stays 2 pixels inside the bounds on each side: bounds of 0 to 99 and 0 to 49
	// give (2, 2, 97, 47). The second resize shows that it is computed again and not just once.
	EXPECT_EQ(view->TextRect(), BRect(2, 2, 97, 47));
	view->ResizeTo(59, 29);
	EXPECT_EQ(view->TextRect(), BRect(2, 2, 57, 27));
}

TEST_F(FramelessControlTest, AMenuBarAttachedWithoutAFrameRunsAcrossItsParent)
{
	BMenuBar* bar = Menus(new BMenuBar("bar"));
	fPanel->AddChild(bar);
	Show();
	BAutolock lock(fWindow);
	EXPECT_EQ(bar->Frame().left, 0);
	EXPECT_EQ(bar->Frame().right, fPanel->Bounds().right);
	float width = 0;
	float height = 0;
	bar->GetPreferredSize(&width, &height);
	// The bar takes its width from the parent but its height from its own preferred size.
	EXPECT_EQ(bar->Frame().Height(), height);
	EXPECT_EQ(fWindow->KeyMenuBar(), bar);
}

TEST_F(FramelessControlTest, AListMadeWithNoArgumentsIsASingleSelectionList)
{
	BListView list;
	EXPECT_EQ(list.ListType(), B_SINGLE_SELECTION_LIST);
	EXPECT_EQ(list.Name(), nullptr);
	BListView multiple("many", B_MULTIPLE_SELECTION_LIST);
	EXPECT_EQ(multiple.ListType(), B_MULTIPLE_SELECTION_LIST);
	EXPECT_STREQ(multiple.Name(), "many");
	EXPECT_EQ(multiple.Frame(), BRect(0, 0, 0, 0));
}

} // namespace
