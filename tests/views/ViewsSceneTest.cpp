// The scene of docs/views.png: flicker-free strings over a picture in the three alignments, a
// bitmap view, and a list of two-column items with one selected and one disabled. With
// SAFFRON_SCREENSHOT set it writes the screen there; test_views_screenshot does so on a screen
// the size of the scene, into the build folder (build/release/views.png).
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <ListView.h>
#include <View.h>
#include <Window.h>

#include <common/DesktopTesting.h>
#include <flickerfree/FlickerFreeStringView.h>
#include <views/Bitmap.h>
#include <views/CustomListItem.h>

using namespace saffron::test;

namespace {

const BRect kSceneFrame(0, 0, 439, 239);
const BRect kPictureFrame(10, 10, 229, 119);
const BRect kBitmapPanelFrame(10, 129, 229, 229);
const BRect kListFrame(240, 10, 429, 229);

const rgb_color kBackdrop = {216, 216, 216, 255};
const rgb_color kPictureColor = {255, 255, 255, 255};
const rgb_color kPanelColor = {255, 204, 153, 255};
const rgb_color kInk = {0, 0, 102, 255};
const rgb_color kBeLightShadow = {194, 194, 194, 255};

// A new B_RGB32 bitmap of `bounds` that accepts views, drawn by `draw` with its one view.
std::unique_ptr<BBitmap> Drawn(BRect bounds, const std::function<void(BView*)>& draw)
{
	auto bitmap = std::make_unique<BBitmap>(bounds, B_RGB32, true);
	auto* view = new BView(bounds, "painter", 0, 0);
	bitmap->Lock();
	bitmap->AddChild(view);
	draw(view);
	view->Sync();
	bitmap->RemoveChild(view);
	bitmap->Unlock();
	delete view;
	return bitmap;
}

// Diagonal bands of pale blues that the system palette holds exactly, so the string views'
// colour-mapped parts match the panel's picture around them; the size of the picture panel.
std::unique_ptr<BBitmap> Bands()
{
	return Drawn(BRect(0, 0, kPictureFrame.Width(), kPictureFrame.Height()), [](BView* view) {
		const rgb_color bands[] = {
			{255, 255, 255, 255}, {204, 255, 255, 255}, {153, 204, 255, 255}, {204, 255, 255, 255}};
		for (int32 x = -120; x < 240; x++) {
			view->SetHighColor(bands[((x + 120) / 12) % 4]);
			view->StrokeLine(BPoint(x, 0), BPoint(x + 110, 110));
		}
	});
}

// A face on the transparent colour, which the bitmap view leaves to its background.
BBitmap* Face()
{
	return Drawn(BRect(0, 0, 89, 89), [](BView* view) {
		view->SetHighColor(B_TRANSPARENT_32_BIT);
		view->FillRect(view->Bounds());
		view->SetHighColor(255, 204, 0);
		view->FillEllipse(BRect(2, 2, 87, 87));
		view->SetHighColor(102, 51, 0);
		view->StrokeEllipse(BRect(2, 2, 87, 87));
		// The smile: what a yellow disc above leaves of a dark one.
		view->FillEllipse(BRect(22, 36, 67, 70));
		view->SetHighColor(255, 204, 0);
		view->FillEllipse(BRect(20, 28, 69, 64));
		view->SetHighColor(102, 51, 0);
		view->FillEllipse(BRect(26, 22, 35, 35));
		view->FillEllipse(BRect(54, 22, 63, 35));
	}).release();
}

class ViewsSceneTest : public DesktopTest {};

} // namespace

TEST_F(ViewsSceneTest, ShowsEveryViewOfTheLibraryTogether)
{
	const auto bands = Bands();
	std::vector<std::unique_ptr<MCustomListItem>> items;
	items.push_back(std::make_unique<MCustomListItem>("Inbox", "mail"));
	items.push_back(std::make_unique<MCustomListItem>("Letter to Anna", "text"));
	items.push_back(std::make_unique<MCustomListItem>("Holiday", "photo"));
	items.push_back(std::make_unique<MCustomListItem>("Budget", "sheet"));
	items.push_back(std::make_unique<MCustomListItem>("Minutes", "text"));
	items[2]->SetEnabled(false);

	std::vector<FlickerFreeStringView*> strings;
	BitmapView* face = nullptr;
	BListView* list = nullptr;
	WindowPtr window = ShowWindow(kSceneFrame, [&](BWindow* window) {
		auto* backdrop = new BView(window->Bounds(), "backdrop", B_FOLLOW_ALL, B_WILL_DRAW);
		backdrop->SetViewColor(kBackdrop);
		window->AddChild(backdrop);

		auto* picture = new BView(kPictureFrame, "picture", B_FOLLOW_NONE, B_WILL_DRAW);
		picture->SetViewColor(kPictureColor);
		// The panel shows the whole picture; the string views show their parts of it.
		picture->SetViewBitmap(bands.get());
		backdrop->AddChild(picture);
		const struct {
			const char* text;
			alignment align;
		} lines[] = {{"Left, flicker-free", B_ALIGN_LEFT}, {"Centred on a picture", B_ALIGN_CENTER},
			{"Right aligned", B_ALIGN_RIGHT}};
		for (int32 i = 0; i < 3; i++) {
			auto* string = new FlickerFreeStringView(
				BRect(10, 12 + 32 * i, 209, 35 + 32 * i), "string", lines[i].text, bands.get());
			string->SetAlignment(lines[i].align);
			string->SetFontSize(15);
			string->SetHighColor(kInk);
			picture->AddChild(string);
			strings.push_back(string);
		}

		auto* panel = new BView(kBitmapPanelFrame, "panel", B_FOLLOW_NONE, B_WILL_DRAW);
		panel->SetViewColor(kPanelColor);
		backdrop->AddChild(panel);
		face = new BitmapView(Face(), BRect(65, 5, 70, 10), "face", B_FOLLOW_NONE, B_WILL_DRAW);
		face->ResizeToPreferred();
		panel->AddChild(face);

		list = new BListView(kListFrame, "list");
		list->SetFontSize(14);
		for (const auto& item : items)
			list->AddItem(item.get());
		backdrop->AddChild(list);
	});

	window->Lock();
	const BRect letter = list->ConvertToScreen(list->ItemFrame(1));
	window->Unlock();
	saffron::Desktop::Click(BPoint(letter.left + 100, letter.top + 5), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();

	EXPECT_TRUE(items[1]->IsSelected());
	EXPECT_TRUE(SameColor(ReadScreen(letter).At(1, 1), kBeLightShadow));
	for (FlickerFreeStringView* string : strings)
		EXPECT_GT(ReadView(string).Count(Nearest(kInk)), 0);
	const Image faceShown = ReadView(face);
	EXPECT_EQ(faceShown.Width(), 90);
	EXPECT_TRUE(SameColor(faceShown.At(0, 0), kPanelColor));
	EXPECT_TRUE(SameColor(faceShown.At(45, 10), make_color(255, 204, 0)));

	if (const char* path = std::getenv("SAFFRON_SCREENSHOT")) {
		EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	}
}
