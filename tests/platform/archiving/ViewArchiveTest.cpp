// Views and windows archived deep come back with their state, their children and the same
// pixels on the screen; hostile view and window archives make ordinary objects.
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include <Archivable.h>
#include <Font.h>
#include <View.h>
#include <Window.h>

#include "common/DesktopTesting.h"

using saffron::test::Image;
using saffron::test::SameImage;

namespace {

// Colours compared with their alpha.
bool SameRgba(rgb_color a, rgb_color b)
{
	// With alpha included, a high colour of 200, 100, 50 that came back opaque instead of with
	// alpha 128 counts as different.
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// The view is returned without an owner; the caller adds it to a parent, which then deletes it.
BView* ColouredView(BRect frame, const char* name, rgb_color color)
{
	BView* view = new BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	view->SetViewColor(color);
	return view;
}

// A view with a grandchild, and every piece of archived state away from its default.
std::unique_ptr<BView> ConfiguredTree()
{
	// The frame is 80 x 60 pixels. The unique_ptr frees the root, and with it the children, even
	// when a failed ASSERT leaves a test early.
	auto root = std::make_unique<BView>(
		BRect(5, 6, 84, 65), "root", B_FOLLOW_LEFT_RIGHT, B_WILL_DRAW | B_FRAME_EVENTS);
	root->SetViewColor(make_color(10, 20, 30));
	root->SetHighColor(make_color(200, 100, 50, 128));
	root->SetLowColor(make_color(1, 2, 3));
	BFont font(be_bold_font);
	font.SetSize(17);
	// Upright text has a shear of 90, so 80 can be told from the default.
	font.SetShear(80);
	root->SetFont(&font);
	root->SetPenSize(3);
	root->MovePenTo(7, 9);
	root->SetDrawingMode(B_OP_ALPHA);
	root->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_COMPOSITE);
	root->SetLineMode(B_ROUND_CAP, B_BEVEL_JOIN, 4);
	// Left takes columns 0 to 39 and right 40 to 79, over all 60 rows, so together they hide the
	// root's own colour. Inner is placed in the coordinates of left.
	BView* left = ColouredView(BRect(0, 0, 39, 59), "left", make_color(255, 0, 0));
	left->AddChild(ColouredView(BRect(10, 10, 19, 19), "inner", make_color(0, 0, 255)));
	root->AddChild(left);
	root->AddChild(ColouredView(BRect(40, 0, 79, 59), "right", make_color(0, 255, 0)));
	return root;
}

// Gives the caller ownership of the view. Null stands for both a failed instantiation and an
// object that is not a view; the latter is deleted here, since nobody else could reach it.
std::unique_ptr<BView> InstantiateView(BMessage* archive)
{
	BArchivable* object = instantiate_object(archive);
	BView* view = dynamic_cast<BView*>(object);
	if (view == nullptr)
		delete object;
	return std::unique_ptr<BView>(view);
}

TEST(ViewArchiveTest, DeepArchiveBringsBackStateAndChildren)
{
	std::unique_ptr<BView> original = ConfiguredTree();
	BMessage archive;
	ASSERT_EQ(original->Archive(&archive, true), B_OK);
	EXPECT_STREQ(archive.FindString("class"), "BView");
	type_code type;
	int32 count = 0;
	// Counts direct children only: left and right make 2, while inner lies inside the archive of
	// left.
	ASSERT_EQ(archive.GetInfo("_views", &type, &count), B_OK);
	EXPECT_EQ(count, 2);

	std::unique_ptr<BView> copy = InstantiateView(&archive);
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Name(), "root");
	EXPECT_EQ(copy->Frame(), original->Frame());
	EXPECT_EQ(copy->ResizingMode(), uint32(B_FOLLOW_LEFT_RIGHT));
	EXPECT_EQ(copy->Flags(), uint32(B_WILL_DRAW | B_FRAME_EVENTS));
	EXPECT_TRUE(SameRgba(copy->ViewColor(), make_color(10, 20, 30)));
	EXPECT_TRUE(SameRgba(copy->HighColor(), make_color(200, 100, 50, 128)));
	EXPECT_TRUE(SameRgba(copy->LowColor(), make_color(1, 2, 3)));
	// A new BFont starts as the plain font, so the values checked below must come from the copy.
	BFont font;
	copy->GetFont(&font);
	EXPECT_FLOAT_EQ(font.Size(), 17);
	EXPECT_FLOAT_EQ(font.Shear(), 80);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	font_family boldFamily;
	font_style boldStyle;
	// Comparing with the names of the current bold font keeps the test independent of which fonts
	// are installed.
	be_bold_font->GetFamilyAndStyle(&boldFamily, &boldStyle);
	EXPECT_STREQ(family, boldFamily);
	EXPECT_STREQ(style, boldStyle);
	EXPECT_FLOAT_EQ(copy->PenSize(), 3);
	EXPECT_EQ(copy->PenLocation(), BPoint(7, 9));
	EXPECT_EQ(copy->DrawingMode(), B_OP_ALPHA);
	source_alpha source;
	alpha_function function;
	copy->GetBlendingMode(&source, &function);
	EXPECT_EQ(source, B_CONSTANT_ALPHA);
	EXPECT_EQ(function, B_ALPHA_COMPOSITE);
	EXPECT_EQ(copy->LineCapMode(), B_ROUND_CAP);
	EXPECT_EQ(copy->LineJoinMode(), B_BEVEL_JOIN);
	EXPECT_FLOAT_EQ(copy->LineMiterLimit(), 4);

	// Has to stop the test on failure, because the next lines use both children without a null
	// check.
	ASSERT_EQ(copy->CountChildren(), 2);
	EXPECT_STREQ(copy->ChildAt(0)->Name(), "left");
	EXPECT_STREQ(copy->ChildAt(1)->Name(), "right");
	BView* inner = copy->FindView("inner");
	ASSERT_NE(inner, nullptr);
	// FindView searches all levels, so finding inner does not show where it hangs; its parent
	// does.
	EXPECT_EQ(inner->Parent(), copy->ChildAt(0));
	EXPECT_EQ(inner->Frame(), BRect(10, 10, 19, 19));
	EXPECT_TRUE(SameRgba(inner->ViewColor(), make_color(0, 0, 255)));
}

TEST(ViewArchiveTest, ShallowArchiveLeavesTheChildrenOut)
{
	std::unique_ptr<BView> original = ConfiguredTree();
	BMessage archive;
	ASSERT_EQ(original->Archive(&archive, false), B_OK);
	// The field must be absent altogether, not present and empty.
	EXPECT_FALSE(archive.HasMessage("_views"));
	std::unique_ptr<BView> copy = InstantiateView(&archive);
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->CountChildren(), 0);
}

TEST(WindowArchiveTest, WindowComesBackWithItsViewsDrawingTheSamePixels)
{
	// 90 x 70 pixels, so the root of 80 x 60 at (5, 6) fits with a margin on each side.
	const BRect frame(40, 50, 129, 119);
	BWindow* original = new BWindow(frame, "Archived", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_APP_WINDOW_FEEL, B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS);
	// The order is minimum and maximum width, then minimum and maximum height. The window's width
	// of 89 and height of 69 lie within them, so the limits don't change its frame.
	original->SetSizeLimits(50, 500, 40, 400);
	original->SetPulseRate(250000);
	// The window takes over the tree and deletes it with itself, hence release.
	original->AddChild(ConfiguredTree().release());
	original->Show();
	saffron::Desktop::WaitIdle();
	// The screen is read before the original quits, as its copy will be shown in the same frame.
	const Image before = saffron::test::ReadScreen(frame);

	BMessage archive;
	// The shown window runs in its own thread, so archiving needs the lock. Quit is called with
	// the lock held and destroys the window, after which original is a dangling pointer.
	ASSERT_TRUE(original->Lock());
	ASSERT_EQ(original->Archive(&archive, true), B_OK);
	original->Quit();
	// Without this wait, pixels left by the original could make the later comparison succeed.
	saffron::Desktop::WaitIdle();

	EXPECT_STREQ(archive.FindString("class"), "BWindow");
	BWindow* copy = dynamic_cast<BWindow*>(instantiate_object(&archive));
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Title(), "Archived");
	EXPECT_EQ(copy->Frame(), frame);
	EXPECT_EQ(copy->Look(), B_NO_BORDER_WINDOW_LOOK);
	EXPECT_EQ(copy->Feel(), B_FLOATING_APP_WINDOW_FEEL);
	EXPECT_EQ(copy->Flags(), uint32(B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS));
	EXPECT_EQ(copy->PulseRate(), 250000);
	float limits[4];
	copy->GetSizeLimits(&limits[0], &limits[1], &limits[2], &limits[3]);
	EXPECT_EQ(limits[0], 50);
	EXPECT_EQ(limits[1], 500);
	EXPECT_EQ(limits[2], 40);
	EXPECT_EQ(limits[3], 400);
	ASSERT_EQ(copy->CountChildren(), 1);
	EXPECT_NE(copy->FindView("inner"), nullptr);
	copy->Show();
	saffron::Desktop::WaitIdle();
	const Image after = saffron::test::ReadScreen(frame);
	EXPECT_TRUE(SameImage(after, before));
	// The window drew something: the three colours of its views.
	EXPECT_TRUE(saffron::test::SameColor(after.At(5 + 1, 6 + 1), make_color(255, 0, 0)));
	// The root's offset (5, 6) plus a point inside it: (15, 15) falls in inner, which spans 10 to
	// 19 both ways. In the next line x = 50 falls in right, which begins at column 40.
	EXPECT_TRUE(saffron::test::SameColor(after.At(5 + 15, 6 + 15), make_color(0, 0, 255)));
	EXPECT_TRUE(saffron::test::SameColor(after.At(5 + 50, 6 + 1), make_color(0, 255, 0)));
	ASSERT_TRUE(copy->Lock());
	copy->Quit();
}

TEST(WindowArchiveTest, HostileWindowArchiveMakesAnOrdinaryWindow)
{
	BMessage archive;
	archive.AddString("class", "BWindow");
	// Far larger than any screen. The check below asks only for a width of at most 16384, not for
	// a particular size.
	archive.AddRect("_frame", BRect(0, 0, 1e9f, 1e9f));
	// Neither number is a known look or feel; the window must fall back to the titled look and the
	// normal feel.
	archive.AddInt32("_wlook", 12345);
	archive.AddInt32("_wfeel", -7);
	archive.AddString("_title", "hostile");
	archive.AddFloat("_sizel", std::numeric_limits<float>::quiet_NaN());
	archive.AddInt64("_pulse", -5);
	archive.AddString("_views", "not a message");
	BMessage junk;
	// A handler can be instantiated but is no view, so the window must end up without children.
	junk.AddString("class", "BHandler");
	archive.AddMessage("_views", &junk);
	BWindow* window = dynamic_cast<BWindow*>(instantiate_object(&archive));
	ASSERT_NE(window, nullptr);
	EXPECT_LE(window->Frame().Width(), 16384);
	EXPECT_EQ(window->Look(), B_TITLED_WINDOW_LOOK);
	EXPECT_EQ(window->Feel(), B_NORMAL_WINDOW_FEEL);
	EXPECT_EQ(window->CountChildren(), 0);
	window->Quit();
}

// Fields of the wrong types, values no view could have and children that are not views.
TEST(ViewArchiveTest, HostileViewArchiveMakesAnOrdinaryView)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	BMessage archive;
	archive.AddString("class", "BView");
	// One edge that isn't finite spoils the whole rectangle: the view gets an empty frame at the
	// origin, and the valid 5 is not kept.
	archive.AddRect("_frame", BRect(nan, 0, std::numeric_limits<float>::infinity(), 5));
	// A string where a number belongs counts as absent, so the resizing mode is the default, left
	// and top.
	archive.AddString("_resize_mode", "all");
	archive.AddFloat("_flags", 2.5f);
	// 500 characters are far more than the fixed arrays font_family and font_style can hold.
	archive.AddString("_fname", std::string(500, 'f').c_str());
	archive.AddString("_fname", std::string(500, 's').c_str());
	// Three bad font numbers in a row: not a number, far too large and far below zero. The font
	// size must still come out finite and no greater than 10000.
	archive.AddFloat("_fflt", nan);
	archive.AddFloat("_fflt", 1e30f);
	archive.AddFloat("_fflt", -1e30f);
	archive.AddString("_color", "red");
	archive.AddFloat("_psize", -std::numeric_limits<float>::infinity());
	archive.AddPoint("_ploc", BPoint(nan, nan));
	archive.AddInt32("_dmod", 9999);
	// Neither value is a cap or join mode; the cap must come back as the default, B_BUTT_CAP.
	archive.AddInt16("_lmcapjoin", 77);
	archive.AddInt16("_lmcapjoin", -3);
	archive.AddInt16("_blend", 5);
	archive.AddInt16("_blend", 5);
	BMessage handler;
	handler.AddString("class", "BHandler");
	// No such class exists, so instantiation yields nothing, whereas the handler yields an object
	// of the wrong kind. The loop alternates them, 500 of each, to take both paths.
	BMessage missing;
	missing.AddString("class", "BNoSuchView");
	for (int32 i = 0; i < 1000; i++)
		archive.AddMessage("_views", i % 2 == 0 ? &handler : &missing);

	std::unique_ptr<BView> view = InstantiateView(&archive);
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->Frame(), BRect(0, 0, 0, 0));
	EXPECT_EQ(view->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
	EXPECT_EQ(view->CountChildren(), 0);
	EXPECT_EQ(view->DrawingMode(), B_OP_COPY);
	// Minus infinity went in; the test asks only for a finite pen size and leaves the value open.
	EXPECT_TRUE(std::isfinite(view->PenSize()));
	BFont font;
	view->GetFont(&font);
	EXPECT_TRUE(std::isfinite(font.Size()));
	EXPECT_LE(font.Size(), 10000);
	EXPECT_EQ(view->LineCapMode(), B_BUTT_CAP);
}

TEST(ViewArchiveTest, ViewArchiveNamingAnotherClassIsRefused)
{
	BMessage archive;
	archive.AddString("class", "BHandler");
	// Calls the static functions directly, because instantiate_object would choose the class by
	// the name in the archive. Each function has to compare that name with its own class and
	// return null.
	EXPECT_EQ(BView::Instantiate(&archive), nullptr);
	EXPECT_EQ(BWindow::Instantiate(&archive), nullptr);
}

} // namespace
