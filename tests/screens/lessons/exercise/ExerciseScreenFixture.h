// The exercise screens' tests: the program on the sample course with a signed-in learner, the
// exercise screen reached for a chapter, drags and clicks injected at points of the player's
// windows, the menu's items looked up by exercise type.
#pragma once

#include <string>

#include "../LessonScreensFixture.h"
#include "app/lessons/scores/ScoreStore.h"
#include "exercises/CDragAnimation.h"
#include "exercises/CExDragAndMatch.h"
#include "exercises/CExMultipleChoice.h"
#include "framework/controls/TButtonPush.h"
#include "platform/window/InputApi.h"
#include "screens/lessons/exercise/CanvasExercise.h"

namespace extest {

class ExerciseScreenFixture : public lessontest::LessonScreensFixture {
 protected:
  CCanvasExercise* OpenExercises(const std::wstring& chapter, UINT canvas) {
    if (!OpenLessonScreen(chapter, canvas)) return nullptr;
    return dynamic_cast<CCanvasExercise*>(Current());
  }
  // The menu index of the first item of that type, -1 for none.
  static int IndexOfType(const CCanvasExercise& screen, int type) {
    const auto& items = screen.GetMenuItems();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]->m_iExerciseType == type) return static_cast<int>(i);
    return -1;
  }
  // Chooses a menu item as its radio button does.
  void Choose(CCanvasExercise& screen, int index) const {
    screen.PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(index), 0);
    Settle();
  }
  // A command of one of the exercise area's buttons.
  void Command(CCanvasExercise& screen, int id) const {
    screen.PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(id), 0);
    Settle();
  }
  static POINT Centre(const plat::CWnd& wnd) {
    RECT rc;
    wnd.GetWindowRect(&rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // Presses on a window, moves in two steps to a screen point and releases there.
  static void DragTo(const plat::CWnd& from, POINT to) {
    const POINT start = Centre(from);
    plat::InjectMouseMove(start.x, start.y);
    plat::InjectMouseButton(start.x, start.y, 0, true);
    plat::InjectMouseMove((start.x + to.x) / 2, (start.y + to.y) / 2);
    plat::InjectMouseMove(to.x, to.y);
    plat::InjectMouseButton(to.x, to.y, 0, false);
    Settle();
  }
  static void DragOnto(const plat::CWnd& from, const plat::CWnd& onto) { DragTo(from, Centre(onto)); }
  // The set's item that pairs with the target, and one that does not (null when none).
  static CDragAnimation* ItemFor(const CExDragAndMatch& dialog, const CDragAnimation& target, bool right) {
    for (const auto& item : dialog.GetItems()) {
      if (!item->IsWindowVisible() || !item->IsDraggable()) continue;
      const bool pairs = dialog.GetPairs().FindPair(static_cast<const CDATACStaticPrompts*>(target.GetPrompt()),
                                                    static_cast<const CDATACDraggablePrompts*>(item->GetPrompt()));
      if (pairs == right) return item.get();
    }
    return nullptr;
  }
  static RECT RectInParent(const plat::CWnd& wnd) {
    RECT rc;
    wnd.GetWindowRect(&rc);
    wnd.GetParent()->ScreenToClient(&rc);
    return rc;
  }
  static bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  static int Stored(const std::wstring& chapter, int kind, int type, int item, int* total = nullptr) {
    int score = -1;
    int sum = -1;
    if (!GetExerciseScore(chapter, kind, type, item, &score, &sum)) return -1;
    if (total) *total = sum;
    return score;
  }
};

}  // namespace extest
