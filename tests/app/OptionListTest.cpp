// The option values of the activity-options menus and section lists, as tables of values and
// what they give.
#include <gtest/gtest.h>

#include "app/OptionList.h"
#include "framework/TestApp.h"

namespace {

// Checks the parsers that turn option variables such as "{Story}:{SCR:510}" into a text and a
// screen number. A single option value is either taken or refused as a whole, while an essentials
// value keeps the fields read before the parser stops. ReadOptionList goes through numbered keys,
// appends the values that are taken and ends at the first key that is not defined. The tables need
// no window, and the list test needs just a TestApp that holds the variables.
TEST(OptionValues, EachFormGivesItsEntryOrNone) {
  struct Case {
    const wchar_t* value;
    bool taken;
    const wchar_t* text;
    int screen;
  };
  const Case cases[] = {
      {L"{Vocabulary}:{SCR:508}", true, L"Vocabulary", 508},
      {L"{Story}:{SCR:510}:{SHOW:FALSE}", false, L"", 0},
      {L"{Story}:{SCR:510}:{SHOW:TRUE}", true, L"Story", 510},
      {L"{Story}:{SCR:510}:{SHOW:false}", true, L"Story", 510},  // only "FALSE" hides
      {L"{Plain text}", false, L"", 0},                          // no "}:{"
      {L"}:{SCR:508}", false, L"", 0},                           // "}:{" at the start
      {L"{Web}:{URL:508}", false, L"", 0},                       // not a screen
      {L"{Fifty}:{SCR:50}", true, L"Fifty", 50},
      {L"{Long}:{SCR:1234}", true, L"Long", 123},  // only three characters after "SCR:"
      {L"{Short}:{SCR:5}", true, L"Short", 0},      // ":5}" reads as no number
      {L"{}:{SCR:700}", true, L"", 700},
  };
  for (const Case& c : cases) {
    const auto option = ParseOptionValue(c.value);
    ASSERT_EQ(option.has_value(), c.taken) << testing::PrintToString(std::wstring(c.value));
    if (!option) continue;
    EXPECT_EQ(option->m_iKind, 1);
    EXPECT_EQ(option->m_strText, c.text);
    EXPECT_EQ(option->m_iValue, c.screen) << testing::PrintToString(std::wstring(c.value));
  }
}

TEST(OptionValues, ReadingEndsAtTheFirstGapAndSkipsEntriesThatNameNoScreen) {
  TestApp app;
  // 00 and 03 are taken; 01 has no screen and 02 is hidden, so they are passed over. 04 is not
  // defined, which ends the reading before 05.
  app.Define({L"AO_509_00 = \"{Practice}:{SCR:509}\"", L"AO_509_01 = \"{Notes}\"",
              L"AO_509_02 = \"{Hidden}:{SCR:512}:{SHOW:FALSE}\"", L"AO_509_03 = \"{Grammar}:{SCR:513}\"",
              L"AO_509_05 = \"{After the gap}:{SCR:514}\"", L"AO_510_0 = \"{One digit}:{SCR:510}\""});
  std::vector<ActivityOption> list;
  // The second argument is the number of digits in the key: 2 reads AO_509_00, 1 reads AO_510_0.
  ReadOptionList(L"AO_509", 2, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_strText, L"Practice");
  EXPECT_EQ(list[1].m_iValue, 513);
  ReadOptionList(L"AO_510", 1, list);  // appended, with keys of one digit
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].m_iValue, 510);
  std::vector<ActivityOption> none;
  ReadOptionList(L"AO_999", 2, none);
  EXPECT_TRUE(none.empty());
}

TEST(EssentialsValues, EachFormFillsWhatItReaches) {
  struct Case {
    const wchar_t* value;
    const wchar_t* text;
    int heading;
    int screen;
    int data;
  };
  const Case cases[] = {
      {L"{Sounds}:{HEADING}:{SCR:527}:{BTNDATA:3}", L"Sounds", 1, 527, 3},
      {L"{Listen first}:{Note}:{SCR:528}:{BTNDATA:12}", L"Listen first", 0, 528, 12},
      {L"{Basic words}:{LESSON}:{SCR:529}", L"Basic words", 1, 529, 0},  // no button data
      {L"{Just text}:{NOTE}", L"Just text", 0, 0, 0},                      // no screen part
      {L"{Label only}", L"", 0, 0, 0},                                      // no "}:{"
      {L"{Heading}:{HEADING}:{BTNDATA:4}", L"Heading", 1, 0, 0},           // no "SCR:": stops
  };
  for (const Case& c : cases) {
    // A new item for each case, so a field the parser does not reach shows its starting value of 0
    // or empty text.
    EssentialsValue item;
    ParseEssentialsValue(c.value, L"about it", item);
    const std::string name = testing::PrintToString(std::wstring(c.value));
    EXPECT_EQ(item.m_strText, c.text) << name;
    EXPECT_EQ(item.m_bHeading, c.heading) << name;
    EXPECT_EQ(item.m_iScreen, c.screen) << name;
    EXPECT_EQ(item.m_iButtonData, c.data) << name;
    // The description comes in as a separate argument and is kept just when the value gave a text;
    // "{Label only}" leaves both empty.
    EXPECT_EQ(item.m_strDescription, std::wstring(c.text).empty() ? L"" : L"about it") << name;
  }
}

}  // namespace
