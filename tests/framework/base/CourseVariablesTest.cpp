// The sample course's variables files: up to date with their sources, and readable
// without a message, defining what the program reads.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/base/AppPaths.h"
#include "framework/TestApp.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace {

// Binary mode keeps the byte order mark and the carriage returns as they are in the file. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CourseVariables, FilesAreTheirSourcesInUtf16) {
  for (const char* name : {"interface.orv", "orvid.orv"}) {
    // The UTF-8 source is converted here in the same steps as the stored file: a carriage return
    // before each line feed, then little-endian UTF-16 behind the mark FF FE. A source edited
    // without rebuilding the .orv file fails the comparison.
    const std::string source = ReadBytes(std::string(ORV_SOURCE_DIR) + "/course/variables/" + name + ".txt");
    std::wstring text = plat::FromUtf8(source);
    std::wstring crlf;
    for (wchar_t c : text) {
      if (c == L'\n') crlf.push_back(L'\r');
      crlf.push_back(c);
    }
    std::string expected = "\xFF\xFE";
    for (const auto b : plat::ToUtf16LE(crlf)) expected.push_back(static_cast<char>(b));
    EXPECT_EQ(ReadBytes(std::string(ORV_SOURCE_DIR) + "/course/" + name), expected)
        << name << " is stale: run tools/make-variables.sh";
  }
}

TEST(CourseVariables, LoadWithoutMessagesAndDefineWhatIsRead) {
  TestApp app;
  // In the source tree the two files lie directly in the course folder, not in a Data folder below
  // it, so they are parsed by path and not through Load.
  app.SetAppPath(plat::ToWindowsPath(ORV_SOURCE_DIR) + L"\\course");
  plat::MessageBoxRecorder boxes;
  AppVariables* store = app.GetAppVariables();
  ASSERT_TRUE(store->ParseFile(app.GetAppPath() + L"\\interface.orv"));
  ASSERT_TRUE(store->ParseFile(app.GetAppPath() + L"\\orvid.orv"));
  // Both files go into one store, so this also shows that no text or colour of the first is
  // defined again in the second.
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_EQ(GetAppString(L"ORV"), L"Orvalis");
  EXPECT_FALSE(GetAppString(L"CompanyName").empty());
  for (const wchar_t* name : {L"DATA_SUB_PATH", L"CHAPTER_LIB_SUB_PATH", L"AUDIO_SUB_PATH", L"HTML_SUB_PATH",
                              L"TRL_SUB_PATH", L"MOVIE_SUB_PATH", L"FILE_NOT_EXIST", L"VOLUME_LABEL"}) {
    EXPECT_FALSE(GetAppString(name).empty()) << plat::ToUtf8(name);
  }
  // The path starts with its own backslash, so it can be appended to a folder that ends without
  // one.
  EXPECT_EQ(GetAppString(L"DATA_SUB_PATH").front(), L'\\');
  // Colours read from variables carry the palette mark in the top byte, so a plain RGB value would
  // not compare equal.
  EXPECT_EQ(GetAppColor(L"BACKGROUND_COLOR"), PALETTERGB(236, 232, 214));
  EXPECT_EQ(GetAppInt(L"MAIN_FRAME_MIN_WID"), 800);
  EXPECT_EQ(GetAppString(L"TUVORAAVAILABLE"), L"TRUE");
}

// The built-in text styles, the list boxes, edit fields and pop-up menus take their colours from these
// variables; one the course leaves out reads as black, so a list would draw black on black.
TEST(CourseVariables, DefineTheColoursOfTheBuiltInStylesAndControls) {
  TestApp app;
  app.SetAppPath(plat::ToWindowsPath(ORV_SOURCE_DIR) + L"\\course");
  AppVariables* store = app.GetAppVariables();
  ASSERT_TRUE(store->ParseFile(app.GetAppPath() + L"\\interface.orv"));
  ASSERT_TRUE(store->ParseFile(app.GetAppPath() + L"\\orvid.orv"));
  for (const wchar_t* name :
       {L"BLACK_TEXT", L"WHITE_TEXT", L"LB_NORMAL_TEXT", L"LB_NORMAL_BACK", L"LB_FLY_TEXT", L"LB_FLY_BACK",
        L"LB_HEADING_TEXT", L"LISTBOX_HEADING_BCK_COLOR", L"LB_SELECTED_TEXT", L"LB_SELECTED_BACK", L"EDIT_TEXT",
        L"EDIT_BACK", L"STATIC_TEXT", L"STATIC_BACK", L"CB_NORMAL_TEXT", L"CB_NORMAL_BACK", L"CB_FLY_TEXT",
        L"CB_FLY_BACK", L"CB_SELECTED_TEXT", L"CB_SELECTED_BACK", L"WHITE_BACKGROUND", L"BLACK",
        L"RED_FLYOVER_TEXT", L"DISABLED_TEXT", L"MC_POPUP_BK_FOCUS_COLOR"}) {
    // Looks for the entry itself, because reading the colour of a missing name gives no error.
    EXPECT_NE(store->Find(name), nullptr) << plat::ToUtf8(name);
  }
  EXPECT_EQ(GetAppColor(L"WHITE_BACKGROUND"), PALETTERGB(255, 255, 255));
  // Both names could be defined and still hold one colour, which would make the list's text
  // invisible.
  EXPECT_NE(GetAppColor(L"LB_NORMAL_TEXT"), GetAppColor(L"LB_NORMAL_BACK"));
}

}  // namespace
