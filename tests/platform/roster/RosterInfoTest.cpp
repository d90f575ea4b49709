// What the roster knows of this program: its app_info, by signature, reference and team.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Application.h>
#include <List.h>
#include <Roster.h>
#include <Window.h>

#include "RosterTesting.h"
#include <display/Desktop.h>

namespace {

using roster_testing::kSignature;

// Finds the running executable through /proc/self/exe, so the reference is right wherever the
// tests were built.
entry_ref OwnRef()
{
	char path[PATH_MAX];
	// An ASSERT would not compile here, because it returns without a value from a function that
	// has to return one.
	EXPECT_NE(realpath("/proc/self/exe", path), nullptr);
	return roster_testing::RefFor(path);
}

std::vector<team_id> Teams(const char* signature = nullptr)
{
	BList list;
	if (signature != nullptr)
		be_roster->GetAppList(signature, &list);
	else
		be_roster->GetAppList(&list);
	std::vector<team_id> teams;
	for (int32 i = 0; i < list.CountItems(); i++)
		teams.push_back(static_cast<team_id>(reinterpret_cast<intptr_t>(list.ItemAt(i))));
	return teams;
}

// Checks every way of asking against the same facts. The expected thread is the calling one, so
// call this from the thread that made the BApplication.
void ExpectThisProgram(const app_info& info)
{
	EXPECT_EQ(info.team, static_cast<team_id>(getpid()));
	EXPECT_EQ(info.thread, find_thread(nullptr));
	EXPECT_EQ(info.port, -1);
	EXPECT_EQ(info.flags, static_cast<uint32>(B_MULTIPLE_LAUNCH));
	EXPECT_STREQ(info.signature, kSignature);
	EXPECT_EQ(info.ref, OwnRef());
}

class RosterInfoTest : public testing::Test {
protected:
	// Each test gets its own BApplication, destroyed with the fixture, so nothing registered by
	// one test is left for the next.
	RosterInfoTest() :
		fApplication(std::make_unique<BApplication>(kSignature))
	{
	}

	std::unique_ptr<BApplication> fApplication;
};

TEST_F(RosterInfoTest, KnowsThisProgramBySignatureReferenceAndTeam)
{
	app_info bySignature;
	ASSERT_EQ(be_roster->GetAppInfo(kSignature, &bySignature), B_OK);
	ExpectThisProgram(bySignature);

	// The reference has to outlive the call, since the roster is given its address.
	const entry_ref own = OwnRef();
	app_info byRef;
	ASSERT_EQ(be_roster->GetAppInfo(&own, &byRef), B_OK);
	ExpectThisProgram(byRef);

	app_info byTeam;
	ASSERT_EQ(be_roster->GetRunningAppInfo(getpid(), &byTeam), B_OK);
	ExpectThisProgram(byTeam);
}

TEST_F(RosterInfoTest, SignaturesMatchWhateverTheirCase)
{
	// Both spellings differ from the registered signature only in case.
	EXPECT_TRUE(be_roster->IsRunning("Application/X-Vnd.Saffron-Roster-Test"));
	EXPECT_EQ(be_roster->TeamFor("APPLICATION/x-vnd.saffron-roster-test"), getpid());
}

TEST_F(RosterInfoTest, ThisProgramIsRunningAndFirstInTheList)
{
	const entry_ref own = OwnRef();
	EXPECT_TRUE(be_roster->IsRunning(kSignature));
	EXPECT_TRUE(be_roster->IsRunning(&own));
	EXPECT_EQ(be_roster->TeamFor(kSignature), getpid());
	EXPECT_EQ(be_roster->TeamFor(&own), getpid());
	ASSERT_FALSE(Teams().empty());
	EXPECT_EQ(Teams().front(), getpid());
	// Asked by signature, the list holds this team exactly once and no other.
	EXPECT_EQ(Teams(kSignature), std::vector<team_id>{getpid()});
}

TEST_F(RosterInfoTest, OtherProgramsAreNotKnown)
{
	// A real program, but not one the roster has registered, so its reference must be unknown too.
	const entry_ref shell = roster_testing::RefFor("/bin/sh");
	app_info info;
	EXPECT_FALSE(be_roster->IsRunning("application/x-vnd.saffron-not-running"));
	EXPECT_FALSE(be_roster->IsRunning(&shell));
	EXPECT_EQ(be_roster->GetAppInfo("application/x-vnd.saffron-not-running", &info), B_ERROR);
	EXPECT_EQ(be_roster->GetAppInfo(&shell, &info), B_ERROR);
	EXPECT_EQ(be_roster->TeamFor("application/x-vnd.saffron-not-running"), B_ERROR);
	// An unknown team gives B_BAD_TEAM_ID, whereas an unknown signature or reference gives
	// B_ERROR.
	EXPECT_EQ(be_roster->GetRunningAppInfo(1, &info), B_BAD_TEAM_ID);
	EXPECT_TRUE(Teams("application/x-vnd.saffron-not-running").empty());
}

TEST_F(RosterInfoTest, MissingArgumentsAreRefused)
{
	app_info info;
	const entry_ref own = OwnRef();
	// The casts choose between the signature and the reference overloads; a bare nullptr would be
	// ambiguous.
	EXPECT_EQ(be_roster->GetAppInfo(static_cast<const char*>(nullptr), &info), B_BAD_VALUE);
	EXPECT_EQ(be_roster->GetAppInfo(kSignature, nullptr), B_BAD_VALUE);
	EXPECT_EQ(be_roster->GetAppInfo(static_cast<const entry_ref*>(nullptr), &info), B_BAD_VALUE);
	EXPECT_EQ(be_roster->GetAppInfo(&own, nullptr), B_BAD_VALUE);
	EXPECT_EQ(be_roster->GetRunningAppInfo(getpid(), nullptr), B_BAD_VALUE);
	EXPECT_EQ(be_roster->GetActiveAppInfo(nullptr), B_BAD_VALUE);
	EXPECT_EQ(be_roster->TeamFor(static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_FALSE(be_roster->IsRunning(static_cast<const entry_ref*>(nullptr)));
	// These return nothing to compare; the test passes if they come back without crashing.
	be_roster->GetAppList(nullptr);
	be_roster->GetAppList(kSignature, nullptr);
}

TEST_F(RosterInfoTest, ActiveWhileOneOfItsWindowsIs)
{
	app_info info;
	// Having an application is not enough: with no active window there is no active application.
	EXPECT_EQ(be_roster->GetActiveAppInfo(&info), B_ERROR);
	auto* window = new BWindow(BRect(10, 10, 109, 109), "active", B_TITLED_WINDOW, 0);
	window->Show();
	// Showing a window takes effect elsewhere, so wait for the desktop to settle before asking
	// what is active.
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(window->Lock());
	ASSERT_TRUE(window->IsActive());
	// The window is unlocked before the roster is asked, so the query runs while its looper is
	// free.
	window->Unlock();
	ASSERT_EQ(be_roster->GetActiveAppInfo(&info), B_OK);
	ExpectThisProgram(info);
	ASSERT_TRUE(window->Lock());
	// Quit() needs the lock taken above and destroys the window, so there is no Unlock() after it
	// and the pointer is dead from here on.
	window->Quit();
	EXPECT_EQ(be_roster->GetActiveAppInfo(&info), B_ERROR);
}

TEST(RosterWithoutApplication, KnowsNoApplication)
{
	{
		// Registers and, at the end of the block, unregisters the application. This test does
		// without the fixture, whose BApplication would still be alive during the checks.
		BApplication application(kSignature);
	}
	app_info info;
	EXPECT_FALSE(be_roster->IsRunning(kSignature));
	EXPECT_EQ(be_roster->GetAppInfo(kSignature, &info), B_ERROR);
	EXPECT_EQ(be_roster->GetRunningAppInfo(getpid(), &info), B_BAD_TEAM_ID);
	EXPECT_TRUE(Teams().empty());
	// The roster object itself outlives the application, so be_roster can be used before and after
	// one exists.
	EXPECT_NE(be_roster, nullptr);
}

TEST(RosterAppInfo, StartsEmpty)
{
	// Left without an initialiser on purpose: the type's own defaults have to set the fields. The
	// three ids start at -1, so that an unfilled app_info cannot pass for team 0.
	const app_info info;
	EXPECT_EQ(info.thread, -1);
	EXPECT_EQ(info.team, -1);
	EXPECT_EQ(info.port, -1);
	EXPECT_EQ(info.flags, 0u);
	EXPECT_EQ(info.ref.name, nullptr);
	EXPECT_STREQ(info.signature, "");
	EXPECT_EQ(sizeof(info.signature), static_cast<size_t>(B_MIME_TYPE_LENGTH));
}

} // namespace
