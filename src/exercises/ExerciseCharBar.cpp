/*
 * Converts the point to client coordinates before showing the bar; hiding needs no point.
 */
#include "exercises/ExerciseCharBar.h"

#include "app/MainFrame.h"

POINT ShowExerciseCharBar(CMainFrame& frame, BOOL show, POINT screenPoint) {
  if (!show) return frame.ShowCharBar(FALSE, nullptr);
  POINT at = screenPoint;
  frame.ScreenToClient(&at);
  return frame.ShowCharBar(TRUE, &at);
}
