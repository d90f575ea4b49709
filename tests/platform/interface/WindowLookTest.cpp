// Changing a window's type, look, feel and flags after it is made.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// Changes a window's type, look, feel, flags and workspaces after construction and checks what
// follows from them: the type it reports, its Command-W shortcut, its hook calls and whether a
// click activates it. The fixture holds the window's lock from SetUp() to TearDown(), and most
// checks are made without showing the window. A test that gives the lock up must take it again
// before it ends, because TearDown() quits the window without locking.
class WindowLookTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(BRect(100, 100, 299, 199), "look", B_TITLED_WINDOW, 0);
		// Comes on top of the lock the constructor took. When a test calls Show(), that one is
		// given back and this one remains.
		fWindow->Lock();
	}

	void TearDown() override { fWindow->Quit(); }

	BWindow* fWindow = nullptr;
};

struct TypeCase {
	window_type type;
	window_look look;
	window_feel feel;
	bool modal;
	bool floating;
};

// Joins the fixture's window with a table row, so that the test runs once per type, with a new
// window each time.
class WindowTypeTest : public WindowLookTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(WindowTypeTest, ATypeIsItsLookAndFeel)
{
	const TypeCase& test = GetParam();
	ASSERT_EQ(fWindow->SetType(test.type), B_OK);
	EXPECT_EQ(fWindow->Look(), test.look);
	EXPECT_EQ(fWindow->Feel(), test.feel);
	// Type() answers from the look and feel, so this also checks the way back from the pair to the
	// type.
	EXPECT_EQ(fWindow->Type(), test.type);
	EXPECT_EQ(fWindow->IsModal(), test.modal);
	EXPECT_EQ(fWindow->IsFloating(), test.floating);
}

INSTANTIATE_TEST_SUITE_P(Types, WindowTypeTest,
	::testing::Values(
		TypeCase{B_TITLED_WINDOW, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, false, false},
		TypeCase{B_MODAL_WINDOW, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL, true, false},
		TypeCase{B_DOCUMENT_WINDOW, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, false, false},
		TypeCase{B_BORDERED_WINDOW, B_BORDERED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, false, false},
		TypeCase{
			B_FLOATING_WINDOW, B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL, false, true}));

TEST_F(WindowLookTest, ALookAndFeelNoTypeStandsForIsUntyped)
{
	ASSERT_EQ(fWindow->SetLook(B_NO_BORDER_WINDOW_LOOK), B_OK);
	ASSERT_EQ(fWindow->SetFeel(B_FLOATING_ALL_WINDOW_FEEL), B_OK);
	EXPECT_EQ(fWindow->Type(), B_UNTYPED_WINDOW);
	// Floating follows from the feel, and so holds for a window without a type.
	EXPECT_TRUE(fWindow->IsFloating());
}

TEST_F(WindowLookTest, WhatIsNoTypeLookOrFeelIsRefusedAndChangesNothing)
{
	// Starts from a type other than the one SetUp() gave, so that a refused call falling back to
	// the first state would show.
	ASSERT_EQ(fWindow->SetType(B_FLOATING_WINDOW), B_OK);
	// B_UNTYPED_WINDOW is an answer of Type(), not something that can be set.
	EXPECT_EQ(fWindow->SetType(B_UNTYPED_WINDOW), B_BAD_VALUE);
	EXPECT_EQ(fWindow->SetType(static_cast<window_type>(2)), B_BAD_VALUE);
	EXPECT_EQ(fWindow->SetLook(static_cast<window_look>(2)), B_BAD_VALUE);
	EXPECT_EQ(fWindow->SetFeel(static_cast<window_feel>(7)), B_BAD_VALUE);
	EXPECT_EQ(fWindow->SetFeel(static_cast<window_feel>(-1)), B_BAD_VALUE);
	// Covers look and feel too: a change of either would no longer match the floating type.
	EXPECT_EQ(fWindow->Type(), B_FLOATING_WINDOW);
}

TEST_F(WindowLookTest, CommandWComesAndGoesWithTheCloseBox)
{
	EXPECT_TRUE(fWindow->HasShortcut('w', B_COMMAND_KEY));
	ASSERT_EQ(fWindow->SetFlags(B_NOT_CLOSABLE), B_OK);
	EXPECT_FALSE(fWindow->HasShortcut('w', B_COMMAND_KEY));
	ASSERT_EQ(fWindow->SetFlags(0), B_OK);
	EXPECT_TRUE(fWindow->HasShortcut('w', B_COMMAND_KEY));
	// A bordered window has no close box whatever its flags say. The shortcut goes although
	// Flags() still reads 0.
	ASSERT_EQ(fWindow->SetLook(B_BORDERED_WINDOW_LOOK), B_OK);
	EXPECT_FALSE(fWindow->HasShortcut('w', B_COMMAND_KEY));
	EXPECT_EQ(fWindow->Flags(), 0u);
}

TEST_F(WindowLookTest, AnApplicationsOwnCommandWStaysWhateverTheLook)
{
	// Takes the place of the window's own Command-W. The look set next has no close box, which
	// would have removed the window's own.
	fWindow->AddShortcut('w', B_COMMAND_KEY, new BMessage('clos'));
	ASSERT_EQ(fWindow->SetLook(B_NO_BORDER_WINDOW_LOOK), B_OK);
	EXPECT_TRUE(fWindow->HasShortcut('w', B_COMMAND_KEY));
}

// Records what its workspaces hook is told.
class WorkspacesWindow : public BWindow {
public:
	WorkspacesWindow() :
		BWindow(BRect(100, 100, 199, 199), "workspaces", B_TITLED_WINDOW, 0)
	{
	}

	void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces) override
	{
		changes.push_back({oldWorkspaces, newWorkspaces});
	}

	std::vector<std::pair<uint32, uint32>> changes;
};

TEST(WindowWorkspacesTest, SettingOtherWorkspacesTellsTheHookOnce)
{
	WorkspacesWindow* window = new WorkspacesWindow;
	window->Show();
	ASSERT_TRUE(window->Lock());
	// Read rather than assumed, as it is the old value the hook must be told.
	const uint32 first = window->Workspaces();
	window->SetWorkspaces(0x2);
	// The same set again is no change, so it must not reach the hook.
	window->SetWorkspaces(0x2);
	EXPECT_EQ(window->Workspaces(), 0x2u);
	window->Unlock();
	saffron::Desktop::WaitIdle();

	ASSERT_TRUE(window->Lock());
	const std::vector<std::pair<uint32, uint32>> expected = {{first, 0x2u}};
	EXPECT_EQ(window->changes, expected);
	window->Quit();
}

TEST_F(WindowLookTest, AWindowThatComesToAvoidTheFocusIsNotActivatedByAClick)
{
	BWindow* other = new BWindow(BRect(400, 100, 599, 199), "other", B_TITLED_WINDOW, 0);
	fWindow->Show();
	other->Show();
	// Gives up the lock from SetUp(), the last one held after Show(), so that the window's thread
	// can handle the click.
	fWindow->Unlock();
	// Makes fWindow the active window, so that the second click has a focus it could take away.
	saffron::Desktop::Click(BPoint(150, 150), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->IsActive());

	other->Lock();
	ASSERT_EQ(other->SetFlags(B_AVOID_FOCUS), B_OK);
	other->Unlock();
	saffron::Desktop::Click(BPoint(450, 150), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	EXPECT_TRUE(fWindow->IsActive());
	EXPECT_FALSE(other->IsActive());

	other->Lock();
	other->Quit();
	// TearDown() expects the lock to be held.
	fWindow->Lock();
}

} // namespace
