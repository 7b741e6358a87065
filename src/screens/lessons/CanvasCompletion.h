// The completion report (canvas 651): for every lesson of the learner's track, level by level,
// check marks for the parts of it the learner has completed, as the page complete.html in the
// learner's folder. A lesson's title links to its overview.
//
// The lessons come from a hidden lesson list filled again on each activation, so the report
// follows a change of track or another sign-in.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasLessonPage.h"

class CDATAGCourseItems;
class LangEssentialListBox;

class CCanvasCompletion : public CCanvasLessonPage {
  DECLARE_DYNCREATE(CCanvasCompletion)

 public:
  static constexpr UINT kBrowserId = 3423;
  static constexpr UINT kLessonListId = 1223;
  static constexpr int kColumns = 6;

  CCanvasCompletion();
  ~CCanvasCompletion() override;

  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  std::wstring GetTitleText() override;
  BOOL GetSidePanelRect(RECT& rc) override;
  BOOL GetInstructionRect(RECT& rc) override;
  std::wstring GetInstructionText() override;

  LangEssentialListBox* GetLessonList() const { return m_pLessons.get(); }

 protected:
  UINT GetBrowserId() override { return kBrowserId; }
  std::wstring GetPageName() override { return L"complete.html"; }
  int GetTitleWidthFlag() override { return 1; }
  void FillTable(TableRowArray& headings, TableRowArray& data, TableRow& titles) override;

 private:
  void FillLessonList();
  TableRow LessonRow(const CDATAGCourseItems& lesson) const;

  std::unique_ptr<LangEssentialListBox> m_pLessons;
  std::wstring m_strCheckMark;
};
