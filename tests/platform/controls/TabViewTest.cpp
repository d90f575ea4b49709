// Tab views: adding, selecting and removing tabs, by call, click and key, and what each shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <TabView.h>

#include "ControlsFixture.h"

namespace {

using saffron::Desktop;

constexpr Rgb kRed{200, 40, 40};
constexpr Rgb kGreen{40, 160, 40};
constexpr Rgb kBlue{40, 40, 200};

// A page of one colour, made as a layout would make it (no frame of its own) or with one.
BView* Page(const char* name, Rgb color, BRect frame = BRect())
{
	// The default BRect() is an invalid rectangle, and this is how the tab view tells a page to be
	// fitted to the container from one that keeps its own frame.
	BView* page = new BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	page->SetViewColor(color.red, color.green, color.blue);
	return page;
}

// Counts the Select calls that reach the hook, as applications that override it see them.
class CountingTabView : public BTabView {
public:
	using BTabView::BTabView;

	// The call is counted before the base class decides, so a Select that the base refuses, as for
	// a disabled tab, counts too. Without the call to the base the selection would not change.
	void Select(int32 index) override
	{
		fSelects++;
		BTabView::Select(index);
	}

	int32 fSelects = 0;
};

// Three tabs with pages of different colours are added before the tab view joins a window, so a
// single pixel from the container's middle tells which page is shown. The helpers take the
// window's lock themselves and give back screen coordinates or plain values, which lets the tests
// click, read and compare without holding it.
class TabViewTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fTabs = new CountingTabView(BRect(10, 10, 289, 209), "tabs");
		fTabs->AddTab(Page("General", kRed));
		fTabs->AddTab(Page("Colours", kGreen));
		fTabs->AddTab(Page("Advanced", kBlue));
		fPanel->AddChild(fTabs);
	}

	// The middle of the container, on screen.
	BPoint Inside()
	{
		BAutolock lock(fWindow);
		const BRect bounds = fTabs->ContainerView()->Bounds();
		return fTabs->ContainerView()->ConvertToScreen(
			BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
	}

	BPoint TabMiddle(int32 index)
	{
		BAutolock lock(fWindow);
		const BRect frame = fTabs->TabFrame(index);
		return fTabs->ConvertToScreen(
			BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2 + 2));
	}

	Rgb Shown()
	{
		// A rectangle whose corners are the same point takes in a single pixel, enough because a
		// page has one colour.
		const BPoint point = Inside();
		return ScreenShot(BRect(point, point)).At(int32(point.x), int32(point.y));
	}

	int32 Selection()
	{
		BAutolock lock(fWindow);
		return fTabs->Selection();
	}

	CountingTabView* fTabs = nullptr;
};

TEST_F(TabViewTest, TheFirstTabAddedIsShownAndEveryViewIsAttachedToTheWindow)
{
	Show();
	EXPECT_EQ(Selection(), 0);
	EXPECT_EQ(Shown(), kRed);
	BAutolock lock(fWindow);
	ASSERT_EQ(fTabs->CountTabs(), 3);
	for (int32 index = 0; index < 3; index++) {
		BView* view = fTabs->ViewForTab(index);
		EXPECT_EQ(view->Parent(), fTabs->ContainerView());
		EXPECT_EQ(view->Window(), fWindow);
		// The pages not selected are hidden but stay attached to the window.
		EXPECT_EQ(view->IsHidden(), index != 0) << index;
		EXPECT_EQ(fTabs->TabAt(index)->IsSelected(), index == 0);
	}
	EXPECT_STREQ(fTabs->TabAt(1)->Label(), "Colours");
	EXPECT_EQ(fTabs->IndexOf(fTabs->TabAt(2)), 2);
	// A null tab or an index past the end is answered with -1, null or an invalid rectangle, not
	// with an error.
	EXPECT_EQ(fTabs->IndexOf(nullptr), -1);
	EXPECT_EQ(fTabs->TabAt(3), nullptr);
	EXPECT_FALSE(fTabs->TabFrame(3).IsValid());
}

TEST_F(TabViewTest, AClickOnATabShowsItsViewThroughTheSelectHook)
{
	Show();
	// The later count is compared with this one, so calls made while the tabs were set up do not
	// matter.
	const int32 selectsBefore = fTabs->fSelects;
	Click(TabMiddle(2));
	EXPECT_EQ(Selection(), 2);
	EXPECT_EQ(Shown(), kBlue);
	Click(TabMiddle(1));
	EXPECT_EQ(Selection(), 1);
	EXPECT_EQ(Shown(), kGreen);
	BAutolock lock(fWindow);
	// Two clicks must give exactly two calls through the virtual Select, so an override sees a
	// user's choice once.
	EXPECT_EQ(fTabs->fSelects - selectsBefore, 2);
	EXPECT_EQ(fTabs->FocusTab(), 1);
	EXPECT_TRUE(fTabs->ViewForTab(2)->IsHidden());
}

TEST_F(TabViewTest, ADisabledTabIsNeitherClickedNorSelected)
{
	{
		BAutolock lock(fWindow);
		fTabs->TabAt(1)->SetEnabled(false);
	}
	Show();
	Click(TabMiddle(1));
	EXPECT_EQ(Selection(), 0);
	EXPECT_EQ(Shown(), kRed);
	BAutolock lock(fWindow);
	// A direct call is refused just as the click was, and the first tab stays selected.
	fTabs->Select(1);
	EXPECT_EQ(fTabs->Selection(), 0);
}

TEST_F(TabViewTest, ArrowKeysWalkTheEnabledTabsWhileTheViewHasTheFocus)
{
	{
		BAutolock lock(fWindow);
		fTabs->TabAt(1)->SetEnabled(false);
		fTabs->MakeFocus(true);
	}
	Show();
	struct Step {
		const char* key;
		int32 selection;
		Rgb shown;
	};
	// A key is passed as a string, so its one byte needs a terminating zero.
	const char left[] = {B_LEFT_ARROW, 0};
	const char right[] = {B_RIGHT_ARROW, 0};
	const char home[] = {B_HOME, 0};
	const char end[] = {B_END, 0};
	const char down[] = {B_DOWN_ARROW, 0};
	// The steps build on each other: each begins at the selection the one before left. Down,
	// pressed on the first tab, moves on as the right arrow does and so also passes over the
	// disabled tab to 2.
	const Step steps[] = {
		{right, 2, kBlue}, // over the disabled tab
		{right, 2, kBlue}, // the last stays
		{left, 0, kRed},
		{left, 0, kRed}, // the first stays
		{end, 2, kBlue},
		{home, 0, kRed},
		{down, 2, kBlue},
	};
	for (const Step& step : steps) {
		Key(step.key);
		// The key codes are control characters, so a failure prints the number.
		EXPECT_EQ(Selection(), step.selection) << int(step.key[0]);
		EXPECT_EQ(Shown(), step.shown) << int(step.key[0]);
	}
}

TEST_F(TabViewTest, TheFocusTabIsMarkedInTheNavigationColour)
{
	Show();
	// The lambda holds the lock just while the frame is read, and has released it by the time
	// OnScreen is called.
	const BRect tab = OnScreen(fTabs, [&] {
		BAutolock lock(fWindow);
		return fTabs->TabFrame(0);
	}());
	const Rgb navigation = ToRgb(keyboard_navigation_color());
	// None of this colour may be there beforehand, or the count after the focus would prove
	// nothing.
	EXPECT_EQ(ScreenShot(tab).Count(navigation), 0);
	{
		BAutolock lock(fWindow);
		fTabs->MakeFocus(true);
	}
	Desktop::WaitIdle();
	EXPECT_GT(ScreenShot(tab).Count(navigation), 10);
}

TEST_F(TabViewTest, AFocusInTheViewThatGoesComesToTheTabView)
{
	BView* check =
		new BView(BRect(5, 5, 24, 24), "focused", B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	{
		BAutolock lock(fWindow);
		fTabs->ViewForTab(0)->AddChild(check);
		check->MakeFocus(true);
	}
	Show();
	// Selecting the second tab hides the page that holds the focused view. The focus may not stay
	// in a hidden view, so the tab view takes it.
	Click(TabMiddle(1));
	BAutolock lock(fWindow);
	EXPECT_EQ(fWindow->CurrentFocus(), fTabs);
	EXPECT_FALSE(check->IsFocus());
}

TEST_F(TabViewTest, RemovingTheSelectedTabSelectsTheOneThatTakesItsPlace)
{
	Show();
	// RemoveTab hands the tab over to the caller, who must delete it.
	std::unique_ptr<BTab> removed;
	{
		BAutolock lock(fWindow);
		fTabs->Select(1);
		removed.reset(fTabs->RemoveTab(1));
		ASSERT_NE(removed, nullptr);
		// The view comes back detached and no longer hidden, ready to be used elsewhere.
		EXPECT_EQ(removed->View()->Parent(), nullptr);
		EXPECT_FALSE(removed->View()->IsHidden());
		EXPECT_EQ(fTabs->CountTabs(), 2);
		// With "Colours" gone, "Advanced" moves from index 2 to 1. The selected index keeps its
		// number but now means another page.
		EXPECT_EQ(fTabs->Selection(), 1);
		EXPECT_STREQ(fTabs->TabAt(1)->Label(), "Advanced");
		EXPECT_EQ(fTabs->RemoveTab(5), nullptr);
	}
	Desktop::WaitIdle();
	EXPECT_EQ(Shown(), kBlue);
	{
		BAutolock lock(fWindow);
		// No tab follows the last one, so the selection steps back to 0. Once the remaining tab
		// goes too, both the selection and the focus tab become -1.
		delete fTabs->RemoveTab(1);
		EXPECT_EQ(fTabs->Selection(), 0);
		delete fTabs->RemoveTab(0);
		EXPECT_EQ(fTabs->Selection(), -1);
		EXPECT_EQ(fTabs->FocusTab(), -1);
	}
	Desktop::WaitIdle();
}

TEST_F(TabViewTest, RemovingATabBeforeTheSelectedOneKeepsTheSameViewShown)
{
	Show();
	BAutolock lock(fWindow);
	fTabs->Select(2);
	delete fTabs->RemoveTab(0);
	// The tabs after the removed one move down by one, so the selection goes from 2 to 1 to stay
	// on "Advanced".
	EXPECT_EQ(fTabs->Selection(), 1);
	EXPECT_STREQ(fTabs->TabAt(fTabs->Selection())->Label(), "Advanced");
	EXPECT_EQ(fTabs->FocusTab(), 1);
}

TEST_F(TabViewTest, TabWidthsFollowTheButtonWidthMode)
{
	BAutolock lock(fWindow);
	// A tab is as wide as its label, rounded up, plus 16 pixels.
	const float general = std::ceil(fTabs->StringWidth("General")) + 16;
	const float advanced = std::ceil(fTabs->StringWidth("Advanced")) + 16;
	// Makes sure that the longest label fits the usual width of 80, so that the three modes give
	// different numbers.
	ASSERT_LT(advanced, 80);
	struct Case {
		button_width mode;
		float first;
		float third;
	};
	for (const Case& c :
		{Case{B_WIDTH_AS_USUAL, 80, 80}, Case{B_WIDTH_FROM_WIDEST, advanced, advanced},
			Case{B_WIDTH_FROM_LABEL, general, advanced}}) {
		fTabs->SetTabWidth(c.mode);
		EXPECT_EQ(fTabs->TabWidth(), c.mode);
		EXPECT_EQ(fTabs->TabFrame(0).left, 6);
		// Width() is the distance between the edges, one less than the pixels covered, hence the 1
		// added.
		EXPECT_EQ(fTabs->TabFrame(0).Width() + 1, c.first) << c.mode;
		EXPECT_EQ(fTabs->TabFrame(2).Width() + 1, c.third) << c.mode;
		EXPECT_EQ(fTabs->TabFrame(1).left, fTabs->TabFrame(0).right + 1);
	}
}

TEST_F(TabViewTest, TheTabHeightAndTheBorderPlaceTheContainer)
{
	BAutolock lock(fWindow);
	font_height height;
	fTabs->GetFontHeight(&height);
	// The default height is one line of the font, rounded up, plus 8 pixels.
	EXPECT_EQ(fTabs->TabHeight(), std::ceil(height.ascent + height.descent + height.leading) + 8);
	fTabs->SetTabHeight(30);
	EXPECT_EQ(fTabs->TabHeight(), 30);
	EXPECT_EQ(fTabs->TabFrame(1).Height() + 1, 30);
	struct Case {
		border_style border;
		BRect container;
	};
	// The tab view covers 0 to 279 by 0 to 199 and its tabs are 30 high. The fancy border takes 2
	// pixels at the left, right and bottom and 1 under the tabs, the plain one 1 at those three
	// sides and none under the tabs.
	for (const Case& c :
		{Case{B_FANCY_BORDER, BRect(2, 31, 277, 197)}, Case{B_PLAIN_BORDER, BRect(1, 30, 278, 198)},
			Case{B_NO_BORDER, BRect(0, 30, 279, 199)}}) {
		fTabs->SetBorder(c.border);
		EXPECT_EQ(fTabs->Border(), c.border);
		EXPECT_EQ(fTabs->ContainerView()->Frame(), c.container) << c.border;
		// A view made without a frame fills the container.
		EXPECT_EQ(fTabs->ViewForTab(0)->Frame(), fTabs->ContainerView()->Bounds()) << c.border;
	}
}

TEST_F(TabViewTest, AFramelessViewFollowsTheContainerAndAFramedOneKeepsItsFrame)
{
	BAutolock lock(fWindow);
	BView* framed = Page("Framed", kGreen, BRect(5, 5, 54, 34));
	fTabs->AddTab(framed);
	fTabs->ResizeTo(339, 219);
	// The new right edge is 339, less the 2 pixels of the fancy border.
	EXPECT_EQ(fTabs->ContainerView()->Frame().right, 337);
	EXPECT_EQ(fTabs->ViewForTab(0)->Frame(), fTabs->ContainerView()->Bounds());
	EXPECT_EQ(framed->Frame(), BRect(5, 5, 54, 34));
}

TEST_F(TabViewTest, AFramelessTabViewSizedLaterLaysOutItsContainer)
{
	// The tab is added while the tab view has neither a size nor a window, so the container's
	// layout has to come from the later ResizeTo.
	BTabView* tabs = new BTabView("late");
	tabs->AddTab(Page("One", kRed));
	BAutolock lock(fWindow);
	fPanel->AddChild(tabs);
	tabs->MoveTo(20, 20);
	tabs->ResizeTo(199, 99);
	const BRect container = tabs->ContainerView()->Frame();
	EXPECT_EQ(container.left, 2);
	EXPECT_EQ(container.right, 197);
	EXPECT_EQ(container.bottom, 97);
	EXPECT_EQ(tabs->ViewForTab(0)->Frame(), tabs->ContainerView()->Bounds());
	EXPECT_EQ(tabs->TabWidth(), B_WIDTH_FROM_WIDEST);
}

TEST_F(TabViewTest, TheLabelIsTheViewsNameAndALabelSetBeforeTheViewIsKept)
{
	BAutolock lock(fWindow);
	// With no view yet, the tab must store the label itself. When AddTab joins the two, that label
	// wins over the view's own name "page" and is written into the view.
	BTab* tab = new BTab();
	tab->SetLabel("Sound");
	EXPECT_STREQ(tab->Label(), "Sound");
	BView* page = Page("page", kRed);
	fTabs->AddTab(page, tab);
	EXPECT_STREQ(tab->Label(), "Sound");
	EXPECT_STREQ(page->Name(), "Sound");
	tab->SetLabel("Audio");
	EXPECT_STREQ(page->Name(), "Audio");
	EXPECT_EQ(tab->View(), page);
	EXPECT_EQ(page->Parent(), fTabs->ContainerView());

	// A new view replaces the old one, which is deleted, in the same place.
	BView* replacement = Page("other", kGreen);
	// `page` is deleted by this call and must not be used after it.
	tab->SetView(replacement);
	EXPECT_EQ(replacement->Parent(), fTabs->ContainerView());
	EXPECT_STREQ(tab->Label(), "Audio");
	// The tab is not the selected one, so its new view must be hidden as the old one was.
	EXPECT_TRUE(replacement->IsHidden());
}

TEST_F(TabViewTest, TheSelectedTabOpensIntoTheAreaBelow)
{
	Show();
	BRect selected;
	BRect other;
	{
		BAutolock lock(fWindow);
		selected = fTabs->ConvertToScreen(fTabs->TabFrame(0));
		other = fTabs->ConvertToScreen(fTabs->TabFrame(1));
	}
	// One shot spans both tabs and the 3 rows below them, so the two are compared as drawn at the
	// same moment.
	const BRect area(selected.left, selected.top, other.right, selected.bottom + 3);
	const ScreenShot shot(area);
	const int32 x = int32((selected.left + selected.right) / 2);
	// Under the selected tab the panel runs on into the container; under another tab the
	// border's white top edge runs.
	EXPECT_EQ(shot.At(x, int32(selected.bottom)), ToRgb(kPanel));
	EXPECT_EQ(
		shot.At(int32((other.left + other.right) / 2), int32(other.bottom)), (Rgb{255, 255, 255}));
	// The selected tab stands higher than the others.
	EXPECT_EQ(shot.At(x, int32(selected.top)), (Rgb{255, 255, 255}));
	// The top row of the other tab's frame still shows the panel, so that tab is drawn starting
	// further down.
	EXPECT_EQ(shot.At(int32((other.left + other.right) / 2), int32(other.top)), ToRgb(kPanel));
}

} // namespace
