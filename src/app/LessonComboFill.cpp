/*
 * Runs the shared track walk with a visitor that drops lessons without the wanted activity and
 * appends the others to the combo box.
 */
#include "app/LessonComboFill.h"

#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGCourseItems.h"
#include "platform/controls/ComboBox.h"

namespace {

constexpr int kLessonActivityType = 1;

class ComboFiller : public LessonVisitor {
 public:
  explicit ComboFiller(plat::CComboBox& combo) : m_combo(combo) {}
  void OnLevel(const CDATAGLessonType&) override {}
  void OnLesson(CDATAGCourseItems& lesson) override {
    if (!HasChapterActivity(lesson.m_strName, kLessonActivityType, 0)) return;
    const int row = m_combo.AddString(lesson.m_strTitle.c_str());
    // AddString gives a negative value on failure, and then there is no row to attach the record
    // to.
    if (row >= 0) m_combo.SetItemData(row, reinterpret_cast<UINT_PTR>(&lesson));
  }

 private:
  plat::CComboBox& m_combo;
};

}  // namespace

int FillLessonCombo(plat::CComboBox& combo, std::uint32_t selector) {
  ComboFiller filler(combo);
  const int levels = WalkTrackLessons(selector, filler);
  if (combo.GetCount() > 0) combo.SetCurSel(0);
  return levels;
}
