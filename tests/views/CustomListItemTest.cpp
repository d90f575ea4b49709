// MCustomListItem: its texts, its background rules, its colours and where its columns stand.
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <ListView.h>
#include <View.h>
#include <Window.h>

#include <common/DesktopTesting.h>
#include <views/CustomListItem.h>

using namespace saffron::test;

namespace {

// Checks what an MCustomListItem draws by comparing it with a picture painted by hand. OwnerBitmap
// holds a locked off-screen bitmap whose RecordingOwner logs the colour calls while the item
// draws; Expected paints the same scene with plain BView calls, and SameImage compares the two.
// The parameterised test runs this for the combinations of selected, complete and enabled, and the
// tests after it vary the frame and the texts. The last test puts items in a real BListView,
// clicks one and reads the result from the screen.
const rgb_color kBeLightShadow = {194, 194, 194, 255};
const rgb_color kRed = {250, 10, 10, 255};
const rgb_color kDimRed = {230, 100, 100, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kBeDarkShadow = {108, 108, 108, 255};

// What the owner shows and holds before the item draws.
const rgb_color kOwnerViewColor = {200, 230, 255, 255};
// Differs from the view colour and the low colour, so the pixels tell whether the item left the
// owner's picture alone, filled with the view colour or blended its text toward the low colour.
const rgb_color kOwnerPicture = {255, 255, 204, 255};
const rgb_color kOwnerLowColor = {255, 240, 200, 255};

// The item's frame in the owner: left 0, bottom 15.
const BRect kFrame(0, 0, 199, 15);

// One colour call the item made on its owner, with the pen where it stood then.
struct ColorCall {
	char which;
	rgb_color color;
	BPoint pen;
};

// A list's stand-in that records the colours set on it.
class RecordingOwner : public BView {
public:
	RecordingOwner() :
		BView(kFrame, "owner", 0, B_WILL_DRAW)
	{
	}

	void SetHighColor(rgb_color color) override
	{
		calls.push_back({'H', color, PenLocation()});
		BView::SetHighColor(color);
	}

	void SetLowColor(rgb_color color) override
	{
		calls.push_back({'L', color, PenLocation()});
		BView::SetLowColor(color);
	}

	using BView::SetHighColor;
	using BView::SetLowColor;

	std::vector<ColorCall> calls;
};

// A B_RGB32 bitmap holding a RecordingOwner that shows kOwnerPicture and has the low colour
// kOwnerLowColor.
class OwnerBitmap {
public:
	OwnerBitmap() :
		fBitmap(kFrame, B_RGB32, true),
		fOwner(new RecordingOwner)
	{
		// The lock is held until the destructor, so the tests can draw into the owner and query it
		// without locking. The bitmap owns the view after AddChild, which is why nothing here
		// deletes fOwner.
		fBitmap.Lock();
		fBitmap.AddChild(fOwner);
		fOwner->SetViewColor(kOwnerViewColor);
		fOwner->SetHighColor(kOwnerPicture);
		fOwner->FillRect(kFrame);
		fOwner->SetLowColor(kOwnerLowColor);
		// Drops the calls made while preparing the owner; the tests count and index what follows
		// as the item's own.
		fOwner->calls.clear();
	}

	~OwnerBitmap() { fBitmap.Unlock(); }

	RecordingOwner* Owner() const { return fOwner; }

	Image Pixels() const
	{
		// Drawing calls are queued, so without Sync the copied pixels could miss the last of them.
		fOwner->Sync();
		return Image::Of(fBitmap);
	}

private:
	BBitmap fBitmap;
	RecordingOwner* fOwner;
};

// What the item should draw: `background` (if any) over the owner's picture, then the type at
// (5, 13) and the title at (60, 13) in their colours, text blended toward `low`.
Image Expected(const rgb_color* background, rgb_color low, rgb_color typeColor,
	rgb_color titleColor, const char* type, const char* title)
{
	BBitmap bitmap(kFrame, B_RGB32, true);
	auto* view = new BView(kFrame, "expected", 0, B_WILL_DRAW);
	bitmap.Lock();
	bitmap.AddChild(view);
	view->SetHighColor(background != nullptr ? *background : kOwnerPicture);
	view->FillRect(kFrame);
	// The soft edges of the glyphs mix the high colour with the low one, so the low colour must be
	// set before the strings are drawn.
	view->SetLowColor(low);
	view->SetHighColor(typeColor);
	view->DrawString(type, BPoint(5, 13));
	view->SetHighColor(titleColor);
	view->DrawString(title, BPoint(60, 13));
	view->Sync();
	bitmap.Unlock();
	return Image::Of(bitmap);
}

// selected, complete, enabled
using ItemState = std::tuple<bool, bool, bool>;

std::string StateName(const ::testing::TestParamInfo<ItemState>& info)
{
	const auto [selected, complete, enabled] = info.param;
	return std::string(selected ? "Selected" : "Unselected") + (complete ? "Complete" : "Partial") +
		(enabled ? "Enabled" : "Disabled");
}

class CustomListItemDrawTest : public ::testing::TestWithParam<ItemState> {};

} // namespace

// The buffers are overwritten after construction: an item that kept the pointers would read
// "Xitle" and "Xype".
TEST(CustomListItemTest, KeepsCopiesOfItsTexts)
{
	char title[] = "Title";
	char type[] = "Type";
	MCustomListItem item(title, type);
	title[0] = 'X';
	type[0] = 'X';
	EXPECT_STREQ(item.Title(), "Title");
	EXPECT_STREQ(item.Type(), "Type");
	EXPECT_EQ(item.OutlineLevel(), 0u);
	EXPECT_TRUE(item.IsExpanded());
}

TEST(CustomListItemTest, EmptyOrMissingTextsReadAsEmpty)
{
	MCustomListItem empty("", "");
	EXPECT_STREQ(empty.Title(), "");
	EXPECT_STREQ(empty.Type(), "");
	MCustomListItem missing(nullptr, nullptr);
	// A null text must come back as a real empty string; EXPECT_STREQ treats a null pointer and ""
	// as different.
	ASSERT_NE(missing.Title(), nullptr);
	EXPECT_STREQ(missing.Title(), "");
	EXPECT_STREQ(missing.Type(), "");
}

TEST_P(CustomListItemDrawTest, PaintsTheBackgroundItsStateAsksForAndBothColumnsInTheirColours)
{
	const auto [selected, complete, enabled] = GetParam();
	MCustomListItem item("Title", "Type");
	if (selected)
		item.Select();
	item.SetEnabled(enabled);
	OwnerBitmap owner;
	item.DrawItem(owner.Owner(), kFrame, complete);

	const rgb_color typeColor = enabled ? kRed : kDimRed;
	const rgb_color titleColor = enabled ? kBlack : kBeDarkShadow;
	// Selection wins over completeness: a selected item is grey whether complete or not, an
	// unselected complete one takes the owner's view colour, and an unselected partial one paints
	// no background at all.
	const rgb_color* background = selected ? &kBeLightShadow
		: complete                         ? &kOwnerViewColor
										   : nullptr;
	// With a background the text blends toward that colour. Without one the item leaves the
	// owner's low colour in place, so the glyph edges tend to 255, 240, 200 although the pixels
	// around them are 255, 255, 204.
	EXPECT_TRUE(SameImage(owner.Pixels(),
		Expected(background, background != nullptr ? *background : kOwnerLowColor, typeColor,
			titleColor, "Type", "Title")));

	// The low colour, then the high colour, to the background; then the two text colours, the
	// title's set with the pen already at its column.
	std::vector<ColorCall> expected;
	// A background adds two calls to the two for the texts, so four or two are expected. The empty
	// pens are placeholders: the loop compares letter and colour, and the last pen is checked
	// after it.
	if (background != nullptr) {
		expected.push_back({'L', *background, {}});
		expected.push_back({'H', *background, {}});
	}
	expected.push_back({'H', typeColor, {}});
	expected.push_back({'H', titleColor, BPoint(60, 13)});
	const std::vector<ColorCall>& calls = owner.Owner()->calls;
	ASSERT_EQ(calls.size(), expected.size());
	for (size_t i = 0; i < calls.size(); i++) {
		EXPECT_EQ(calls[i].which, expected[i].which) << "call " << i;
		EXPECT_TRUE(SameColor(calls[i].color, expected[i].color))
			<< "call " << i << ": " << calls[i].color << " for " << expected[i].color;
	}
	EXPECT_EQ(calls.back().pen, BPoint(60, 13));
	// The title is drawn last, so the pen ends right behind it on the baseline, and the item
	// leaves its high colour set instead of restoring the owner's.
	EXPECT_EQ(owner.Owner()->PenLocation(), BPoint(60 + owner.Owner()->StringWidth("Title"), 13));
	EXPECT_TRUE(SameColor(owner.Owner()->HighColor(), titleColor));
	if (background == nullptr) {
		EXPECT_TRUE(SameColor(owner.Owner()->LowColor(), kOwnerLowColor));
	}
}

INSTANTIATE_TEST_SUITE_P(States, CustomListItemDrawTest,
	::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()), StateName);

TEST(CustomListItemTest, ColumnsFollowTheFramesLeftAndBottomEdges)
{
	MCustomListItem item("Title", "Type");
	OwnerBitmap owner;
	// The type would start at 20 + 5 and the title at 20 + 60 = 80, both on the baseline 11 - 2 =
	// 9. The top of -4 keeps the height of kFrame while moving the bottom edge.
	const BRect frame(20, -4, 199, 11);
	item.DrawItem(owner.Owner(), frame, false);
	EXPECT_EQ(owner.Owner()->calls.back().pen, BPoint(80, 9));
	EXPECT_EQ(owner.Owner()->PenLocation(), BPoint(80 + owner.Owner()->StringWidth("Title"), 9));
}

TEST(CustomListItemTest, EmptyTitleDrawsOnlyTheTypeColumn)
{
	MCustomListItem item("", "Type");
	OwnerBitmap owner;
	item.DrawItem(owner.Owner(), kFrame, false);
	const Image pixels = owner.Pixels();
	EXPECT_TRUE(SameImage(pixels, Expected(nullptr, kOwnerLowColor, kRed, kBlack, "Type", "")));
	// Proves that the type left ink, so the comparison above did not merely match two blank
	// pictures.
	EXPECT_GT(pixels.CountOther(kOwnerPicture), 0);
	for (int32 y = 0; y < pixels.Height(); y++) {
		for (int32 x = 60; x < pixels.Width(); x++)
			ASSERT_TRUE(SameColor(pixels.At(x, y), kOwnerPicture)) << "at " << x << ", " << y;
	}
}

TEST(CustomListItemTest, ALongTypeRunsOnIntoTheTitleColumnUnclipped)
{
	const char* type = "A type far wider than its column";
	MCustomListItem item("Title", type);
	OwnerBitmap owner;
	item.DrawItem(owner.Owner(), kFrame, false);
	// The type column is 60 - 5 = 55 pixels wide; a narrower string would never reach the title
	// and the test would show nothing.
	ASSERT_GT(owner.Owner()->StringWidth(type), 55);
	EXPECT_TRUE(
		SameImage(owner.Pixels(), Expected(nullptr, kOwnerLowColor, kRed, kBlack, type, "Title")));
}

namespace {

// The pixel of `image` farthest from `background`: where the text is fully inked, its colour.
rgb_color StrongestInk(const Image& image, int32 fromX, int32 toX, rgb_color background)
{
	// Starting from the background means that a region without ink returns the background, which
	// then fails the caller's colour check. Distance is the sum of the channel differences: on the
	// grey 194, full kRed scores 56 + 184 + 184 = 424 and a half-blended edge pixel about half of
	// that, so the solid stem wins.
	rgb_color strongest = background;
	int32 farthest = 0;
	for (int32 y = 0; y < image.Height(); y++) {
		for (int32 x = fromX; x < toX; x++) {
			const rgb_color pixel = image.At(x, y);
			const int32 distance = std::abs(pixel.red - background.red) +
				std::abs(pixel.green - background.green) + std::abs(pixel.blue - background.blue);
			if (distance > farthest) {
				farthest = distance;
				strongest = pixel;
			}
		}
	}
	return strongest;
}

class CustomListItemInListTest : public DesktopTest {};

} // namespace

TEST_F(CustomListItemInListTest, AClickSelectsAnItemThatThenShowsOnLightGreyAmongItsNeighbours)
{
	// The list does not own its items, which outlive the window.
	std::vector<std::unique_ptr<MCustomListItem>> items;
	// Types short enough at this size to stay inside their column.
	items.push_back(std::make_unique<MCustomListItem>("Inbox", "log"));
	items.push_back(std::make_unique<MCustomListItem>("Letter", "txt"));
	items.push_back(std::make_unique<MCustomListItem>("Holiday", "doc"));
	items[2]->SetEnabled(false);
	BListView* list = nullptr;
	WindowPtr window = ShowWindow(BRect(100, 100, 399, 249), [&](BWindow* window) {
		list = new BListView(BRect(0, 0, 299, 149), "list");
		// Large enough for stems wider than two pixels, so that some are fully inked.
		list->SetFontSize(28);
		for (const auto& item : items)
			list->AddItem(item.get());
		window->AddChild(list);
	});

	window->Lock();
	const BRect clicked = list->ItemFrame(1);
	const BPoint where = list->ConvertToScreen(
		BPoint((clicked.left + clicked.right) / 2, (clicked.top + clicked.bottom) / 2));
	// Unselected rows should show this colour either way: an item told to draw completely fills
	// with the owner's view colour, and one that is not leaves what the list painted.
	const rgb_color listColor = list->ViewColor();
	window->Unlock();
	saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();

	window->Lock();
	EXPECT_EQ(list->CurrentSelection(), 1);
	EXPECT_FALSE(items[0]->IsSelected());
	EXPECT_TRUE(items[1]->IsSelected());
	std::vector<BRect> frames;
	for (int32 i = 0; i < 3; i++)
		frames.push_back(list->ConvertToScreen(list->ItemFrame(i)));
	window->Unlock();

	struct Row {
		rgb_color background;
		rgb_color type;
		rgb_color title;
	};
	const Row rows[] = {
		{listColor, kRed, kBlack},
		{kBeLightShadow, kRed, kBlack},
		{listColor, kDimRed, kBeDarkShadow},
	};
	for (int32 i = 0; i < 3; i++) {
		SCOPED_TRACE("item " + std::to_string(i));
		const Image row = ReadScreen(frames[i]);
		// The type starts 5 pixels in from the left, so the pixel at (1, 1) holds background and
		// no text.
		EXPECT_TRUE(SameColor(row.At(1, 1), rows[i].background)) << row.At(1, 1);
		EXPECT_TRUE(SameColor(StrongestInk(row, 0, 60, rows[i].background), rows[i].type))
			<< StrongestInk(row, 0, 60, rows[i].background);
		EXPECT_TRUE(
			SameColor(StrongestInk(row, 60, row.Width(), rows[i].background), rows[i].title))
			<< StrongestInk(row, 60, row.Width(), rows[i].background);
	}
}
