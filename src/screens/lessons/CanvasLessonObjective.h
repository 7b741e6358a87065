// The lesson objectives screen (canvas 653): every lesson of the learner's track with its
// objectives and the learner's scores, as the page objectives.html in the learner's folder,
// shown in a browser. A lesson's heading links to its overview; the options lead to the
// completion report and the lesson's scores.
//
// Building the page opens each installed lesson of the track once for reading (its heading,
// its objectives and their scores together); afterwards the lesson current before is opened
// again, so the next lesson screen finds its own chapter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/lessons/TrackLessons.h"
#include "screens/lessons/CanvasBase.h"
#include "screens/lessons/objectives/ChapterActivities.h"
#include "screens/lessons/tables/LessonTable.h"

class TWebBrowser;

class CCanvasLessonObjective : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasLessonObjective)

 public:
  static constexpr UINT kBrowserId = 3427;
  static constexpr int kTextStyle = 78;
  static constexpr int kLessonCategoryScored = 4;  // lessons whose objectives carry their own scores
  static constexpr int kDialogKind = 8;
  static constexpr wchar_t kPageName[] = L"objectives.html";

  CCanvasLessonObjective();
  ~CCanvasLessonObjective() override;

  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  std::wstring GetTitleText() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONPROGRESS"; }
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  BOOL GetSidePanelRect(RECT& rc) override;
  BOOL GetInstructionRect(RECT& rc) override;
  std::wstring GetInstructionText() override;

  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }
  // The page's text as last built (empty once the screen is left).
  const std::wstring& GetPageText() const { return m_strPage; }
  const ChapterActivities& GetChapterActivities() const { return m_activities; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateBrowser();
  RECT BrowserRect(int left);
  void BuildPage();
  // The lesson's heading, objectives and scores; false when its chapter is not there or
  // does not open.
  bool AddLesson(const CDATAGCourseItems& lesson);
  void DeleteTable();

  TrackLessonList m_arrTrackLessons;
  ChapterActivities m_activities;
  std::unique_ptr<TWebBrowser> m_pBrowser;
  RECT m_rcBrowser{};
  std::unique_ptr<TableRowArray> m_pDataRows;
  std::unique_ptr<TableRowArray> m_pHeadingRows;
  std::unique_ptr<TableRow> m_pLineTitles;
  std::unique_ptr<LessonTable> m_pTable;
  std::wstring m_strPage;
};
