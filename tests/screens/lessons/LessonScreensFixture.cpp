/*
 * Supplies the runtime class data with which the frame can create both test screens from their
 * class.
 */
#include "LessonScreensFixture.h"

namespace lessontest {
IMPLEMENT_DYNCREATE(PlainScreen, CCanvasBase)
IMPLEMENT_DYNCREATE(LessonScreen, CCanvasLessonBase)
}  // namespace lessontest
