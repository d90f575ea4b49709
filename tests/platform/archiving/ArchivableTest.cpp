// Archives name their class, and instantiate_object finds classes by name, kit and application
// alike, refusing anything an archive names that is not an archivable class.
#include <cerrno>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <Archivable.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>

// An application's own archivable class, in a namespace and nested, as applications write them.
// Its symbols are exported (this program builds with hidden visibility), and its Instantiate is
// defined out of line, since inline members are hidden too.
namespace notes {
// Takes objects through archiving in both directions: Archive writes an object into a BMessage,
// and the lookup functions use the names stored there to find the code that builds it again. Card
// is the application class that must be found, while Impostor only resembles one. The file's own
// Instantiate helper puts the result in a unique_ptr; the looper test goes round it, because a
// looper ends with Quit. Refusals show as a null or false result, and errno is set to 0 before
// each call whose error is then compared.
struct _EXPORT Outer {
	class _EXPORT Card : public BArchivable {
	public:
		explicit Card(const char* text) :
			fText(text)
		{
		}
		explicit Card(BMessage* from) :
			BArchivable(from)
		{
			// A constructor cannot return a status, so an archive without a "text" string still
			// makes a Card, with fText left empty.
			const char* text = nullptr;
			if (from->FindString("text", &text) == B_OK)
				fText = text;
		}

		status_t Archive(BMessage* into, bool deep) const override
		{
			// The base goes first because it writes the "class" field, which this method never
			// adds itself. If it fails, the text is not added and its status is passed on.
			status_t status = BArchivable::Archive(into, deep);
			if (status == B_OK)
				status = into->AddString("text", fText.c_str());
			return status;
		}

		static BArchivable* Instantiate(BMessage* from);

		// Public so that a test can compare the text of a restored card directly.
		std::string fText;
	};
};

BArchivable* Outer::Card::Instantiate(BMessage* from)
{
	// The name must be spelled with its namespace and enclosing type, exactly as Archive stores
	// it. Any other spelling would make every archived card come back as null.
	if (!validate_instantiation(from, "notes::Outer::Card"))
		return nullptr;
	// The caller owns the new card.
	return new Card(from);
}
} // namespace notes

// A class with a function of the right name and signature that is no archivable class: an
// archive naming it must never reach the function.
struct _EXPORT Impostor {
	// Only the return type differs from a real Instantiate. The Itanium C++ ABI leaves the return
	// type of an ordinary function out of its symbol, so a lookup by symbol alone cannot tell the
	// two apart.
	static void* Instantiate(BMessage*);
	virtual ~Impostor();
	// Static, hence shared by all the parameterised cases, each of which clears it before its
	// call.
	static inline bool sCalled = false;
};

void* Impostor::Instantiate(BMessage*)
{
	sCalled = true;
	return nullptr;
}

// As the first virtual function that is not inline, this definition makes the compiler emit the
// vtable and type information of Impostor here.
Impostor::~Impostor() = default;

namespace {

std::unique_ptr<BArchivable> Instantiate(BMessage* archive)
{
	// Takes ownership of the object; a refused archive gives an empty pointer.
	return std::unique_ptr<BArchivable>(instantiate_object(archive));
}

TEST(ArchivableTest, ArchiveNamesTheMostDerivedClassWithItsNamespaces)
{
	notes::Outer::Card card("milk");
	BMessage archive;
	ASSERT_EQ(card.Archive(&archive, true), B_OK);
	EXPECT_STREQ(archive.FindString("class"), "notes::Outer::Card");
	type_code type;
	int32 count;
	ASSERT_EQ(archive.GetInfo("class", &type, &count), B_OK);
	// A single entry means that the base class did not add its own name beside that of Card.
	EXPECT_EQ(count, 1);

	BHandler handler("h");
	BMessage handlerArchive;
	ASSERT_EQ(handler.Archive(&handlerArchive), B_OK);
	EXPECT_STREQ(handlerArchive.FindString("class"), "BHandler");
	// A null archive is refused with a status instead of being written to.
	EXPECT_EQ(handler.Archive(nullptr, true), B_BAD_VALUE);
}

TEST(ArchivableTest, ApplicationClassComesBackFromItsArchive)
{
	notes::Outer::Card card("bread");
	BMessage archive;
	ASSERT_EQ(card.Archive(&archive, true), B_OK);
	std::unique_ptr<BArchivable> object = Instantiate(&archive);
	// The cast checks the real type of the object, so a lookup that built some other archivable
	// class fails here.
	auto* copy = dynamic_cast<notes::Outer::Card*>(object.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->fText, "bread");
}

TEST(ArchivableTest, KitClassComesBackFromItsArchive)
{
	BHandler handler("worker");
	BMessage archive;
	ASSERT_EQ(handler.Archive(&archive), B_OK);
	// Checking the field first separates a fault in writing the archive from one in reading it.
	EXPECT_STREQ(archive.FindString("_name"), "worker");
	std::unique_ptr<BArchivable> object = Instantiate(&archive);
	auto* copy = dynamic_cast<BHandler*>(object.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Name(), "worker");
}

TEST(ArchivableTest, LooperKeepsItsNamePriorityAndPortCapacity)
{
	// Allocated with new because Quit deletes the looper; one on the stack would be destroyed
	// twice.
	BLooper* looper = new BLooper("queue", B_DISPLAY_PRIORITY, 50);
	BMessage archive;
	ASSERT_EQ(looper->Archive(&archive), B_OK);
	// The archive holds its own values, so the looper can go before they are compared.
	looper->Quit();
	EXPECT_EQ(archive.FindInt32("_prio"), B_DISPLAY_PRIORITY);
	EXPECT_EQ(archive.FindInt32("_port_cap"), 50);
	// Kept as a plain pointer, since a unique_ptr would delete the looper that Quit already
	// disposes of.
	BArchivable* object = instantiate_object(&archive);
	auto* copy = dynamic_cast<BLooper*>(object);
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Name(), "queue");
	BMessage again;
	// Archiving the copy again reads priority and capacity from the live looper, not from the
	// message it was made of.
	ASSERT_EQ(copy->Archive(&again), B_OK);
	EXPECT_EQ(again.FindInt32("_prio"), B_DISPLAY_PRIORITY);
	EXPECT_EQ(again.FindInt32("_port_cap"), 50);
	copy->Quit();
}

TEST(ArchivableTest, ValidateInstantiationAcceptsAnyOfTheClassNames)
{
	BMessage archive;
	archive.AddString("class", "MyButton");
	// A second AddString under the same name appends an item, so "class" now holds two names and
	// either may match.
	archive.AddString("class", "BButton");
	EXPECT_TRUE(validate_instantiation(&archive, "MyButton"));
	EXPECT_TRUE(validate_instantiation(&archive, "BButton"));
	errno = 0;
	EXPECT_FALSE(validate_instantiation(&archive, "BView"));
	EXPECT_EQ(errno, B_MISMATCHED_VALUES);
	errno = 0;
	// A missing archive reports B_BAD_VALUE, distinct from the B_MISMATCHED_VALUES of an archive
	// that names other classes.
	EXPECT_FALSE(validate_instantiation(nullptr, "BView"));
	EXPECT_EQ(errno, B_BAD_VALUE);
	EXPECT_FALSE(validate_instantiation(&archive, nullptr));
}

TEST(ArchivableTest, FindInstantiationFuncFindsKitAndApplicationClasses)
{
	// Comparing addresses proves that the very function of the class was found, not merely some
	// function.
	EXPECT_EQ(find_instantiation_func("BHandler"), &BHandler::Instantiate);
	EXPECT_EQ(find_instantiation_func("BLooper"), &BLooper::Instantiate);
	EXPECT_EQ(find_instantiation_func("notes::Outer::Card"), &notes::Outer::Card::Instantiate);
	EXPECT_EQ(
		find_instantiation_func("notes::Outer::Card", "application/x-vnd.saffron-test-archiving"),
		&notes::Outer::Card::Instantiate);
	// Signatures are MIME types: case does not matter.
	EXPECT_EQ(find_instantiation_func("BHandler", "Application/X-Vnd.Saffron-Test-Archiving"),
		&BHandler::Instantiate);
	errno = 0;
	// The class exists, yet an unknown signature makes the lookup fail: there is no fallback to a
	// search without it.
	EXPECT_EQ(find_instantiation_func("BHandler", "application/x-vnd.nobody"), nullptr);
	EXPECT_EQ(errno, B_NAME_NOT_FOUND);

	BMessage archive;
	archive.AddString("class", "BLooper");
	EXPECT_EQ(find_instantiation_func(&archive), &BLooper::Instantiate);
	// The same archive that was just resolved stops resolving once it names an add-on that is not
	// there.
	archive.AddString("add_on", "application/x-vnd.nobody");
	EXPECT_EQ(find_instantiation_func(&archive), nullptr);
}

// What instantiate_object makes of archives that are no archive of an archivable class.
struct HostileArchive {
	const char* what;
	// A plain function pointer is enough because the lambdas below capture nothing. Each receives
	// an empty archive to fill.
	void (*build)(BMessage& archive);
	status_t error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileArchive. Failures then show the description in place of raw bytes.
void PrintTo(const HostileArchive& archive, std::ostream* out)
{
	*out << archive.what;
}

class HostileArchiveTest : public ::testing::TestWithParam<HostileArchive> {};

TEST_P(HostileArchiveTest, GivesNullAndSaysWhy)
{
	BMessage archive;
	GetParam().build(archive);
	Impostor::sCalled = false;
	errno = 0;
	// Starts at a value other than B_ERROR, so the check below shows that the call wrote it.
	image_id id = 12;
	EXPECT_EQ(instantiate_object(&archive, &id), nullptr);
	EXPECT_EQ(errno, GetParam().error);
	EXPECT_EQ(id, B_ERROR);
	EXPECT_FALSE(Impostor::sCalled);
}

// Names that are absent, badly formed or too long give B_BAD_VALUE, as does the abstract base.
// Well-formed names that lead to no class give B_NAME_NOT_FOUND; the mangled symbol belongs here
// because it is a valid identifier. Only Impostor gets as far as B_BAD_TYPE.
INSTANTIATE_TEST_SUITE_P(Archives, HostileArchiveTest,
	::testing::Values(HostileArchive{"empty", [](BMessage&) {}, B_BAD_VALUE},
		HostileArchive{
			"class of the wrong type", [](BMessage& a) { a.AddInt32("class", 7); }, B_BAD_VALUE},
		HostileArchive{
			"empty class name", [](BMessage& a) { a.AddString("class", ""); }, B_BAD_VALUE},
		HostileArchive{"name starting with a digit",
			[](BMessage& a) { a.AddString("class", "7Up"); }, B_BAD_VALUE},
		HostileArchive{
			"template", [](BMessage& a) { a.AddString("class", "std::vector<int>"); }, B_BAD_VALUE},
		HostileArchive{"mangled symbol",
			[](BMessage& a) { a.AddString("class", "_ZN8BHandler11InstantiateEP8BMessage"); },
			B_NAME_NOT_FOUND},
		HostileArchive{
			"dangling scope", [](BMessage& a) { a.AddString("class", "notes::"); }, B_BAD_VALUE},
		HostileArchive{
			"single colon", [](BMessage& a) { a.AddString("class", "notes:Outer"); }, B_BAD_VALUE},
		HostileArchive{"huge name",
			[](BMessage& a) { a.AddString("class", std::string(100000, 'B').c_str()); },
			B_BAD_VALUE},
		HostileArchive{"function not a class", [](BMessage& a) { a.AddString("class", "system"); },
			B_NAME_NOT_FOUND},
		HostileArchive{"unknown class", [](BMessage& a) { a.AddString("class", "BNoSuchView"); },
			B_NAME_NOT_FOUND},
		HostileArchive{"kit class that is not archivable",
			[](BMessage& a) { a.AddString("class", "BRect"); }, B_NAME_NOT_FOUND},
		HostileArchive{"class with an Instantiate that is not archivable",
			[](BMessage& a) { a.AddString("class", "Impostor"); }, B_BAD_TYPE},
		HostileArchive{"the abstract base",
			[](BMessage& a) { a.AddString("class", "BArchivable"); }, B_BAD_VALUE},
		HostileArchive{"add-on naming no loaded application",
			[](BMessage& a) {
				a.AddString("class", "BNoSuchView");
				a.AddString("add_on", "application/x-vnd.nobody");
			},
			B_NAME_NOT_FOUND}));

TEST(ArchivableTest, NullArchiveGivesNull)
{
	errno = 0;
	EXPECT_EQ(instantiate_object(nullptr), nullptr);
	EXPECT_EQ(errno, B_BAD_VALUE);
	// The casts choose between the overloads for an archive and for a class name, which a bare
	// nullptr would leave ambiguous.
	EXPECT_EQ(find_instantiation_func(static_cast<BMessage*>(nullptr)), nullptr);
	EXPECT_EQ(find_instantiation_func(static_cast<const char*>(nullptr)), nullptr);
}

TEST(ArchivableTest, PerformKnowsNoCode)
{
	BHandler handler;
	EXPECT_EQ(handler.Perform(0, nullptr), B_ERROR);
}

} // namespace
