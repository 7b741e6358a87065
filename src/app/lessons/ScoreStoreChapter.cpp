// The score store files a result without a chapter under the main frame's current chapter
// number; the store sits below the shell, so the shell installs that source at start.
#include "app/MainFrame.h"
#include "app/lessons/scores/ScoreStore.h"
#include "framework/base/WinApp.h"

namespace {

std::wstring MainFrameChapterNumber() {
  const auto* frame = dynamic_cast<const CMainFrame*>(GetMainFrame());
  return frame ? frame->GetCurrentChapterNumber() : std::wstring();
}

[[maybe_unused]] const bool g_bInstalled = (SetCurrentChapterSource(&MainFrameChapterNumber), true);

}  // namespace
