/*
 * Builds the notes page as one HTML string: a fixed head, a table row for each note that applies,
 * and a fixed foot. New users get one numbered series; existing users get notes tied to the
 * course's lesson categories, followed by a series of their own. All note texts come from
 * application variables, and WriteNotesPage saves the finished string to a file.
 */
#include "screens/home/HomeNotes.h"

#include "data/CDATAGLessonCategory.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "platform/core/Format.h"
#include "platform/core/StringOps.h"
#include "screens/lessons/tables/LessonPageFile.h"

namespace {

constexpr int kMaxNotes = 100;

constexpr wchar_t kHead[] =
    L"<html><head>"
    L"<STYLE TYPE=\"text/css\" MEDIA=\"screen\">"
    L"body, html {margin:0px; padding: 0px;}"
    L"a:link{color:#0000ee}"
    L"a:visited{color:#0000ee}"
    L"a:hover{color:#FF0000}"
    L"a:active{color:#0000ee}"
    L"body{font-family: Arial, San-serif; font-size:14px}"
    L".item{font-size:13px}"
    L".title{font-weight:bold;font-size:13px}"
    L"</STYLE>"
    L"</head>\n<body oncontextmenu=\"return false;\">\n"
    L"<table border=\"0\"><tr><td colspan=\"2\" class=\"title\">Notes and Reminders</td></tr>\n";
constexpr wchar_t kFoot[] = L"</table></body></html>";

struct CategoryNote {
  const wchar_t* m_pszCategory;
  const wchar_t* m_pszNote;
};
constexpr CategoryNote kCategoryNotes[] = {
    {L"BUSINESS_CATEGORY_NAME", L"HOME_NOTES_EXISTING_USER_BUSINESS"},
    {L"EVERYDAY_CATEGORY_NAME", L"HOME_NOTES_EXISTING_USER_EVERYDAY"},
    {L"TRAVEL_CATEGORY_NAME", L"HOME_NOTES_EXISTING_USER_TRAVEL"},
    {L"SHOPPING_CATEGORY_NAME", L"HOME_NOTES_EXISTING_USER_SHOPPING"},
};

void AddRow(std::wstring& page, const std::wstring& note) {
  page += L"<tr><td valign=\"top\">*</td><td class=\"item\">" + note + L"</td></tr>\n";
}

// The numbered notes 00, 01, ... up to the first empty one.
void AddNumberedRows(std::wstring& page, const wchar_t* format) {
  // The first gap ends the series: with 00, 01 and 03 set, 03 is not shown. The limit allows 00 to
  // 99, which fits the two-digit format.
  for (int i = 0; i < kMaxNotes; ++i) {
    const std::wstring note = GetAppString(plat::Format(format, i));
    if (note.empty()) return;
    AddRow(page, note);
  }
}

bool CourseHasCategory(const std::wstring& name) {
  // An unset category variable must not match a category record that has no name.
  if (name.empty()) return false;
  InfoManager* store = GetInfoManager();
  OwningRecordList* categories = store ? store->GetGlobalDataManager().GetObjectList(L"LessonCategories") : nullptr;
  if (!categories) return false;
  for (const auto& record : categories->Records()) {
    // Records of another type give null here and are passed over.
    const auto* category = dynamic_cast<const CDATAGLessonCategory*>(record.get());
    if (category && plat::CompareNoCase(category->m_strName, name) == 0) return true;
  }
  return false;
}

}  // namespace

std::wstring BuildNotesPage(bool newUser) {
  std::wstring page = kHead;
  if (newUser) {
    AddNumberedRows(page, L"HOME_NOTES_NEW_USER_%02d");
  } else {
    const std::wstring show = GetAppString(L"SHOW_EXISTING_USER_NOTES");
    // An empty switch counts as on; any text other than "TRUE" turns the category notes off.
    if (show.empty() || show == L"TRUE") {
      for (const CategoryNote& pair : kCategoryNotes) {
        // The variable holds the category's name in this course, and its note appears only if the
        // lesson data has a category of that name, compared without regard to case.
        if (!CourseHasCategory(GetAppString(pair.m_pszCategory))) continue;
        const std::wstring note = GetAppString(pair.m_pszNote);
        if (!note.empty()) AddRow(page, note);
      }
    }
    // Outside the switch's test, so these notes appear even when the category notes are turned
    // off.
    AddNumberedRows(page, L"HOME_NOTES_EXISTING_USER_OTHER_%02d");
  }
  return page + kFoot;
}

bool WriteNotesPage(const std::wstring& path, bool newUser) {
  return WritePageFile(path, BuildNotesPage(newUser));
}
