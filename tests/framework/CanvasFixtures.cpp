/*
 * Defines the run-time creation support of the test canvases, naming TCanvas as base.
 */
#include "CanvasFixtures.h"

namespace canvastest {

IMPLEMENT_DYNCREATE(ScreenA, TCanvas)
IMPLEMENT_DYNCREATE(ScreenB, TCanvas)
IMPLEMENT_DYNCREATE(ScreenC, TCanvas)
IMPLEMENT_DYNCREATE(ScreenD, TCanvas)
IMPLEMENT_DYNCREATE(ControlCanvas, TCanvas)

}  // namespace canvastest
