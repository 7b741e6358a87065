// Addresses, encodings and the nesting measure of pages, each against values worked out by hand.
#include <gtest/gtest.h>

#include "platform/browser/MarkupNesting.h"
#include "platform/browser/PageAddress.h"
#include "platform/browser/PageEncoding.h"

namespace {

// A reference with its own scheme or drive letter stands as it is. The others replace what follows
// the base's last separator. "sound=ABCDEFGHIJK" has no colon, so it counts as a file name. In a
// drive path slashes become backslashes and ".." is kept as written, while in an http address it
// is folded: "/dir/" and "../up.png" give "/up.png".
TEST(PageAddress, ReferencesResolveAgainstThePage) {
  struct Case {
    const char* base;
    const char* reference;
    const char* expected;
  } cases[] = {
      {"C:\\Course\\HTML\\a.html", "b.html", "C:\\Course\\HTML\\b.html"},
      {"C:\\Course\\HTML\\a.html", "sub/c.html", "C:\\Course\\HTML\\sub\\c.html"},
      {"C:\\Course\\HTML\\a.html", "..\\HTML\\mystyle.css", "C:\\Course\\HTML\\..\\HTML\\mystyle.css"},
      {"C:\\Course\\HTML\\a.html", "D:\\x.css", "D:\\x.css"},
      {"C:\\Course\\HTML\\a.html", "sound=ABCDEFGHIJK", "C:\\Course\\HTML\\sound=ABCDEFGHIJK"},
      {"C:\\Course\\HTML\\a.html", "ORV://CHAP:05|SCR:507", "ORV://CHAP:05|SCR:507"},
      {"C:\\Course\\HTML\\a.html", "TENSE:4", "TENSE:4"},
      {"http://host/dir/page.html", "next.html", "http://host/dir/next.html"},
      {"http://host/dir/page.html", "/top.css", "http://host/top.css"},
      {"http://host/dir/page.html", "../up.png", "http://host/up.png"},
      {"http://host/dir/page.html", "https://other/x", "https://other/x"},
      {"file:///home/u/a.html", "b.html", "file:///home/u/b.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::ResolveAddress(c.base, c.reference), c.expected) << c.reference;
}

// The scheme comes back in lower case, and an address without one gives an empty string.
TEST(PageAddress, SchemesAndLocalAddresses) {
  EXPECT_EQ(plat::AddressScheme("ORV://CHAP:05"), "orv");
  EXPECT_EQ(plat::AddressScheme("C:\\x.html"), "") << "a drive letter is no scheme";
  EXPECT_EQ(plat::AddressScheme("sound=ABC"), "");
  EXPECT_TRUE(plat::IsHttpAddress("HTTPS://x"));
  EXPECT_TRUE(plat::IsLocalAddress("file:///tmp/a.html"));
  EXPECT_FALSE(plat::IsLocalAddress("TENSE:4"));
  // The fragment after "#" is dropped and "%20" becomes a space, so the result can be opened as a
  // path of this host.
  EXPECT_EQ(plat::LocalHostPath("file:///tmp/a%20b.html#top"), "/tmp/a b.html");
  EXPECT_EQ(plat::LocalHostPath("file://elsewhere/tmp/a.html"), "") << "another host's file";
  EXPECT_EQ(plat::LocalHostPath("http://host/a.html"), "");
}

// The first source that names an encoding wins. In the third row the byte order mark says UTF-8
// and overrules the server's windows-1252, and the mark itself is left out of the result.
TEST(PageEncoding, MarkThenServerThenMetaThenWindows1252) {
  struct Case {
    // The UTF-16 rows contain zero bytes, so they give their length: 2 bytes of mark and two
    // 2-byte units make 6. Literals are split where a hex escape would otherwise swallow a
    // following letter such as "c".
    std::string bytes;
    const char* server;
    std::string expected;
  } cases[] = {
      {"caf\xE9", "", "caf\xC3\xA9"},
      {"caf\xC3\xA9", "utf-8", "caf\xC3\xA9"},
      {"\xEF\xBB\xBF" "caf\xC3\xA9", "windows-1252", "caf\xC3\xA9"},
      {std::string("\xFF\xFE" "c\0\xE9\0", 6), "", "c\xC3\xA9"},
      {std::string("\xFE\xFF\0c\0\xE9", 6), "", "c\xC3\xA9"},
      {"<meta charset=\"utf-8\">caf\xC3\xA9", "", "<meta charset=\"utf-8\">caf\xC3\xA9"},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\xC3\xA9", "",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\xC3\xA9"},
      {"\x80", "", "\xE2\x82\xAC"},
      {"a\xFF" "b\xC3", "utf-8", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "utf-8", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  // Bad UTF-8 gives U+FFFD (EF BF BD) instead of an error: once for the stray FF, once for the
  // cut-off C3, and once for each of the three bytes of the encoded surrogate ED A0 80.
  for (const Case& c : cases) EXPECT_EQ(plat::DecodePageText(c.bytes, c.server, true), c.expected) << c.bytes;
  EXPECT_EQ(plat::CharsetOfContentType("text/html; charset=\"UTF-8\""), "utf-8");
  EXPECT_EQ(plat::CharsetOfContentType("text/html"), "");
}

// Only elements that stay open add depth. Void elements, comments, script text and stray end tags
// add none, a new li closes the one before it, and a ">" inside a quoted attribute does not end
// the tag.
TEST(MarkupNesting, DepthAsTheParserBuildsIt) {
  std::string deep;
  // 300 levels exceed the limit of 256 passed below. The answer is then 257, one past the limit,
  // which a caller can tell from a page that just reaches it.
  for (int i = 0; i < 300; ++i) deep += "<div>";
  struct Case {
    std::string markup;
    int expected;
  } cases[] = {
      {"<html><body><p>a</p><p>b</p></body></html>", 3},
      {"<html><body><b></b></img><i>x</i></body></html>", 3},
      {"<div></b><div></span><div>", 3},
      {"<ul><li>a<li>b<li>c</ul>", 2},
      {"<p><br><img src=x><input/></p>", 1},
      {"<!-- <div><div><div> --><div>", 1},
      {"<script>if (a<b) { '<div><div>' }</script><div>", 1},
      {"<div title=\"a>b<div>\"><div>", 2},
      {deep, 257},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::MarkupNestingDepth(c.markup, 256), c.expected) << c.markup.substr(0, 60);
}

}  // namespace
