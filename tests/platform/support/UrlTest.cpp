// URLs: components taken apart and put together, links resolved against a base as RFC 3986's
// examples give them, percent-encoding both ways, and what makes a URL valid.
#include <gtest/gtest.h>

#include <Path.h>
#include <Url.h>

namespace {

TEST(Url, ComponentsComeApartAndTogether)
{
	const BUrl url("https://anna:secret@example.org:8443/a/b%20c?x=1&y=2#part");
	EXPECT_TRUE(url.IsValid());
	EXPECT_EQ(url.Protocol(), "https");
	EXPECT_EQ(url.UserName(), "anna");
	EXPECT_EQ(url.Password(), "secret");
	EXPECT_EQ(url.UserInfo(), "anna:secret");
	EXPECT_EQ(url.Host(), "example.org");
	EXPECT_EQ(url.Port(), 8443);
	EXPECT_EQ(url.Authority(), "anna:secret@example.org:8443");
	EXPECT_EQ(url.Path(), "/a/b%20c");
	EXPECT_EQ(url.Request(), "x=1&y=2");
	EXPECT_EQ(url.Fragment(), "part");
	EXPECT_EQ(url.UrlString(), "https://anna:secret@example.org:8443/a/b%20c?x=1&y=2#part");

	BUrl changed(url);
	changed.SetPort(0).SetUserName("").SetPassword("").SetFragment("");
	EXPECT_EQ(changed.UrlString(), "https://example.org/a/b%20c?x=1&y=2");
	changed.SetHost("[::1]").SetPort(80);
	EXPECT_EQ(changed.UrlString(), "https://[::1]:80/a/b%20c?x=1&y=2");
	EXPECT_EQ(BUrl(changed.UrlString().String()).Host(), "[::1]");

	const BUrl mail("mailto:anna@example.org");
	EXPECT_TRUE(mail.IsValid());
	EXPECT_FALSE(mail.HasHost());
	EXPECT_EQ(mail.Path(), "anna@example.org");
	const BUrl empty("http://host/?");
	EXPECT_TRUE(empty.HasRequest());
	EXPECT_EQ(empty.UrlString(), "http://host/?");
}

TEST(Url, LinksResolveAsRfc3986Says)
{
	const BUrl base("http://a/b/c/d;p?q");
	struct Case {
		const char* relative;
		const char* resolved;
	};
	const Case cases[] = {
		{"g:h", "g:h"},
		{"g", "http://a/b/c/g"},
		{"./g", "http://a/b/c/g"},
		{"g/", "http://a/b/c/g/"},
		{"/g", "http://a/g"},
		{"//g", "http://g"},
		{"?y", "http://a/b/c/d;p?y"},
		{"g?y", "http://a/b/c/g?y"},
		{"#s", "http://a/b/c/d;p?q#s"},
		{"g#s", "http://a/b/c/g#s"},
		{";x", "http://a/b/c/;x"},
		{"", "http://a/b/c/d;p?q"},
		{".", "http://a/b/c/"},
		{"./", "http://a/b/c/"},
		{"..", "http://a/b/"},
		{"../g", "http://a/b/g"},
		{"../..", "http://a/"},
		{"../../g", "http://a/g"},
		{"../../../g", "http://a/g"},
		{"/./g", "http://a/g"},
		{"/../g", "http://a/g"},
		{"g.", "http://a/b/c/g."},
		{"..g", "http://a/b/c/..g"},
		{"./../g", "http://a/b/g"},
		{"g/./h", "http://a/b/c/g/h"},
		{"g/../h", "http://a/b/c/h"},
	};
	for (const Case& what : cases)
		EXPECT_EQ(BUrl(base, what.relative).UrlString(), what.resolved) << what.relative;
}

TEST(Url, EncodingBothWays)
{
	// A bare string would take the in-place forms (a pointer turns into a bool first).
	EXPECT_EQ(BUrl::UrlEncode(BString("a b/c?d=é"), true), "a%20b%2Fc%3Fd%3D%C3%A9");
	EXPECT_EQ(BUrl::UrlEncode(BString("a b/c:d"), false, true), "a%20b/c:d");
	EXPECT_EQ(BUrl::UrlDecode(BString("a%20b+c%2f%zz%4")), "a b c/%zz%4");
	EXPECT_EQ(BUrl::UrlDecode(BString("a+b"), true), "a+b");
	BUrl url("http://host/a%20b?q=%3F");
	url.UrlDecode();
	EXPECT_EQ(url.Path(), "/a b");
	EXPECT_EQ(url.Request(), "q=?");
	BPath path("/tmp/two words");
	EXPECT_EQ(BUrl(path).UrlString(), "file:///tmp/two%20words");
}

TEST(Url, WhatMakesAUrlValid)
{
	EXPECT_FALSE(BUrl("").IsValid());
	EXPECT_FALSE(BUrl("no-protocol/here").IsValid());
	EXPECT_FALSE(BUrl("1http://host").IsValid());
	EXPECT_FALSE(BUrl("ht tp://host").IsValid());
	EXPECT_FALSE(BUrl("http://ho st/").IsValid());
	EXPECT_TRUE(BUrl("svn+ssh://host/repo").IsValid());
	EXPECT_EQ(BUrl("").OpenWithPreferredApplication(), B_BAD_VALUE);
	EXPECT_EQ(BUrl("http://host:99999/").Port(), 99999);
}

} // namespace
