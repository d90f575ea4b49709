// FlickerFreeStringView on the desktop: its colours, its background, where its text lands.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Font.h>
#include <View.h>
#include <Window.h>

#include <common/DesktopTesting.h>
#include <flickerfree/FlickerFreeStringView.h>

using namespace saffron::test;

namespace {

const rgb_color kParentColor = {51, 153, 204, 255};
const rgb_color kOtherParentColor = {204, 102, 51, 255};
const rgb_color kGreen = {0, 153, 51, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kInk = {0, 0, 102, 255};

// The window, the parent view in it, and the string view's frame (in the parent, or in the
// window when the view is shown without a parent). Its bounds run from 0 to 100 across.
const BRect kWindowFrame(100, 100, 399, 219);
const BRect kParentFrame(10, 10, 289, 109);
const BRect kViewFrame(20, 30, 120, 59);

enum class Placement { InParent, TopLevel };

// Stripes of colours the palette holds exactly, so that any shift of the picture shows.
rgb_color StripeAt(int32 x, int32 y)
{
	static const rgb_color kStripes[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
		{255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 255, 255}};
	return kStripes[(x + 2 * y) % 7];
}

// A B_RGB32 picture of the parent's size, in stripes.
std::unique_ptr<BBitmap> StripedBackground()
{
	auto bitmap = std::make_unique<BBitmap>(
		BRect(0, 0, kParentFrame.Width(), kParentFrame.Height()), B_RGB32);
	auto* bits = static_cast<uint8*>(bitmap->Bits());
	for (int32 y = 0; y <= kParentFrame.IntegerHeight(); y++) {
		for (int32 x = 0; x <= kParentFrame.IntegerWidth(); x++) {
			uint8* pixel = bits + y * bitmap->BytesPerRow() + 4 * x;
			const rgb_color color = StripeAt(x, y);
			pixel[0] = color.blue;
			pixel[1] = color.green;
			pixel[2] = color.red;
			pixel[3] = 255;
		}
	}
	return bitmap;
}

// What a view of `bounds` should show: a fill of `low` and `text` at `pen` in `font` and `high`,
// composed in an 8-bit colour-mapped bitmap as the view composes it.
Image Composed(
	BRect bounds, rgb_color low, rgb_color high, const BFont& font, const char* text, BPoint pen)
{
	BBitmap bitmap(bounds, B_CMAP8, true);
	auto* view = new BView(bounds, "reference", 0, 0);
	EXPECT_TRUE(bitmap.Lock());
	bitmap.AddChild(view);
	view->SetHighColor(high);
	view->SetLowColor(low);
	view->SetFont(&font);
	view->FillRect(bounds, B_SOLID_LOW);
	view->DrawString(text, pen);
	view->Sync();
	bitmap.Unlock();
	return Image::Of(bitmap);
}

class FlickerFreeStringViewTest : public DesktopTest {
protected:
	// Shows `view` in a parent view coloured kParentColor, or straight in the window.
	void Show(FlickerFreeStringView* view, Placement placement = Placement::InParent)
	{
		fWindow = ShowWindow(kWindowFrame, [&](BWindow* window) {
			if (placement == Placement::TopLevel) {
				window->AddChild(view);
				return;
			}
			fParent = new BView(kParentFrame, "parent", B_FOLLOW_NONE, B_WILL_DRAW);
			fParent->SetViewColor(kParentColor);
			window->AddChild(fParent);
			fParent->AddChild(view);
		});
	}

	void Change(const std::function<void()>& change) { WithLock(fWindow.get(), change); }

	// Whether `change`, made with the window locked and nothing pending, asks for an update.
	bool Invalidates(const std::function<void()>& change)
	{
		saffron::Desktop::WaitIdle();
		fWindow->Lock();
		EXPECT_FALSE(fWindow->NeedsUpdate());
		change();
		const bool invalidated = fWindow->NeedsUpdate();
		fWindow->Unlock();
		saffron::Desktop::WaitIdle();
		return invalidated;
	}

	WindowPtr fWindow;
	BView* fParent = nullptr;
};

// One of the two colour setters, and the colour of the kit's that it leaves transparent.
struct Setter {
	const char* name;
	void (*set)(FlickerFreeStringView*, rgb_color);
	rgb_color (*kitColor)(const FlickerFreeStringView*);
};

void PrintTo(const Setter& setter, std::ostream* out)
{
	*out << setter.name;
}

const Setter kSetters[] = {
	{"ViewColor", [](FlickerFreeStringView* view, rgb_color c) { view->SetViewColor(c); },
		[](const FlickerFreeStringView* view) { return view->ViewColor(); }},
	{"LowColor", [](FlickerFreeStringView* view, rgb_color c) { view->SetLowColor(c); },
		[](const FlickerFreeStringView* view) { return view->LowColor(); }},
	// The forms that take the four channels reach the same setters.
	{"ViewColorChannels",
		[](FlickerFreeStringView* view, rgb_color c) {
			view->SetViewColor(c.red, c.green, c.blue, c.alpha);
		},
		[](const FlickerFreeStringView* view) { return view->ViewColor(); }},
	{"LowColorChannels",
		[](FlickerFreeStringView* view, rgb_color c) {
			view->SetLowColor(c.red, c.green, c.blue, c.alpha);
		},
		[](const FlickerFreeStringView* view) { return view->LowColor(); }},
};

class FlickerFreeSetterTest : public FlickerFreeStringViewTest,
							  public ::testing::WithParamInterface<Setter> {};

// An alignment, a text and a font size, and where the pen must start along the baseline for a
// view whose bounds run from 0 to 100, measured with the view's font.
struct AlignmentCase {
	const char* name;
	alignment align;
	const char* text;
	float size;
	float (*penX)(const BFont& font, const char* text);
};

void PrintTo(const AlignmentCase& test, std::ostream* out)
{
	*out << test.name;
}

// 2 pixels in from the left edge, less the first character's left edge value as GetEdges gives
// it: a fraction of the size, subtracted unscaled.
float LeftPenX(const BFont& font, const char* text)
{
	edge_info edge;
	font.GetEdges(text, 1, &edge);
	return 2 - edge.left;
}

// Ending 2 pixels in from the right edge.
float RightPenX(const BFont& font, const char* text)
{
	return 100 - font.StringWidth(text) - 2;
}

float CentrePenX(const BFont& font, const char* text)
{
	return 50 - font.StringWidth(text) / 2;
}

const AlignmentCase kAlignments[] = {
	{"LeftSmall", B_ALIGN_LEFT, "Flicker", 10, LeftPenX},
	// A large first letter with a wide left bearing, where a scaled edge would move the text.
	{"LeftLarge", B_ALIGN_LEFT, "lilt", 40, LeftPenX},
	// A space's left edge is 0: the pen starts 2 pixels in.
	{"LeftSpace", B_ALIGN_LEFT, " Spaced", 12, [](const BFont&, const char*) { return 2.0f; }},
	{"Right", B_ALIGN_RIGHT, "Right", 14, RightPenX},
	{"Centre", B_ALIGN_CENTER, "Centre", 12, CentrePenX},
};

class FlickerFreeAlignmentTest : public FlickerFreeStringViewTest,
								 public ::testing::WithParamInterface<AlignmentCase> {};

} // namespace

TEST(RgbColorComparisonTest, ComparesAllFourBytes)
{
	const rgb_color base = {10, 20, 30, 40};
	EXPECT_TRUE(base == rgb_color({10, 20, 30, 40}));
	EXPECT_FALSE(base != rgb_color({10, 20, 30, 40}));
	for (const rgb_color other : {rgb_color{11, 20, 30, 40}, rgb_color{10, 21, 30, 40},
			 rgb_color{10, 20, 31, 40}, rgb_color{10, 20, 30, 41}}) {
		EXPECT_FALSE(base == other) << other;
		EXPECT_TRUE(base != other) << other;
	}
}

TEST_P(FlickerFreeSetterTest, InvalidatesOnlyOnARealChangeAndKeepsTheKitsColourTransparent)
{
	const Setter setter = GetParam();
	auto* view = new FlickerFreeStringView(kViewFrame, "view", "Text");
	Show(view, Placement::TopLevel);
	const auto kitColorIsTransparent = [&] {
		return SameColor(setter.kitColor(view), B_TRANSPARENT_32_BIT) &&
			setter.kitColor(view).alpha == B_TRANSPARENT_32_BIT.alpha;
	};

	// Attachment left the stored colour transparent.
	EXPECT_FALSE(Invalidates([&] { setter.set(view, B_TRANSPARENT_32_BIT); }));
	EXPECT_TRUE(kitColorIsTransparent());
	EXPECT_TRUE(Invalidates([&] { setter.set(view, kRed); }));
	EXPECT_TRUE(kitColorIsTransparent());
	EXPECT_FALSE(Invalidates([&] { setter.set(view, kRed); }));
	// Alpha counts.
	EXPECT_TRUE(Invalidates([&] { setter.set(view, make_color(255, 0, 0, 254)); }));
	EXPECT_FALSE(Invalidates([&] { setter.set(view, make_color(255, 0, 0, 254)); }));
	EXPECT_TRUE(kitColorIsTransparent());
}

INSTANTIATE_TEST_SUITE_P(Setters, FlickerFreeSetterTest, ::testing::ValuesIn(kSetters),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(FlickerFreeStringViewTest, WithAParentDrawStoresTheParentsColourSoSettingItChangesNothing)
{
	auto* view = new FlickerFreeStringView(kViewFrame, "view", "Text");
	Show(view);
	EXPECT_FALSE(Invalidates([&] { view->SetLowColor(kParentColor); }));
	EXPECT_FALSE(Invalidates([&] { view->SetViewColor(kParentColor); }));
	EXPECT_TRUE(Invalidates([&] { view->SetLowColor(kRed); }));
}

TEST_F(FlickerFreeStringViewTest, AttachmentReplacesColoursGivenBeforeByTheTransparentColour)
{
	auto* view = new FlickerFreeStringView(kViewFrame, "view", nullptr);
	view->SetViewColor(kGreen);
	view->SetLowColor(kGreen);
	Show(view, Placement::TopLevel);

	fWindow->Lock();
	EXPECT_TRUE(SameColor(view->ViewColor(), B_TRANSPARENT_32_BIT));
	EXPECT_TRUE(SameColor(view->LowColor(), B_TRANSPARENT_32_BIT));
	fWindow->Unlock();
	// Without a parent and with no colour set since, the fill is the transparent colour's value
	// itself, as the palette keeps it.
	const Image shown = ReadView(view);
	EXPECT_EQ(shown.CountOther(Nearest(B_TRANSPARENT_32_BIT)), 0)
		<< "expected " << Nearest(B_TRANSPARENT_32_BIT) << ", found " << shown.At(0, 0);
}

TEST_F(FlickerFreeStringViewTest, WithoutAParentFillsWithTheLastLowColour)
{
	auto* view = new FlickerFreeStringView(kViewFrame, "view", nullptr);
	Show(view, Placement::TopLevel);
	Change([&] {
		view->SetLowColor(kRed);
		view->SetLowColor(kGreen);
	});
	EXPECT_EQ(ReadView(view).CountOther(Nearest(kGreen)), 0);
}

TEST_F(FlickerFreeStringViewTest, TheParentsViewColourWinsAtEveryDraw)
{
	auto* view = new FlickerFreeStringView(kViewFrame, "view", nullptr);
	Show(view);
	Change([&] { view->SetLowColor(kRed); });
	EXPECT_EQ(ReadView(view).CountOther(Nearest(kParentColor)), 0);

	Change([&] {
		fParent->SetViewColor(kOtherParentColor);
		view->Invalidate();
	});
	EXPECT_EQ(ReadView(view).CountOther(Nearest(kOtherParentColor)), 0);
}

TEST_F(FlickerFreeStringViewTest, ViewColorReadsTransparentRightAfterSettingAnother)
{
	auto* view = new FlickerFreeStringView(kViewFrame, "view", "Text");
	Show(view);
	fWindow->Lock();
	view->SetViewColor(kGreen);
	EXPECT_TRUE(SameColor(view->ViewColor(), B_TRANSPARENT_32_BIT));
	view->SetLowColor(kGreen);
	EXPECT_TRUE(SameColor(view->LowColor(), B_TRANSPARENT_32_BIT));
	fWindow->Unlock();
}

TEST_P(FlickerFreeAlignmentTest, TextLandsOnceOverTheParentsColourAtItsPlace)
{
	const AlignmentCase& test = GetParam();
	auto* view = new FlickerFreeStringView(kViewFrame, "view", test.text);
	view->SetAlignment(test.align);
	view->SetFontSize(test.size);
	view->SetHighColor(kInk);
	Show(view);

	BFont font;
	font_height height;
	fWindow->Lock();
	view->GetFont(&font);
	view->GetFontHeight(&height);
	fWindow->Unlock();
	const BPoint pen(test.penX(font, test.text), 29 - (height.descent + 1));
	const Image expected = Composed(BRect(0, 0, 100, 29), kParentColor, kInk, font, test.text, pen);
	ASSERT_GT(expected.CountOther(Nearest(kParentColor)), 0) << "the text leaves no ink";
	EXPECT_TRUE(SameImage(ReadView(view), expected));
}

INSTANTIATE_TEST_SUITE_P(Alignments, FlickerFreeAlignmentTest, ::testing::ValuesIn(kAlignments),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(FlickerFreeStringViewTest, CentredTextFortyWideStartsAtThirty)
{
	const char* text = "Middle";
	auto* view = new FlickerFreeStringView(kViewFrame, "view", text);
	view->SetAlignment(B_ALIGN_CENTER);
	view->SetHighColor(kInk);
	BFont font;
	view->GetFont(&font);
	font.SetSize(font.Size() * 40 / font.StringWidth(text));
	ASSERT_NEAR(font.StringWidth(text), 40, 0.01);
	view->SetFont(&font);
	Show(view);

	font_height height;
	font.GetHeight(&height);
	const BPoint pen(30, 29 - (height.descent + 1));
	EXPECT_TRUE(SameImage(
		ReadView(view), Composed(BRect(0, 0, 100, 29), kParentColor, kInk, font, text, pen)));
}

TEST_F(FlickerFreeStringViewTest, BackgroundBitmapIsAddressedInTheParentsCoordinates)
{
	const auto background = StripedBackground();
	auto* view = new FlickerFreeStringView(kViewFrame, "view", nullptr, background.get());
	Show(view);

	const Image shown = ReadView(view);
	Image expected(shown.Width(), shown.Height());
	for (int32 y = 0; y < expected.Height(); y++) {
		for (int32 x = 0; x < expected.Width(); x++) {
			expected.Set(
				x, y, Nearest(StripeAt(x + int32(kViewFrame.left), y + int32(kViewFrame.top))));
		}
	}
	EXPECT_TRUE(SameImage(shown, expected));
}

TEST_F(FlickerFreeStringViewTest, BackgroundBitmapOutlivesTheViewUnchanged)
{
	const auto background = StripedBackground();
	const auto* bits = static_cast<const uint8*>(background->Bits());
	const std::vector<uint8> before(bits, bits + background->BitsLength());
	auto* view = new FlickerFreeStringView(kViewFrame, "view", "Text", background.get());
	Show(view);
	Change([&] {
		view->RemoveSelf();
		delete view;
	});

	ASSERT_TRUE(background->IsValid());
	EXPECT_EQ(background->Bounds(), BRect(0, 0, kParentFrame.Width(), kParentFrame.Height()));
	ASSERT_EQ(background->BitsLength(), int32(before.size()));
	EXPECT_EQ(std::memcmp(background->Bits(), before.data(), before.size()), 0);

	// And it still serves another view.
	auto* next = new FlickerFreeStringView(kViewFrame, "next", nullptr, background.get());
	Change([&] { fParent->AddChild(next); });
	EXPECT_TRUE(SameColor(ReadView(next).At(0, 0), Nearest(StripeAt(20, 30))));
}

TEST_F(FlickerFreeStringViewTest, AfterAResizeTheWholeNewAreaIsComposed)
{
	const char* text = "Right";
	auto* view = new FlickerFreeStringView(
		BRect(kViewFrame.left, kViewFrame.top, kViewFrame.left + 60, kViewFrame.bottom), "view",
		text);
	view->SetAlignment(B_ALIGN_RIGHT);
	view->SetHighColor(kInk);
	Show(view, Placement::TopLevel);
	Change([&] {
		view->SetLowColor(kGreen);
		view->ResizeTo(100, 29);
		view->Invalidate();
	});

	BFont font;
	font_height height;
	fWindow->Lock();
	view->GetFont(&font);
	view->GetFontHeight(&height);
	fWindow->Unlock();
	const BPoint pen(100 - font.StringWidth(text) - 2, 29 - (height.descent + 1));
	EXPECT_TRUE(
		SameImage(ReadView(view), Composed(BRect(0, 0, 100, 29), kGreen, kInk, font, text, pen)));
}

TEST_F(FlickerFreeStringViewTest, BoundsThatMakeNoBitmapDrawNothingAndTheViewRecovers)
{
	auto* view = new FlickerFreeStringView(BRect(20, 30, 10, 20), "view", "Text");
	Show(view, Placement::TopLevel);
	Change([&] {
		view->SetLowColor(kGreen);
		view->Draw(view->Bounds());
	});
	Change([&] {
		view->ResizeTo(100, 29);
		view->Invalidate();
	});
	const Image shown = ReadView(view);
	EXPECT_TRUE(SameColor(shown.At(0, 0), Nearest(kGreen)));
	EXPECT_GT(shown.CountOther(Nearest(kGreen)), 0) << "no text";
}
