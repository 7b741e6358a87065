// The lesson objectives screen (canvas 653): every lesson of the learner's track with its
// objectives and the learner's scores, as the page objectives.html in the learner's folder.
// A lesson's heading links to its overview; the options lead to the completion report and the
// lesson's scores.
//
// Building the page opens each installed lesson of the track once for reading (its heading,
// its objectives and their scores together); afterwards the lesson current before is opened
// again, so the next lesson screen finds its own chapter.
#pragma once

#include <string>

#include "app/lessons/TrackLessons.h"
#include "screens/lessons/CanvasLessonPage.h"
#include "screens/lessons/objectives/ChapterActivities.h"

class CCanvasLessonObjective : public CCanvasLessonPage {
  DECLARE_DYNCREATE(CCanvasLessonObjective)

 public:
  static constexpr UINT kBrowserId = 3427;
  static constexpr int kLessonCategoryScored = 4;  // lessons whose objectives carry their own scores
  static constexpr int kDialogKind = 8;

  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  std::wstring GetTitleText() override;
  BOOL GetSidePanelRect(RECT& rc) override;
  BOOL GetInstructionRect(RECT& rc) override;
  std::wstring GetInstructionText() override;

  const ChapterActivities& GetChapterActivities() const { return m_activities; }

 protected:
  UINT GetBrowserId() override { return kBrowserId; }
  std::wstring GetPageName() override { return L"objectives.html"; }
  int GetTitleWidthFlag() override { return 0; }
  void FillTable(TableRowArray& headings, TableRowArray& data, TableRow& titles) override;

 private:
  // The lesson's heading, objectives and scores; false when its chapter is not there or
  // does not open.
  bool AddLesson(const CDATAGCourseItems& lesson, TableRowArray& data, TableRow& titles);

  TrackLessonList m_arrTrackLessons;
  ChapterActivities m_activities;
};
