// Text controls and menu fields laid out in a grid by their label and field items: the fields
// line up in one column whatever the labels' widths, the control covers both cells, and the
// items go with the control.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <GridLayout.h>
#include <LayoutBuilder.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <TextControl.h>
#include <Window.h>
#include <display/Desktop.h>

#include "common/DesktopTesting.h"

using saffron::test::ReadScreen;
using saffron::test::SameColor;

namespace {

// The shadow side of a text field's sunken frame.
constexpr rgb_color kFieldShadow = {152, 152, 152, 255};

class LabelledControlLayoutTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(BRect(60, 60, 69, 69), "form", B_NO_BORDER_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_AUTO_UPDATE_SIZE_LIMITS);
		fName = new BTextControl("name", "Name:", "Ada", nullptr);
		fStreet = new BTextControl("street", "Street address:", "", nullptr);
		fZip = new BTextControl("zip", "Zip:", "12345", nullptr);
		auto* menu = new BPopUpMenu("Country");
		menu->AddItem(new BMenuItem("Denmark", nullptr));
		menu->AddItem(new BMenuItem("Norway", nullptr));
		menu->ItemAt(0)->SetMarked(true);
		fCountry = new BMenuField("country", "Country:", menu);
		// clang-format off
		BLayoutBuilder::Grid<>(fWindow)
			.SetInsets(10)
			.AddTextControl(fName, 0, 0)
			.AddTextControl(fStreet, 0, 1)
			.AddTextControl(fZip, 0, 2, B_ALIGN_RIGHT)
			.AddMenuField(fCountry, 0, 3);
		// clang-format on
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	// The x of a control's field (its divider), in window coordinates.
	float FieldLeft(BTextControl* control) { return control->Frame().left + control->Divider(); }

	BWindow* fWindow = nullptr;
	BTextControl* fName = nullptr;
	BTextControl* fStreet = nullptr;
	BTextControl* fZip = nullptr;
	BMenuField* fCountry = nullptr;
};

} // namespace

TEST_F(LabelledControlLayoutTest, FieldsLineUpInOneColumnOnTheScreen)
{
	ASSERT_TRUE(fWindow->Lock());
	BGridLayout* grid = dynamic_cast<BGridLayout*>(fWindow->GetLayout());
	ASSERT_NE(grid, nullptr);
	EXPECT_EQ(grid->CountColumns(), 2);
	EXPECT_EQ(grid->CountRows(), 4);
	// The longest label decides where the fields start.
	const float fieldLeft = FieldLeft(fStreet);
	EXPECT_EQ(FieldLeft(fName), fieldLeft);
	EXPECT_EQ(FieldLeft(fZip), fieldLeft);
	EXPECT_EQ(fCountry->Frame().left + fCountry->Divider(), fieldLeft);
	EXPECT_EQ(fCountry->MenuBar()->Frame().left, fCountry->Divider());
	// Left-aligned labels start at the grid's inset; the right-aligned one ends at its cell.
	EXPECT_EQ(fName->Frame().left, 10);
	EXPECT_EQ(fStreet->Frame().left, 10);
	EXPECT_GT(fZip->Frame().left, 10);
	// The fields reach the right inset, one under the other.
	const float right = fWindow->Bounds().right - 10;
	for (BView* control : {static_cast<BView*>(fName), static_cast<BView*>(fStreet),
			 static_cast<BView*>(fZip), static_cast<BView*>(fCountry)})
		EXPECT_EQ(control->Frame().right, right) << control->Name();
	EXPECT_LT(fName->Frame().bottom, fStreet->Frame().top);
	EXPECT_LT(fStreet->Frame().bottom, fZip->Frame().top);
	const BRect nameFrame = fName->Frame();
	const BRect streetFrame = fStreet->Frame();
	const BRect zipFrame = fZip->Frame();
	const BPoint origin = fWindow->ConvertToScreen(BPoint(0, 0));
	fWindow->Unlock();

	// On the screen the sunken frames' left edges are one column of shadow, the panel just
	// left of it.
	for (const BRect& frame : {nameFrame, streetFrame, zipFrame}) {
		const float y = origin.y + std::floor((frame.top + frame.bottom) / 2);
		const auto pixels = ReadScreen(BRect(origin.x + fieldLeft - 1, y, origin.x + fieldLeft, y));
		EXPECT_FALSE(SameColor(pixels.At(0, 0), kFieldShadow)) << "row at " << frame.top;
		EXPECT_TRUE(SameColor(pixels.At(1, 0), kFieldShadow)) << "row at " << frame.top;
	}
}

TEST_F(LabelledControlLayoutTest, ALongerLabelMovesEveryField)
{
	ASSERT_TRUE(fWindow->Lock());
	const float before = FieldLeft(fName);
	fName->SetLabel("A much longer name label:");
	fName->InvalidateLayout();
	fWindow->Unlock();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_GT(FieldLeft(fName), before);
	EXPECT_EQ(FieldLeft(fStreet), FieldLeft(fName));
	EXPECT_EQ(FieldLeft(fZip), FieldLeft(fName));
	fWindow->Unlock();
}

TEST_F(LabelledControlLayoutTest, ItemsAreMadeOnceAndStandForTheControl)
{
	ASSERT_TRUE(fWindow->Lock());
	BLayoutItem* label = fName->CreateLabelLayoutItem();
	BLayoutItem* field = fName->CreateTextViewLayoutItem();
	EXPECT_EQ(fName->CreateLabelLayoutItem(), label);
	EXPECT_EQ(fName->CreateTextViewLayoutItem(), field);
	EXPECT_NE(label, field);
	EXPECT_EQ(label->View(), fName);
	EXPECT_EQ(field->View(), fName);
	EXPECT_EQ(label->Layout(), fWindow->GetLayout());
	EXPECT_EQ(fName->Window(), fWindow);
	// The control's frame holds both cells.
	EXPECT_EQ(fName->Frame(), label->Frame() | field->Frame());
	fWindow->Unlock();
}

TEST_F(LabelledControlLayoutTest, HidingTheControlFreesItsRow)
{
	ASSERT_TRUE(fWindow->Lock());
	const float streetTop = fStreet->Frame().top;
	fName->Hide();
	fWindow->Unlock();
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_FALSE(fName->CreateLabelLayoutItem()->IsVisible());
	EXPECT_LT(fStreet->Frame().top, streetTop);
	fWindow->Unlock();
}

TEST_F(LabelledControlLayoutTest, RemovingTheControlTakesBothItemsOut)
{
	ASSERT_TRUE(fWindow->Lock());
	BGridLayout* grid = dynamic_cast<BGridLayout*>(fWindow->GetLayout());
	ASSERT_NE(grid, nullptr);
	const int32 items = grid->CountItems();
	ASSERT_TRUE(fName->RemoveSelf());
	EXPECT_EQ(grid->CountItems(), items - 2);
	EXPECT_EQ(grid->ItemAt(0, 0), nullptr);
	EXPECT_EQ(grid->ItemAt(1, 0), nullptr);
	delete fName;
	// Through the layout: both items and the view go.
	EXPECT_TRUE(grid->RemoveView(fStreet));
	EXPECT_EQ(grid->CountItems(), items - 4);
	EXPECT_EQ(fStreet->Parent(), nullptr);
	delete fStreet;
	fWindow->Unlock();
}

TEST_F(LabelledControlLayoutTest, DeletingAControlWhoseItemsAreInNoLayoutLeavesNothingBehind)
{
	auto control = std::make_unique<BTextControl>("loose", "Loose:", "", nullptr);
	BLayoutItem* label = control->CreateLabelLayoutItem();
	EXPECT_EQ(label->Layout(), nullptr);
	EXPECT_EQ(label->View(), control.get());
	// Deleting the control deletes the items nobody took (the sanitiser build finds a leak or
	// a use after free here).
	control.reset();
}
