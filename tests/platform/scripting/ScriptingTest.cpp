// Scripting a running application through messengers: properties of the application, its
// windows, their views and controls, nested specifiers, and the errors for what names nothing.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <Message.h>
#include <Messenger.h>
#include <PropertyInfo.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// A BRect includes both edges, so 100 to 399 is 300 pixels wide. The get cases expect these same
// numbers back as text.
const BRect kEditorFrame(100, 100, 399, 299);
const BRect kPanelFrame(10, 10, 209, 109);
const BRect kButtonFrame(5, 5, 84, 29);

// Two shown windows: "Editor", holding a panel with a button and a check box, and "Tools".
class Scripting : public testing::Test {
protected:
	// Editor is made before Tools, which gives them window indexes 0 and 1; the index and reverse
	// index cases depend on this order.
	void SetUp() override
	{
		// The flags are 0, the value the WindowFlags get case expects.
		fEditor = new BWindow(kEditorFrame, "Editor", B_TITLED_WINDOW, 0);
		BView* panel = new BView(kPanelFrame, "panel", B_FOLLOW_NONE, 0);
		fEditor->AddChild(panel);
		// The button comes before the check box, so it is child 0 of the panel, and reverse index
		// 2 also reaches it. The views belong to the window and go with it.
		panel->AddChild(new BButton(kButtonFrame, "ok", "OK", new BMessage('okay')));
		panel->AddChild(
			new BCheckBox(BRect(5, 40, 120, 60), "check", "Wrap lines", new BMessage('wrap')));
		fEditor->Show();
		fTools = new BWindow(BRect(500, 100, 599, 199), "Tools", B_FLOATING_WINDOW, 0);
		fTools->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		for (BWindow* window : {fEditor, fTools}) {
			// Quit() must be called with the window locked, and it deletes the window. A window
			// that cannot be locked is left alone.
			if (window->Lock())
				window->Quit();
		}
		saffron::Desktop::WaitIdle();
	}

	// Sends `message` to the application and returns the reply.
	static BMessage Send(BMessage& message)
	{
		// Waits for the reply. That works because the tests run in a thread of their own while the
		// main thread runs the application's loop.
		BMessage reply;
		EXPECT_EQ(be_app_messenger.SendMessage(&message, &reply), B_OK);
		return reply;
	}

	BWindow* fEditor = nullptr;
	BWindow* fTools = nullptr;
};

// Builds a scripted message: `what` and the specifiers from the innermost (the property) out.
struct Specifier {
	const char* property;
	// One of the B_..._SPECIFIER constants; it becomes the what code of the specifier message.
	int32 form;
	// Serves as the index or, with B_ID_SPECIFIER, as the id.
	int32 index = 0;
	// Read for B_NAME_SPECIFIER alone, and must be set for it.
	const char* name = nullptr;
};

// The last specifier added is the first to be resolved. With {Direct("Title"), kEditor} the
// application resolves "Window" 0, and that window then answers for "Title".
BMessage Scripted(uint32 what, std::vector<Specifier> specifiers)
{
	BMessage message(what);
	for (const Specifier& each : specifiers) {
		BMessage specifier(static_cast<uint32>(each.form));
		specifier.AddString("property", each.property);
		// Only the field that belongs to the form is added. A range specifier therefore carries
		// its property and nothing else.
		if (each.form == B_INDEX_SPECIFIER || each.form == B_REVERSE_INDEX_SPECIFIER)
			specifier.AddInt32("index", each.index);
		if (each.form == B_ID_SPECIFIER)
			specifier.AddInt32("id", each.index);
		if (each.form == B_NAME_SPECIFIER)
			specifier.AddString("name", each.name);
		// The message takes a copy, so the local specifier may go at the end of each round.
		message.AddSpecifier(&specifier);
	}
	return message;
}

Specifier Direct(const char* property)
{
	return {property, B_DIRECT_SPECIFIER};
}

Specifier Index(const char* property, int32 index)
{
	return {property, B_INDEX_SPECIFIER, index};
}

// Counts back from the end, starting at 1: of the two windows, 1 is Tools and 2 is Editor.
Specifier Reverse(const char* property, int32 index)
{
	return {property, B_REVERSE_INDEX_SPECIFIER, index};
}

Specifier Named(const char* property, const char* name)
{
	return {property, B_NAME_SPECIFIER, 0, name};
}

// Defined above the case tables, which copy these at start-up; objects in one source file are
// initialized in the order they appear.
const Specifier kEditor = Index("Window", 0);
// The panel is the editor's only direct child, so view 0 of the window is the panel.
const Specifier kPanel = Index("View", 0);

// A get: the specifiers, and the expected "result" written as text.
struct GetCase {
	const char* name;
	std::vector<Specifier> specifiers;
	std::string expected;
	// Last and with a default, so that only the counting cases have to name it.
	uint32 what = B_GET_PROPERTY;
};

// Turns a result of any type the cases use into text, so one table can hold titles, numbers, flags
// and frames.
std::string ResultText(const BMessage& reply)
{
	type_code type = 0;
	// The bracketed texts equal no expected value, so a missing or unexpected result fails the
	// comparison and shows up in its output.
	if (reply.GetInfo("result", &type) != B_OK)
		return "<no result>";
	char text[128];
	switch (type) {
	case B_STRING_TYPE:
		return reply.FindString("result");
	case B_INT32_TYPE:
		return std::to_string(reply.FindInt32("result"));
	case B_BOOL_TYPE:
		return reply.FindBool("result") ? "true" : "false";
	case B_RECT_TYPE: {
		const BRect rect = reply.FindRect("result");
		// %g drops the decimals of whole coordinates: 100.0 becomes "100".
		snprintf(text, sizeof(text), "%g %g %g %g", rect.left, rect.top, rect.right, rect.bottom);
		return text;
	}
	default:
		return "<other type>";
	}
}

// Specifiers read from right to left. For ViewOfAViewByIndex, kEditor leads to the window, kPanel
// to its view 0, Index("View", 0) to the button inside, and "Frame" gives "5 5 84 29". A name,
// unlike an index, reaches past direct children: "check" is found from the window although it sits
// in the panel.
const GetCase kGetCases[] = {
	{"ApplicationName", {Direct("Name")}, "application/x-vnd.saffron-test-scripting"},
	{"WindowCount", {Direct("Window")}, "2", B_COUNT_PROPERTIES},
	{"TitleByIndex", {Direct("Title"), kEditor}, "Editor"},
	{"TitleByName", {Direct("Title"), Named("Window", "Tools")}, "Tools"},
	{"TitleByReverseIndexOneIsTheLast", {Direct("Title"), Reverse("Window", 1)}, "Tools"},
	{"TitleByReverseIndexTwo", {Direct("Title"), Reverse("Window", 2)}, "Editor"},
	{"WindowFrame", {Direct("Frame"), kEditor}, "100 100 399 299"},
	{"WindowHidden", {Direct("Hidden"), kEditor}, "false"},
	{"WindowMinimized", {Direct("Minimize"), kEditor}, "false"},
	{"WindowLook", {Direct("Look"), Named("Window", "Tools")},
		std::to_string(B_FLOATING_WINDOW_LOOK)},
	{"WindowFeel", {Direct("Feel"), Named("Window", "Tools")},
		std::to_string(B_FLOATING_APP_WINDOW_FEEL)},
	{"WindowFlags", {Direct("Flags"), kEditor}, "0"},
	{"WindowWorkspaces", {Direct("Workspaces"), kEditor},
		std::to_string(static_cast<int32>(B_CURRENT_WORKSPACE))},
	{"WindowViewCount", {Direct("View"), kEditor}, "1", B_COUNT_PROPERTIES},
	{"ViewFrame", {Direct("Frame"), kPanel, kEditor}, "10 10 209 109"},
	{"ViewChildCount", {Direct("View"), kPanel, kEditor}, "2", B_COUNT_PROPERTIES},
	{"ViewHidden", {Direct("Hidden"), kPanel, kEditor}, "false"},
	{"ViewOfAViewByIndex", {Direct("Frame"), Index("View", 0), kPanel, kEditor}, "5 5 84 29"},
	{"ViewByNameSearchesTheWholeWindow", {Direct("Label"), Named("View", "check"), kEditor},
		"Wrap lines"},
	{"ChildByReverseIndex", {Direct("Label"), Reverse("View", 2), kPanel, kEditor}, "OK"},
	{"ControlValue", {Direct("Value"), Named("View", "check"), kEditor}, "0"},
	{"ControlEnabled", {Direct("Enabled"), Named("View", "ok"), kEditor}, "true"},
	{"HandlerName", {Direct("InternalName"), Named("View", "ok"), kEditor}, "ok"},
	{"WindowAsLooperByName", {Direct("Title"), Named("Looper", "Tools")}, "Tools"},
};

class ScriptedGet : public Scripting, public testing::WithParamInterface<GetCase> {};

TEST_P(ScriptedGet, RepliesWithTheResult)
{
	const GetCase& test = GetParam();
	BMessage message = Scripted(test.what, test.specifiers);
	const BMessage reply = Send(message);
	EXPECT_EQ(reply.what, static_cast<uint32>(B_REPLY));
	EXPECT_EQ(reply.FindInt32("error"), B_OK);
	EXPECT_EQ(ResultText(reply), test.expected);
}

// Each case's name becomes part of a test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scripting, ScriptedGet, testing::ValuesIn(kGetCases),
	[](const testing::TestParamInfo<GetCase>& info) { return info.param.name; });

// A set: the specifiers, the value to put in "data", and the property's value read back.
struct SetCase {
	const char* name;
	std::vector<Specifier> specifiers;
	// Adds "data" with the type the property takes; a value of the wrong type is the subject of
	// the error cases.
	std::function<void(BMessage*)> data;
	std::string expected;
};

// Expected values are written as ResultText() prints them, so looks, feels and flags appear as
// numbers: B_NOT_ZOOMABLE reads back as "64". SetUp() builds new windows for each case, so no
// change reaches the next one.
const SetCase kSetCases[] = {
	{"WindowTitle", {Direct("Title"), kEditor}, [](BMessage* m) { m->AddString("data", "Draft"); },
		"Draft"},
	{"WindowFrame", {Direct("Frame"), kEditor},
		[](BMessage* m) { m->AddRect("data", BRect(50, 60, 249, 159)); }, "50 60 249 159"},
	{"WindowHidden", {Direct("Hidden"), kEditor}, [](BMessage* m) { m->AddBool("data", true); },
		"true"},
	{"WindowMinimized", {Direct("Minimize"), kEditor},
		[](BMessage* m) { m->AddBool("data", true); }, "true"},
	{"WindowLook", {Direct("Look"), kEditor},
		[](BMessage* m) { m->AddInt32("data", B_NO_BORDER_WINDOW_LOOK); }, "19"},
	{"WindowFeel", {Direct("Feel"), kEditor},
		[](BMessage* m) { m->AddInt32("data", B_FLOATING_ALL_WINDOW_FEEL); }, "6"},
	{"WindowFlags", {Direct("Flags"), kEditor},
		[](BMessage* m) { m->AddInt32("data", B_NOT_ZOOMABLE); }, "64"},
	{"ViewFrame", {Direct("Frame"), kPanel, kEditor},
		[](BMessage* m) { m->AddRect("data", BRect(20, 30, 119, 79)); }, "20 30 119 79"},
	{"ViewHidden", {Direct("Hidden"), kPanel, kEditor},
		[](BMessage* m) { m->AddBool("data", true); }, "true"},
	{"ControlValue", {Direct("Value"), Named("View", "check"), kEditor},
		[](BMessage* m) { m->AddInt32("data", B_CONTROL_ON); }, "1"},
	{"ControlLabel", {Direct("Label"), Named("View", "ok"), kEditor},
		[](BMessage* m) { m->AddString("data", "Apply"); }, "Apply"},
	{"ControlEnabled", {Direct("Enabled"), Named("View", "ok"), kEditor},
		[](BMessage* m) { m->AddBool("data", false); }, "false"},
};

class ScriptedSet : public Scripting, public testing::WithParamInterface<SetCase> {};

TEST_P(ScriptedSet, ChangesThePropertyAsAGetThenShows)
{
	const SetCase& test = GetParam();
	BMessage set = Scripted(B_SET_PROPERTY, test.specifiers);
	// The value lies beside the specifiers in the same message, not inside one of them.
	test.data(&set);
	const BMessage reply = Send(set);
	EXPECT_EQ(reply.what, static_cast<uint32>(B_REPLY));
	EXPECT_EQ(reply.FindInt32("error"), B_OK);
	// The same specifiers go into a fresh message, so the get must find the object anew and read
	// its present value.
	BMessage get = Scripted(B_GET_PROPERTY, test.specifiers);
	EXPECT_EQ(ResultText(Send(get)), test.expected);
}

INSTANTIATE_TEST_SUITE_P(Scripting, ScriptedSet, testing::ValuesIn(kSetCases),
	[](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

// Reads the title and value from the objects, where a get might only echo what the set had stored
// elsewhere.
TEST_F(Scripting, ASetChangesTheObjectItself)
{
	BMessage title = Scripted(B_SET_PROPERTY, {Direct("Title"), Named("Window", "Tools")});
	title.AddString("data", "Palette");
	Send(title);
	BMessage value = Scripted(B_SET_PROPERTY, {Direct("Value"), Named("View", "check"), kEditor});
	value.AddInt32("data", B_CONTROL_ON);
	Send(value);
	// The window runs in its own thread, so the test must hold its lock to look at it.
	ASSERT_TRUE(fTools->Lock());
	EXPECT_STREQ(fTools->Title(), "Palette");
	fTools->Unlock();
	ASSERT_TRUE(fEditor->Lock());
	// Null if the view is missing or is no check box, so it is checked before use.
	auto* check = dynamic_cast<BCheckBox*>(fEditor->FindView("check"));
	ASSERT_NE(check, nullptr);
	EXPECT_EQ(check->Value(), B_CONTROL_ON);
	fEditor->Unlock();
}

// An error: the specifiers (and "data"), the reply's what code, and its "error".
struct ErrorCase {
	const char* name;
	uint32 what;
	std::vector<Specifier> specifiers;
	// B_MESSAGE_NOT_UNDERSTOOD when the specifiers lead to nothing that can answer; B_REPLY when
	// the property was found but refused the value.
	uint32 replyWhat;
	status_t error;
	// Left empty by the cases that send no "data".
	std::function<void(BMessage*)> data = nullptr;
};

// With two windows the valid indexes are 0 and 1 and the valid reverse indexes 1 and 2, so 2, -1,
// reverse 0 and reverse 3 fall just outside. A bad index, an unknown name and an unknown property
// each have their own error. FrameMustBeARectangle sends no value at all, which counts as a bad
// one.
const ErrorCase kErrorCases[] = {
	{"WindowIndexPastTheEnd", B_GET_PROPERTY, {Direct("Title"), Index("Window", 2)},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_INDEX},
	{"NegativeWindowIndex", B_GET_PROPERTY, {Direct("Title"), Index("Window", -1)},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_INDEX},
	{"ReverseIndexZero", B_GET_PROPERTY, {Direct("Title"), Reverse("Window", 0)},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_INDEX},
	{"ReverseIndexPastTheStart", B_GET_PROPERTY, {Direct("Title"), Reverse("Window", 3)},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_INDEX},
	{"NoWindowOfThatName", B_GET_PROPERTY, {Direct("Title"), Named("Window", "Nowhere")},
		B_MESSAGE_NOT_UNDERSTOOD, B_NAME_NOT_FOUND},
	{"NoLooperOfThatId", B_GET_PROPERTY, {Direct("Title"), {"Looper", B_ID_SPECIFIER, 999999}},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_INDEX},
	{"ViewIndexPastTheEnd", B_GET_PROPERTY, {Direct("Frame"), Index("View", 1), kEditor},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_INDEX},
	{"NoViewOfThatName", B_GET_PROPERTY, {Direct("Frame"), Named("View", "none"), kEditor},
		B_MESSAGE_NOT_UNDERSTOOD, B_NAME_NOT_FOUND},
	{"UnknownWindowProperty", B_GET_PROPERTY, {Direct("Colour"), kEditor}, B_MESSAGE_NOT_UNDERSTOOD,
		B_BAD_SCRIPT_SYNTAX},
	{"ControlPropertyOfAPlainView", B_GET_PROPERTY, {Direct("Value"), kPanel, kEditor},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_SCRIPT_SYNTAX},
	{"UnknownApplicationProperty", B_GET_PROPERTY, {Direct("Colour")}, B_MESSAGE_NOT_UNDERSTOOD,
		B_BAD_SCRIPT_SYNTAX},
	{"TitleIsNotCounted", B_COUNT_PROPERTIES, {Direct("Title"), kEditor}, B_MESSAGE_NOT_UNDERSTOOD,
		B_BAD_SCRIPT_SYNTAX},
	{"LookMustBeAWindowLook", B_SET_PROPERTY, {Direct("Look"), kEditor}, B_REPLY, B_BAD_VALUE,
		[](BMessage* m) { m->AddInt32("data", 2); }},
	{"FeelMustBeAnInteger", B_SET_PROPERTY, {Direct("Feel"), kEditor}, B_REPLY, B_BAD_VALUE,
		[](BMessage* m) { m->AddString("data", "floating"); }},
	{"RangeOfWindows", B_GET_PROPERTY, {Direct("Title"), {"Window", B_RANGE_SPECIFIER, 0}},
		B_MESSAGE_NOT_UNDERSTOOD, B_BAD_SCRIPT_SYNTAX},
	{"TitleMustBeAString", B_SET_PROPERTY, {Direct("Title"), kEditor}, B_REPLY, B_BAD_VALUE,
		[](BMessage* m) { m->AddInt32("data", 5); }},
	{"FrameMustBeARectangle", B_SET_PROPERTY, {Direct("Frame"), kPanel, kEditor}, B_REPLY,
		B_BAD_VALUE, nullptr},
	{"ValueMustBeAnInteger", B_SET_PROPERTY, {Direct("Value"), Named("View", "ok"), kEditor},
		B_REPLY, B_BAD_VALUE, [](BMessage* m) { m->AddString("data", "on"); }},
	{"NoSpecifiersLeftForTheWindow", B_GET_PROPERTY, {kEditor}, B_MESSAGE_NOT_UNDERSTOOD,
		B_BAD_SCRIPT_SYNTAX},
};

class ScriptedError : public Scripting, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptedError, RepliesWithTheErrorAndASentence)
{
	const ErrorCase& test = GetParam();
	BMessage message = Scripted(test.what, test.specifiers);
	// Calling an empty std::function throws, so cases without data skip it.
	if (test.data)
		test.data(&message);
	const BMessage reply = Send(message);
	EXPECT_EQ(reply.what, test.replyWhat);
	EXPECT_EQ(reply.FindInt32("error"), test.error);
	const char* text = reply.FindString("message");
	// Must stop the test on null, since strlen() reads the text next.
	ASSERT_NE(text, nullptr);
	EXPECT_GT(strlen(text), 0u);
	// An error reply must not carry a result of any type, or a caller could take it for an answer.
	EXPECT_FALSE(reply.HasData("result", B_ANY_TYPE));
}

INSTANTIATE_TEST_SUITE_P(Scripting, ScriptedError, testing::ValuesIn(kErrorCases),
	[](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST_F(Scripting, ASpecifierWithoutAPropertyIsNotUnderstood)
{
	BMessage message(B_GET_PROPERTY);
	// Built by hand, because Scripted() puts a property into every specifier.
	BMessage specifier(B_INDEX_SPECIFIER);
	specifier.AddInt32("index", 0);
	message.AddSpecifier(&specifier);
	const BMessage reply = Send(message);
	EXPECT_EQ(reply.what, static_cast<uint32>(B_MESSAGE_NOT_UNDERSTOOD));
	EXPECT_EQ(reply.FindInt32("error"), B_BAD_SCRIPT_SYNTAX);
}

TEST_F(Scripting, AWindowScriptedDirectlyNeedsNoApplication)
{
	// There is no "Window" specifier here: the messenger already targets the window, so "View" is
	// the first thing to resolve, and the window does it.
	BMessage message = Scripted(B_GET_PROPERTY, {Direct("Label"), Named("View", "ok")});
	BMessage reply;
	ASSERT_EQ(BMessenger(fEditor).SendMessage(&message, &reply), B_OK);
	EXPECT_EQ(ResultText(reply), "OK");
}

TEST_F(Scripting, ALooperByThreadIdIsTheWindowRunningThere)
{
	// The looper's id is the id of its thread, passed through the field that otherwise holds an
	// index.
	BMessage message =
		Scripted(B_GET_PROPERTY, {Direct("Title"), {"Looper", B_ID_SPECIFIER, fTools->Thread()}});
	EXPECT_EQ(ResultText(Send(message)), "Tools");
}

TEST_F(Scripting, TheLooperCountHoldsTheApplicationAndBothWindows)
{
	BMessage message = Scripted(B_COUNT_PROPERTIES, {Direct("Looper")});
	const BMessage reply = Send(message);
	// A lower bound, because other loopers may be running in the process beside these three.
	EXPECT_GE(reply.FindInt32("result"), 3);
}

TEST_F(Scripting, TheMessengerPropertyTargetsTheHandler)
{
	BMessage message = Scripted(B_GET_PROPERTY, {Direct("Messenger"), kEditor});
	const BMessage reply = Send(message);
	BMessenger messenger;
	ASSERT_EQ(reply.FindMessenger("result", &messenger), B_OK);
	// Messengers are equal when they have the same target, so the reply must lead to the editor
	// itself.
	EXPECT_EQ(messenger, BMessenger(fEditor));
}

// The suites a control reports, most derived first, and the tables that come with them.
TEST_F(Scripting, SupportedSuitesOfAControlNameEverySuiteWithItsProperties)
{
	// Asks the same question in two ways, by the special message and by getting the "Suites"
	// property; both must give the same answer.
	for (uint32 what : {static_cast<uint32>(B_GET_SUPPORTED_SUITES), uint32(B_GET_PROPERTY)}) {
		BMessage message(what);
		// Added first, so it is resolved last, by the button. B_GET_SUPPORTED_SUITES needs no
		// property, and its innermost specifier names the view.
		if (what == B_GET_PROPERTY)
			message.AddSpecifier("Suites");
		message.AddSpecifier("View", "ok");
		SCOPED_TRACE(what == B_GET_PROPERTY ? "Suites property" : "B_GET_SUPPORTED_SUITES");
		BMessage window(B_INDEX_SPECIFIER);
		window.AddString("property", "Window");
		window.AddInt32("index", 0);
		message.AddSpecifier(&window);
		const BMessage reply = Send(message);
		EXPECT_EQ(reply.what, static_cast<uint32>(B_REPLY));
		std::vector<std::string> suites;
		const char* suite = nullptr;
		// FindString() fails at the first index past the end, which ends the loop.
		for (int32 i = 0; reply.FindString("suites", i, &suite) == B_OK; i++)
			suites.push_back(suite);
		EXPECT_EQ(suites,
			(std::vector<std::string>{
				"suite/vnd.Be-control", "suite/vnd.Be-view", "suite/vnd.Be-handler"}));
		const void* data = nullptr;
		ssize_t size = 0;
		// The tables stand in the order of the suites, so index 0 is the control's own.
		ASSERT_EQ(reply.FindData("messages", B_PROPERTY_INFO_TYPE, 0, &data, &size), B_OK);
		BPropertyInfo control;
		ASSERT_EQ(control.Unflatten(B_PROPERTY_INFO_TYPE, data, size), B_OK);
		BMessage get(B_GET_PROPERTY);
		// FindMatch() returns the position of the matching property, or a negative value for none;
		// "Label" must be the first in the table.
		EXPECT_EQ(control.FindMatch(&get, 0, nullptr, B_DIRECT_SPECIFIER, "Label"), 0);
		// Index 2 is the third table, so there is one for each of the three suites.
		EXPECT_TRUE(reply.HasData("messages", B_PROPERTY_INFO_TYPE, 2));
	}
}

TEST_F(Scripting, SupportedSuitesOfTheApplicationAndAWindow)
{
	BMessage application(B_GET_SUPPORTED_SUITES);
	const BMessage appReply = Send(application);
	// The order is the same as for a control: the most derived suite first and the handler's after
	// it.
	EXPECT_STREQ(appReply.FindString("suites", 0), "suite/vnd.Be-application");
	EXPECT_STREQ(appReply.FindString("suites", 1), "suite/vnd.Be-handler");
	BMessage window = Scripted(B_GET_SUPPORTED_SUITES, {kEditor});
	const BMessage windowReply = Send(window);
	EXPECT_STREQ(windowReply.FindString("suites", 0), "suite/vnd.Be-window");
}

// A handler in a window that, while the window dispatches (and so holds its lock), asks the
// application synchronously for the title of the looper `fTarget` names.
class AskingHandler : public BHandler {
public:
	explicit AskingHandler(Specifier target) :
		BHandler("asking"),
		fTarget(target)
	{
	}

	// Called in the editor's thread. The editor can release its lock only after the reply has
	// come, so an application that waited for that lock would never answer.
	void MessageReceived(BMessage*) override
	{
		// The send below waits up to 10000000 microseconds, or 10 seconds, for the reply.
		BMessage question = Scripted(B_GET_PROPERTY, {Direct("Title"), fTarget});
		// Bounded, so that a deadlock fails the test instead of hanging it.
		fStatus = be_app_messenger.SendMessage(&question, &fReply, B_INFINITE_TIMEOUT, 10000000);
	}

	const Specifier fTarget;
	// Starts as an error, so the test fails if the handler never ran.
	status_t fStatus = B_ERROR;
	BMessage fReply;
};

struct AskCase {
	const char* name;
	Specifier target;
};

class AskedFromAWindow : public Scripting, public testing::WithParamInterface<AskCase> {};

TEST_P(AskedFromAWindow, TheApplicationFindsTheLooperWithoutItsLock)
{
	// Owned by the test: it is taken out of the window and deleted at the end.
	AskingHandler* handler = new AskingHandler(GetParam().target);
	// Adding a handler needs the window's lock. It is released before the message is sent, as the
	// editor's thread takes it to dispatch.
	ASSERT_TRUE(fEditor->Lock());
	fEditor->AddHandler(handler);
	fEditor->Unlock();
	// Sent without waiting for a reply, so the test's thread plays no part in the exchange between
	// editor and application.
	ASSERT_EQ(BMessenger(handler, fEditor).SendMessage('ask '), B_OK);
	saffron::Desktop::WaitIdle();

	// The lock is free only when the editor is not dispatching, so the handler is not writing its
	// fields while they are read here.
	ASSERT_TRUE(fEditor->Lock());
	EXPECT_EQ(handler->fStatus, B_OK);
	EXPECT_EQ(ResultText(handler->fReply), "Tools");
	// Detached while the window is locked, so no further message can reach the handler once it is
	// deleted.
	fEditor->RemoveHandler(handler);
	fEditor->Unlock();
	delete handler;
}

// The tools window answers; looking for it by name, the application passes the editor, whose
// thread holds the editor's lock while it waits for the reply.
const AskCase kAskCases[] = {
	{"WindowByName", Named("Window", "Tools")},
	{"LooperByName", Named("Looper", "Tools")},
};

INSTANTIATE_TEST_SUITE_P(Scripting, AskedFromAWindow, testing::ValuesIn(kAskCases),
	[](const testing::TestParamInfo<AskCase>& info) { return info.param.name; });

TEST_F(Scripting, ARenamedWindowIsFoundByItsNewName)
{
	ASSERT_TRUE(fTools->Lock());
	fTools->SetTitle("Palette");
	fTools->Unlock();
	BMessage message = Scripted(B_GET_PROPERTY, {Direct("Title"), Named("Window", "Palette")});
	EXPECT_EQ(ResultText(Send(message)), "Palette");
	BMessage old = Scripted(B_GET_PROPERTY, {Direct("Title"), Named("Window", "Tools")});
	// The old name must stop working too, so a lookup that kept the title from the window's
	// creation would fail here.
	EXPECT_EQ(Send(old).FindInt32("error"), B_NAME_NOT_FOUND);
}

} // namespace
