/*
 * Fetches the palette from the main frame's current canvas, or null when there is no such frame or
 * canvas.
 */
#include "framework/FramePalette.h"

#include "framework/TCanvas.h"
#include "framework/TFrameWindow.h"
#include "framework/WinApp.h"

plat::CPalette* GetFramePalette() {
  auto* frame = dynamic_cast<TFrameWindow*>(GetMainFrame());
  TCanvas* canvas = frame ? frame->GetCurrentCanvas() : nullptr;
  return canvas ? canvas->GetPalette() : nullptr;
}
