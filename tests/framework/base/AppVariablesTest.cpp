/*
 * Checks how the store turns lines of the form name = value into typed entries and how whole files
 * are loaded into it. The first tests feed single lines to ParseLine and look the entries up by
 * name. The AppVariablesFiles tests write files below a temporary program folder, load them
 * through a TestApp and read them back with the global lookups, which work on the application that
 * is alive. A MessageBoxRecorder collects the messages that duplicates and unopened files cause,
 * so tests can count them.
 */
#include "framework/base/AppVariables.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/base/AppPaths.h"
#include "framework/TestApp.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

namespace {

using testing_support::TempHome;

// The name follows directly after the two spaces, and the comparison is exact.
const std::wstring kDuplicate = L"The following variable is used more than once in the APP.ORV file:  ";

// The mark FF FE at the start is what makes a file count as UTF-16. Leaving it out produces the
// same units for a file that is read as 8-bit text.
std::string Utf16File(std::wstring_view text, bool bom = true) {
  std::string bytes = bom ? std::string("\xFF\xFE") : std::string();
  for (const auto b : plat::ToUtf16LE(text)) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(AppVariables, LineRules) {
  struct Case {
    const wchar_t* line;
    const wchar_t* name;
    int kind;
    const wchar_t* text;
    int value;
    COLORREF color;
  };
  // Kind 0 is a number, 1 a colour, 2 a text. A semicolon ends the value even inside quotes. \n
  // and \r become control characters, so "\news" starts with a line feed, while "\Data" keeps its
  // backslash. Numbers beyond int stop at INT_MAX. Colours carry 0x02 in the top byte, then blue,
  // green and red: RGB(10, 20, 30) is 0x021E140A. The last number lands in blue and is cut to a
  // byte, so RGB(300) gives 300 - 256 = 44 = 0x2C there, and RGB(1,2) gives red 1, blue 2. Without
  // the closing bracket the colour is black.
  const Case cases[] = {
      {L"Title = \"Orvalis\"", L"Title", 2, L"Orvalis", 0, 0},
      {L"Greeting=\"Hello\\nWorld\\r!\"", L"Greeting", 2, L"Hello\nWorld\r!", 0, 0},
      {L"Folder=\"\\news\"", L"Folder", 2, L"\news", 0, 0},
      {L"Path=\"\\Data\\TRL\"", L"Path", 2, L"\\Data\\TRL", 0, 0},
      {L"  Spaced Name  =  \"v\"  ", L"Spaced Name", 2, L"v", 0, 0},
      {L"Count = 42", L"Count", 0, L"", 42, 0},
      {L"Commented = 42 // not a comment, the number still counts", L"Commented", 0, L"", 42, 0},
      {L"Neg=-7;comment", L"Neg", 0, L"", -7, 0},
      {L"Big=99999999999", L"Big", 0, L"", INT_MAX, 0},
      {L"Switch = TRUE", L"Switch", 0, L"", 0, 0},
      {L"Back=RGB(10, 20, 30)", L"Back", 1, L"RGB(10, 20, 30)", 0, 0x021E140Au},
      {L"Blue=RGB(300)", L"Blue", 1, L"RGB(300)", 0, 0x022C0000u},
      {L"Two=RGB(1,2)", L"Two", 1, L"RGB(1,2)", 0, 0x02020001u},
      {L"Open=RGB(1,2,3", L"Open", 1, L"RGB(1,2,3", 0, 0x02000000u},
      {L"Small=rgb(1,2,3)", L"Small", 0, L"", 0, 0},
      {L"Semi=\"a;b\"", L"Semi", 2, L"a", 0, 0},
      {L"Lead=;5;6", L"Lead", 0, L"", 0, 0},
      {L"Late=abc\"def\"", L"Late", 2, L"abc", 0, 0},
      {L"Empty=\"\"", L"Empty", 0, L"", 0, 0},
      {L"Unterminated=\"abc", L"Unterminated", 2, L"abc", 0, 0},
      {L"Twice==b", L"Twice", 0, L"", 0, 0},
      {L"Quote=\"", L"Quote", 0, L"", 0, 0},
  };
  plat::MessageBoxRecorder boxes;
  for (const auto& c : cases) {
    // A new store for each line keeps the cases apart, so no name can count as a duplicate.
    AppVariables store;
    store.ParseLine(c.line);
    const AppVariable* entry = store.Find(c.name);
    ASSERT_NE(entry, nullptr) << plat::ToUtf8(c.line);
    EXPECT_EQ(entry->m_strName, c.name);
    EXPECT_EQ(entry->m_iKind, c.kind) << plat::ToUtf8(c.line);
    EXPECT_EQ(store.GetText(c.name), c.text) << plat::ToUtf8(c.line);
    EXPECT_EQ(store.GetInt(c.name), c.value) << plat::ToUtf8(c.line);
    EXPECT_EQ(store.GetColor(c.name), c.color) << plat::ToUtf8(c.line);
  }
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST(AppVariables, SkippedLines) {
  const wchar_t* lines[] = {L"// Title = \"x\"", L"=5", L"   = 5", L"no equals sign", L"", L"   ", L"//=1"};
  plat::MessageBoxRecorder boxes;
  for (const wchar_t* line : lines) {
    AppVariables store;
    store.ParseLine(line);
    // These are the names that would appear if a comment mark, a missing name or a missing equals
    // sign were not noticed.
    EXPECT_EQ(store.Find(L""), nullptr);
    EXPECT_EQ(store.Find(L"// Title"), nullptr);
    EXPECT_EQ(store.Find(L"//"), nullptr);
    EXPECT_EQ(store.Find(L"no equals sign"), nullptr);
  }
}

TEST(AppVariables, FirstDefinitionStaysAndRepeatedTextsAreReported) {
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    const wchar_t* name;
    bool reported;
    const wchar_t* text;
    int value;
  };
  // The first definition decides. When it is a text or a colour, a second one is reported, even if
  // that is a number as with C=5. When it is a number, the second is dropped silently, even if
  // that is a text.
  const Case cases[] = {
      {L"A=\"x\"", L"A=\"y\"", L"A", true, L"x", 0},
      {L"C=RGB(1,2,3)", L"C=5", L"C", true, L"RGB(1,2,3)", 0},
      {L"I=1", L"I=2", L"I", false, L"", 1},
      {L"I=1", L"I=\"text\"", L"I", false, L"", 1},
      {L"E=\"\"", L"E=\"later\"", L"E", false, L"", 0},
  };
  for (const auto& c : cases) {
    plat::MessageBoxRecorder boxes;
    AppVariables store;
    store.ParseLine(c.first);
    store.ParseLine(c.second);
    EXPECT_EQ(store.GetText(c.name), c.text) << plat::ToUtf8(c.first);
    EXPECT_EQ(store.GetInt(c.name), c.value) << plat::ToUtf8(c.first);
    ASSERT_EQ(boxes.Count(), c.reported ? 1u : 0u) << plat::ToUtf8(c.first);
    if (c.reported) {
      const auto box = boxes.Requests()[0];
      EXPECT_EQ(box.text, kDuplicate + c.name);
      EXPECT_EQ(box.flags, MB_OK | MB_APPLMODAL);
    }
  }
  AppVariables store;
  store.ParseLine(L"name=1");
  store.ParseLine(L"Name=2");
  EXPECT_EQ(store.GetInt(L"name"), 1) << "names compare case-sensitively";
  EXPECT_EQ(store.GetInt(L"Name"), 2);
}

class AppVariablesFiles : public testing::Test {
 protected:
  // Points the application at the folder Write fills, since the configuration paths are the
  // application path plus \Data. m_home is declared before m_app and so exists by now.
  AppVariablesFiles() { m_app.SetAppPath(plat::ToWindowsPath(m_home / "prog")); }

  void Write(const std::string& name, const std::string& bytes) { m_home.Write("prog/Data/" + name, bytes); }

  TempHome m_home;
  TestApp m_app;
  plat::MessageBoxRecorder m_boxes;
};

TEST_F(AppVariablesFiles, Utf16AndEightBitFilesLoadInOrder) {
  Write("interface.orv", Utf16File(L"// Interface\r\nCompanyName = \"Orvalis Learning\"\r\nBoth=\"first\"\r\n"
                                   L"Accent = \"caf\u00e9 \U0001F600\"\r\nLast=7"));
  // This file is loaded second, so its Both is the one dropped and reported. The byte 0x80 is the
  // euro sign in Windows-1252.
  Write("orvid.orv", "ORV = \"Orvalis\" ; the product\r\nBoth=\"second\"\r\nSign=\"\x80\"\n");
  m_app.GetAppVariables()->Load();
  EXPECT_EQ(GetAppString(L"CompanyName"), L"Orvalis Learning");
  EXPECT_EQ(GetAppString(L"Accent"), L"caf\u00e9 \U0001F600");
  EXPECT_EQ(GetAppInt(L"Last"), 7) << "a last line without a line feed counts";
  EXPECT_EQ(GetAppString(L"ORV"), L"Orvalis");
  EXPECT_EQ(GetAppString(L"Sign"), L"\u20ac") << "8-bit text is Windows-1252";
  EXPECT_EQ(GetAppString(L"Both"), L"first");
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, kDuplicate + L"Both");
}

TEST_F(AppVariablesFiles, MissingFileIsReportedAndTheOtherStillLoads) {
  Write("orvid.orv", "ORV=\"Orvalis\"\n");
  m_app.GetAppVariables()->Load();
  EXPECT_EQ(GetAppString(L"ORV"), L"Orvalis");
  ASSERT_EQ(m_boxes.Count(), 1u);
  const auto box = m_boxes.Requests()[0];
  EXPECT_EQ(box.text, L"Unable to open the config file: " + GetInterfaceConfigPath());
  EXPECT_EQ(box.caption, L"Error");
  EXPECT_EQ(box.flags, MB_OK);
  EXPECT_EQ(GetInterfaceConfigPath(), m_app.GetAppPath() + L"\\Data\\interface.orv");
  EXPECT_EQ(GetIdConfigPath(), m_app.GetAppPath() + L"\\Data\\orvid.orv");
}

TEST_F(AppVariablesFiles, Utf16WithoutTheMarkIsReadAsEightBit) {
  Write("interface.orv", Utf16File(L"A=1\r\n", false));
  // A true result means that the file could be read, not that it defined anything.
  EXPECT_TRUE(m_app.GetAppVariables()->ParseFile(GetInterfaceConfigPath()));
  EXPECT_EQ(GetAppInt(L"A"), 0);
  EXPECT_EQ(GetAppVariables()->Find(L"A"), nullptr) << "the name reads as A and NUL bytes";
}

TEST_F(AppVariablesFiles, AWideLineOf4095UnitsEndsTheFile) {
  // The name, the equals sign and the two quotes take 7 units, so the value has 4094 - 7 = 4087
  // characters. One unit more and the reader gives up on the file, which also loses the
  // well-formed After line.
  const std::wstring fits = L"Fits=\"" + std::wstring(4094 - 7, L'x') + L"\"";  // 4094 units
  const std::wstring tooLong = L"Long=\"" + std::wstring(4095 - 7, L'y') + L"\"";
  ASSERT_EQ(fits.size(), 4094u);
  ASSERT_EQ(tooLong.size(), 4095u);
  Write("interface.orv", Utf16File(L"Before=1\n" + fits + L"\n" + tooLong + L"\nAfter=2\n"));
  m_app.GetAppVariables()->ParseFile(GetInterfaceConfigPath());
  EXPECT_EQ(GetAppInt(L"Before"), 1);
  EXPECT_EQ(GetAppString(L"Fits").size(), 4094u - 7);
  EXPECT_EQ(GetAppVariables()->Find(L"Long"), nullptr);
  EXPECT_EQ(GetAppVariables()->Find(L"After"), nullptr);
}

TEST_F(AppVariablesFiles, BadInputNeverFails) {
  // Lone surrogates, a NUL unit, the unit 0xFFFF (end of file) and what follows it.
  std::string wide = Utf16File(L"A=\"ok\"\nB=\"");
  // In little-endian order these are the units DC00, D800, 0041 and 0000. The value of B ends at
  // the NUL, which leaves 3 characters and hides the closing quote, yet the next line still
  // defines C.
  wide += std::string("\x00\xDC\x00\xD8\x41\x00\x00\x00", 8);
  wide += Utf16File(L"\"\nC=3\n", false);
  wide += std::string("\xFF\xFF", 2) + Utf16File(L"D=4\n", false) + "\x41";
  Write("interface.orv", wide);
  // An over-long 8-bit line is skipped; a huge UTF-16 file without line feeds stops.
  Write("orvid.orv", "E=5\n" + std::string(AppVariables::kMaxAnsiLine + 10, 'z') + std::string("=1\nF=\"unterminated\nH=7\0\nK=\"ab\0cd\"\nI=8\n", 38));
  // An over-long 8-bit line costs only itself and the lines after it still count, unlike an
  // over-long wide line, which ends the file. A missing closing quote takes the text to the end of
  // its line.
  m_app.GetAppVariables()->Load();
  EXPECT_EQ(GetAppString(L"A"), L"ok");
  EXPECT_EQ(GetAppString(L"B").size(), 3u);
  EXPECT_EQ(GetAppInt(L"C"), 3);
  EXPECT_EQ(GetAppVariables()->Find(L"D"), nullptr);
  EXPECT_EQ(GetAppInt(L"E"), 5);
  EXPECT_EQ(GetAppString(L"F"), L"unterminated");
  EXPECT_EQ(GetAppString(L"K"), L"ab") << "the line ends at its NUL";
  EXPECT_EQ(GetAppInt(L"H"), 7);
  EXPECT_EQ(GetAppInt(L"I"), 8);
  EXPECT_EQ(m_boxes.Count(), 0u);

  // 8 MiB after the mark make 4,194,304 units and no line feed. Parsing has to stop at the line
  // limit and still return true.
  Write("interface.orv", "\xFF\xFE" + std::string(8u << 20, 'a'));
  EXPECT_TRUE(m_app.GetAppVariables()->ParseFile(GetInterfaceConfigPath()));
}

TEST(AppVariablesLookups, WithoutAnApplicationTheyGiveNothing) {
  // The test needs a process without a live application, so each earlier one must have been
  // destroyed. TestApp becomes current when constructed and is withdrawn at the end of the block.
  ASSERT_EQ(GetApp(), nullptr);
  EXPECT_EQ(GetAppString(L"ORV"), L"");
  EXPECT_EQ(GetAppInt(L"ORV"), 0);
  EXPECT_EQ(GetAppColor(L"ORV"), 0u);
  {
    TestApp app;
    app.Define({L"ORV=\"Orvalis\"", L"Back=RGB(1,2,3)"});
    EXPECT_EQ(GetApp(), &app);
    EXPECT_EQ(GetAppString(L"Back"), L"RGB(1,2,3)") << "a colour's text is its value as written";
    EXPECT_EQ(GetAppInt(L"ORV"), 0);
    EXPECT_EQ(GetAppColor(L"Back"), PALETTERGB(1, 2, 3));
  }
  EXPECT_EQ(GetApp(), nullptr);
}

}  // namespace
