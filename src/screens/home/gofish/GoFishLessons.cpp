/*
 * Walks the course's lessons for a mode, keeps those that match the chooser's lesson type and
 * offer the card game, and turns the selected combo entry back into its record through the pointer
 * stored as item data.
 */
#include "screens/home/gofish/GoFishLessons.h"

#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGCourseItems.h"
#include "platform/controls/ComboBox.h"

namespace {

constexpr int kCardGameKind = 10;
constexpr int kCardGameType = 19;

}  // namespace

void AddLessonItem(GoFishChooser& chooser, CDATAGCourseItems& item) {
  if (!chooser.m_pCombo || item.m_iLevelType != chooser.m_iLessonType) return;
  if (!HasChapterActivity(item.m_strName, kCardGameKind, kCardGameType)) return;
  const int index = chooser.m_pCombo->AddString(item.m_strTitle.c_str());
  // The entry holds the record's address, not a copy, so the record must outlive the entry. A
  // negative index means no entry was added.
  if (index >= 0) chooser.m_pCombo->SetItemData(index, reinterpret_cast<UINT_PTR>(&item));
}

int FillGoFishLessonCombo(GoFishChooser& chooser, unsigned mode) {
  class Adder : public LessonVisitor {
   public:
    explicit Adder(GoFishChooser& chooser) : m_chooser(chooser) {}
    void OnLevel(const CDATAGLessonType&) override {}
    void OnLesson(CDATAGCourseItems& lesson) override { AddLessonItem(m_chooser, lesson); }

   private:
    GoFishChooser& m_chooser;
  } adder(chooser);
  return WalkTrackLessons(mode, adder);
}

CDATAGCourseItems* SelectedLesson(plat::CComboBox& combo) {
  const int selected = combo.GetCurSel();
  // A negative index means nothing is selected.
  if (selected < 0) return nullptr;
  return reinterpret_cast<CDATAGCourseItems*>(combo.GetItemData(selected));
}
