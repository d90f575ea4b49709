// Modifier keys held by the desktop's script: mouse and key messages carry them, the window with
// the keys hears them change, and get_key_info() reports them while they are held.
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include "common/DesktopTesting.h"

namespace {

using saffron::test::DesktopTest;

// Keeps the "modifiers" of every input message that reaches it.
class ModifiersView : public BView {
public:
	explicit ModifiersView(BRect frame) :
		BView(frame, "modifiers", B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE)
	{
	}

	void MouseDown(BPoint) override { _Note(); }
	void MouseUp(BPoint) override { _Note(); }
	void KeyDown(const char*, int32) override { _Note(); }
	void MessageReceived(BMessage* message) override
	{
		// Other messages must still reach BView, or the view would lose its standard handling of
		// them.
		if (message->what == B_MODIFIERS_CHANGED)
			_Note();
		else
			BView::MessageReceived(message);
	}

	struct Seen {
		uint32 what;
		int32 modifiers;
	};

	// Moving out of fSeen leaves it empty, so each call returns just the messages noted since the
	// last one. The result is built before the lock is let go.
	std::vector<Seen> TakeSeen()
	{
		std::scoped_lock lock(fMutex);
		return std::move(fSeen);
	}

private:
	void _Note()
	{
		// The hooks are passed only a point or key bytes, so the modifiers are read from the
		// message the window is dispatching. This works only when called from within a hook.
		const BMessage* message = Window()->CurrentMessage();
		// The -1 stays when the field is absent, which keeps a missing "modifiers" apart from a
		// real 0.
		int32 fieldValue = -1;
		message->FindInt32("modifiers", &fieldValue);
		// The window's thread adds entries here while the test's thread takes them.
		std::scoped_lock lock(fMutex);
		fSeen.push_back({message->what, fieldValue});
	}

	std::mutex fMutex;
	std::vector<Seen> fSeen;
};

class ModifiersInputTest : public DesktopTest {
protected:
	void SetUp() override
	{
		fWindow = saffron::test::ShowWindow(BRect(100, 100, 199, 199), [&](BWindow* window) {
			fView = new ModifiersView(window->Bounds());
			window->AddChild(fView);
		});
		// Key messages go to the focus view, so without this the view would not see them.
		saffron::test::WithLock(fWindow.get(), [&] { fView->MakeFocus(true); });
	}

	// Runs even when an ASSERT ends a test early, so held keys do not leak into the next test.
	void TearDown() override { saffron::Desktop::HoldModifiers(0); }

	saffron::test::WindowPtr fWindow;
	ModifiersView* fView = nullptr;
};

TEST_F(ModifiersInputTest, ClickWithModifiersCarriesThemAndLetsThemGoAfter)
{
	ASSERT_EQ(saffron::Desktop::Click(BPoint(150, 150), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY), B_OK);
	saffron::Desktop::WaitIdle();
	const std::vector<ModifiersView::Seen> seen = fView->TakeSeen();
	// Shift goes down, the button goes down and up, Shift comes up.
	ASSERT_EQ(seen.size(), 4u);
	EXPECT_EQ(seen[0].what, B_MODIFIERS_CHANGED);
	EXPECT_EQ(seen[1].what, B_MOUSE_DOWN);
	EXPECT_EQ(seen[2].what, B_MOUSE_UP);
	EXPECT_EQ(seen[3].what, B_MODIFIERS_CHANGED);
	// Asking for B_SHIFT_KEY also reports the left key's own bit. The fourth message comes after
	// the release and so carries 0.
	for (int32 i = 0; i < 3; i++)
		EXPECT_EQ(seen[i].modifiers, B_SHIFT_KEY | B_LEFT_SHIFT_KEY) << i;
	EXPECT_EQ(seen[3].modifiers, 0);
	EXPECT_EQ(modifiers(), 0u);
}

TEST_F(ModifiersInputTest, HeldModifiersStayUntilLetGoAndAddToKeys)
{
	const uint32 held = B_COMMAND_KEY | B_OPTION_KEY;
	ASSERT_EQ(saffron::Desktop::HoldModifiers(held), B_OK);
	// The view does not note moves, so the four entries expected below are the modifier change,
	// the press, the release and the key.
	saffron::Desktop::MovePointer(BPoint(120, 120));
	saffron::Desktop::Press(BPoint(120, 120), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::Release(BPoint(120, 120), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::Key("k", B_SHIFT_KEY);
	saffron::Desktop::WaitIdle();
	std::vector<ModifiersView::Seen> seen = fView->TakeSeen();
	const int32 expected = B_COMMAND_KEY | B_LEFT_COMMAND_KEY | B_OPTION_KEY | B_LEFT_OPTION_KEY;
	ASSERT_EQ(seen.size(), 4u);
	EXPECT_EQ(seen[0].what, B_MODIFIERS_CHANGED);
	for (int32 i = 0; i < 3; i++)
		EXPECT_EQ(seen[i].modifiers, expected) << i;
	// A key pressed with modifiers of its own has those as well.
	EXPECT_EQ(seen[3].what, B_KEY_DOWN);
	// Masked instead of compared whole, because the key's own Shift adds bits to the held ones.
	EXPECT_EQ(seen[3].modifiers & expected, expected);
	EXPECT_NE(seen[3].modifiers & B_SHIFT_KEY, 0);

	key_info info;
	// The Shift given to Key() belonged to that key alone, so only the held modifiers are left
	// here.
	ASSERT_EQ(get_key_info(&info), B_OK);
	EXPECT_EQ(info.modifiers, uint32(expected));

	ASSERT_EQ(saffron::Desktop::HoldModifiers(0), B_OK);
	saffron::Desktop::Click(BPoint(120, 120), B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	seen = fView->TakeSeen();
	// One message covers letting go of both keys, then come the press and the release.
	ASSERT_EQ(seen.size(), 3u);
	EXPECT_EQ(seen[0].what, B_MODIFIERS_CHANGED);
	EXPECT_EQ(seen[1].modifiers, 0);
	EXPECT_EQ(seen[2].modifiers, 0);
}

} // namespace
