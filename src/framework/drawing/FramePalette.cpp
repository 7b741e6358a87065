/*
 * Looks the canvas up on each call and keeps nothing; a main frame of another type gives null.
 */
#include "framework/drawing/FramePalette.h"

#include "framework/windows/TCanvas.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/base/WinApp.h"

plat::CPalette* GetFramePalette() {
  auto* frame = dynamic_cast<TFrameWindow*>(GetMainFrame());
  TCanvas* canvas = frame ? frame->GetCurrentCanvas() : nullptr;
  return canvas ? canvas->GetPalette() : nullptr;
}
