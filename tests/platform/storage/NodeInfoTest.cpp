// BNodeInfo: a node's type, preferred application and its place in attributes, and the shared
// MIME database's guess for a node without a type.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <NodeInfo.h>
#include <TypeConstants.h>

#include "MimeFixture.h"

using namespace saffron::test;

namespace {

// Checks BNodeInfo on files made in MimeFixture's scratch folder. Values are set through BNodeInfo
// and read back both through it and as raw extended attributes, so the interface and the stored
// form are held to each other. A stored type comes first; without one, the answer is the
// database's guess from kind, name and content. TypeOf opens the node anew at each call and so
// sees what other objects have stored meanwhile.
class NodeInfoTest : public MimeFixture {
protected:
	// The node's type as BNodeInfo gives it, or the error's name.
	std::string TypeOf(const std::string& leaf)
	{
		BNode node(Scratch(leaf).c_str());
		BNodeInfo info(&node);
		char type[B_MIME_TYPE_LENGTH];
		const status_t status = info.GetType(type);
		// The buffer is read only after B_OK. An error becomes a string with its number, so it can
		// be compared like a type.
		return status == B_OK ? type : "(error " + std::to_string(status) + ")";
	}
};

} // namespace

TEST_F(NodeInfoTest, NeedsAnOpenNode)
{
	BNodeInfo info;
	EXPECT_EQ(info.InitCheck(), B_NO_INIT);
	char type[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(info.GetType(type), B_NO_INIT);
	EXPECT_EQ(info.SetType("text/plain"), B_NO_INIT);
	EXPECT_EQ(info.SetTo(nullptr), B_BAD_VALUE);
	// A node object that was never opened is refused just like a null pointer.
	BNode unset;
	EXPECT_EQ(info.SetTo(&unset), B_BAD_VALUE);
	// The failed SetTo leaves its error behind: calls now give B_BAD_VALUE, no longer the
	// B_NO_INIT from before.
	EXPECT_EQ(info.GetPreferredApp(type), B_BAD_VALUE);

	WriteWholeFile(Scratch("file"), "x");
	BNode node(Scratch("file").c_str());
	// The same object can be used again after failures; a valid node clears the old error.
	ASSERT_EQ(info.SetTo(&node), B_OK);
	EXPECT_EQ(info.InitCheck(), B_OK);
	EXPECT_EQ(info.GetType(nullptr), B_BAD_VALUE);
}

TEST_F(NodeInfoTest, TypeIsTheTypeAttribute)
{
	// Name, content and the attribute set below each suggest something different, so the answer
	// shows which one was used.
	WriteWholeFile(Scratch("picture.png"), "not really");
	BNode node(Scratch("picture.png").c_str());
	BNodeInfo info(&node);
	ASSERT_EQ(info.SetType("text/x-note"), B_OK);

	char raw[32] = {};
	// "text/x-note" has 11 characters, and the stored terminator makes 12. On disk the name
	// carries the prefix "user.", which the node's own calls leave out.
	ASSERT_EQ(getxattr(Scratch("picture.png").c_str(), "user.BEOS:TYPE", raw, sizeof(raw)), 12)
		<< "the string and its terminator";
	EXPECT_STREQ(raw, "text/x-note");
	attr_info attribute;
	ASSERT_EQ(node.GetAttrInfo("BEOS:TYPE", &attribute), B_OK);
	EXPECT_EQ(attribute.type, static_cast<uint32>(B_MIME_STRING_TYPE));

	char type[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(info.GetType(type), B_OK);
	EXPECT_STREQ(type, "text/x-note") << "the attribute, not the name's guess";
	// A malformed type is refused before anything is stored, so the earlier one is still read
	// back.
	EXPECT_EQ(info.SetType("not a type"), B_BAD_VALUE);
	ASSERT_EQ(info.GetType(type), B_OK);
	EXPECT_STREQ(type, "text/x-note");

	// Null removes the attribute itself; it does not store an empty string.
	ASSERT_EQ(info.SetType(nullptr), B_OK);
	EXPECT_EQ(node.GetAttrInfo("BEOS:TYPE", &attribute), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(info.GetType(type), B_OK);
	EXPECT_STREQ(type, "image/png") << "without the attribute, the database's guess";
	EXPECT_EQ(info.SetType(nullptr), B_OK) << "removing what is not there";
}

TEST_F(NodeInfoTest, UntypedNodesAreGuessedByKindNameAndContent)
{
	using namespace std::string_literals;
	WriteWholeFile(Scratch("named.png"), "whatever");
	WriteWholeFile(Scratch("unnamed"), "\x89PNG\r\n\x1a\n...."s);
	WriteWholeFile(Scratch("tied.amb"), "AMBB");
	WriteWholeFile(Scratch("words"), "some words\n");
	// The suffix keeps the leading zero byte; as a plain C string this would be empty.
	WriteWholeFile(Scratch("bytes"), "\0\1\2"s);
	mkdir(Scratch("folder").c_str(), 0755);
	ASSERT_EQ(symlink("named.png", Scratch("link").c_str()), 0);
	EXPECT_EQ(TypeOf("named.png"), "image/png");
	EXPECT_EQ(TypeOf("unnamed"), "image/png");
	EXPECT_EQ(TypeOf("tied.amb"), "application/x-ambiguous-b");
	EXPECT_EQ(TypeOf("words"), "text/plain");
	EXPECT_EQ(TypeOf("bytes"), B_FILE_MIME_TYPE);
	EXPECT_EQ(TypeOf("folder"), B_DIRECTORY_MIME_TYPE);
	EXPECT_EQ(TypeOf("link"), B_SYMLINK_MIME_TYPE) << "a node that is a link is the link";
	// An empty attribute names no type.
	ASSERT_EQ(setxattr(Scratch("words").c_str(), "user.BEOS:TYPE", "", 0, 0), 0);
	EXPECT_EQ(TypeOf("words"), "text/plain");
}

TEST_F(NodeInfoTest, WithoutADatabaseOnlyStoredTypesAndKindsAnswer)
{
	UseNoDatabase();
	WriteWholeFile(Scratch("picture.png"), "x");
	mkdir(Scratch("folder").c_str(), 0755);
	// The name would be enough for a guess, but with no database there is nothing to match it
	// against.
	EXPECT_EQ(TypeOf("picture.png"), "(error " + std::to_string(B_ENTRY_NOT_FOUND) + ")");
	EXPECT_EQ(TypeOf("folder"), B_DIRECTORY_MIME_TYPE);
	BNode node(Scratch("picture.png").c_str());
	BNodeInfo info(&node);
	// Storing a type checks only the string and needs no database. TypeOf then finds it through
	// another node object.
	ASSERT_EQ(info.SetType("image/png"), B_OK);
	EXPECT_EQ(TypeOf("picture.png"), "image/png");
}

TEST_F(NodeInfoTest, PreferredApplicationAndItsPlace)
{
	WriteWholeFile(Scratch("document"), "text");
	WriteWholeFile(Scratch("editor"), "#!/bin/sh\n");
	BFile file(Scratch("document").c_str(), B_READ_WRITE);
	BNodeInfo info(&file);
	ASSERT_EQ(info.InitCheck(), B_OK) << "a file is a node";
	char signature[B_MIME_TYPE_LENGTH];
	// Unlike the type, a preferred application has no guess to fall back on.
	EXPECT_EQ(info.GetPreferredApp(signature), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(info.SetPreferredApp("application/x-vnd.example-editor"), B_OK);
	ASSERT_EQ(info.GetPreferredApp(signature), B_OK);
	EXPECT_STREQ(signature, "application/x-vnd.example-editor");
	// Filled with zeros, so the comparison below ends inside the buffer whatever length was
	// stored.
	char raw[64] = {};
	ASSERT_GT(getxattr(Scratch("document").c_str(), "user.BEOS:PREF_APP", raw, sizeof(raw)), 0);
	EXPECT_STREQ(raw, "application/x-vnd.example-editor");
	EXPECT_EQ(info.SetPreferredApp("no signature"), B_BAD_VALUE);
	// The signature is well formed here, so the refusal can only be due to the verb.
	EXPECT_EQ(info.SetPreferredApp("application/x-other", static_cast<app_verb>(7)), B_BAD_VALUE);
	EXPECT_EQ(info.GetPreferredApp(signature, static_cast<app_verb>(7)), B_BAD_VALUE);
	// Null removes the entry, as it does for the type, and the next read finds nothing.
	ASSERT_EQ(info.SetPreferredApp(nullptr), B_OK);
	EXPECT_EQ(info.GetPreferredApp(signature), B_ENTRY_NOT_FOUND);

	entry_ref editor;
	ASSERT_EQ(get_ref_for_path(Scratch("editor").c_str(), &editor), B_OK);
	entry_ref hint;
	EXPECT_EQ(info.GetAppHint(&hint), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(info.SetAppHint(&editor), B_OK);
	ASSERT_EQ(info.GetAppHint(&hint), B_OK);
	// The hint comes back as an equal reference to the same entry, not just as a similar path.
	EXPECT_TRUE(hint == editor);
	ASSERT_EQ(info.SetAppHint(nullptr), B_OK);
	EXPECT_EQ(info.GetAppHint(&hint), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(info.GetAppHint(nullptr), B_BAD_VALUE);
}
