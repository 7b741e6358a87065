// The home screen's two address rules: the notes page's screen links and the web addresses the
// news page may hand to the learner's browser.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screens/home/HomeLinks.h"

namespace {

struct LinkCase {
  const wchar_t* address;
  std::optional<std::pair<UINT, UINT>> link;  // canvas id and argument, or none
};

TEST(HomeLinks, ScreenLinksBeginWithTheProgramsSchemeOnly) {
  const LinkCase cases[] = {
      {L"orv://SCR:500|PARM:3", std::pair<UINT, UINT>{500, 3}},
      {L"ORV://SCR:701|PARM:0", std::pair<UINT, UINT>{701, 0}},
      {L"Orv://scr:653", std::pair<UINT, UINT>{653, 0}},               // no "|": argument 0
      {L"ORV://SCR:5", std::pair<UINT, UINT>{5, 0}},                   // the text ends after one digit
      {L"ORV://SCR:52x|PARM:7", std::pair<UINT, UINT>{52, 7}},         // leading digits only
      {L"ORV://SCR:abc|PARM:9", std::pair<UINT, UINT>{0, 9}},          // no digits: canvas 0
      {L"ORV://SCR:500|PA", std::pair<UINT, UINT>{500, 0}},            // the argument's place is missing
      {L"ORV://SCR:500|PARM:x", std::pair<UINT, UINT>{500, 0}},        // not a digit there
      {L"ORV://SCR:500|PARM:42", std::pair<UINT, UINT>{500, 4}},       // one character only
      {L"orv:", std::pair<UINT, UINT>{0, 0}},
      // The notes page's own folder holds "Orvalis": it is no link, nor is any other address.
      {L"C:\\Users\\anna\\AppData\\Orvalis Learning\\Orvalis\\notes.html", std::nullopt},
      {L"file:///C:/Orvalis%20Learning/Orvalis/notes.html", std::nullopt},
      {L"http://x/orvalis", std::nullopt},
      {L"ORVX://SCR:500|PARM:3", std::nullopt},
      {L"", std::nullopt},
  };
  for (const LinkCase& c : cases) {
    const auto link = ParseScreenLink(c.address);
    ASSERT_EQ(link.has_value(), c.link.has_value()) << c.address;
    if (!link) continue;
    EXPECT_EQ(link->m_nCanvasId, c.link->first) << c.address;
    EXPECT_EQ(link->m_nArgument, c.link->second) << c.address;
  }
}

TEST(HomeLinks, OnlyAbsoluteWebAddressesWithAHostLeave) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"http://example.org/", true},
      {L"http://localhost:8642/catalog.html", true},
      {L"HTTPS://Example.org:8080/a?b=1#c", true},
      {L"https://user@example.org/x", true},
      {L"http://[::1]:8642/news.html", true},
      {L"http://example.org", true},
      {L"httpx://example.org/", false},
      {L"httpx:", false},
      {L"http:example.org", false},
      {L"http:/example.org", false},
      {L"http://", false},
      {L"http:///etc/passwd", false},
      {L"http://:80/", false},
      {L"http://.../", false},
      {L"http://exa mple.org/", false},
      {L"http://example.org/\nx", false},
      {L"http://exa\"mple.org/", false},
      {L"mailto:help@example.org", false},
      {L"ftp://example.org/", false},
      {L"file:///C:/Orvalis/news.html", false},
      {L"javascript:alert(1)", false},
      {L"C:\\Orvalis\\news.html", false},
      {L"", false},
  };
  for (const auto& [address, web] : cases) EXPECT_EQ(IsWebAddress(address), web) << address;
}

}  // namespace
