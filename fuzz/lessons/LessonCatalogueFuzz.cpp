// The lesson catalogue file merged into the lesson home's list: the course program is started
// once on the built sample course (as the screen tests start it, on the headless display), the
// lesson home shown, and each input written as the catalogue file before the list is rebuilt;
// every row of the result is then selected, so that a catalogue lesson's title and goals are
// laid out beside the list.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../settings/FuzzHome.h"
#include "app/CoursePaths.h"
#include "app/LangEssentialListBox.h"
#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "app/ProgramResources.h"
#include "app/lessons/LessonStatus.h"
#include "app/lessons/LessonTypes.h"
#include "framework/base/WinApp.h"
#include "framework/windows/TCanvas.h"
#include "platform/core/DriveTable.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/Registry.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "screens/lessons/CanvasLessonHome.h"

namespace {

class FuzzApp : public CORVApp {
 public:
  explicit FuzzApp(std::wstring programFolder) : m_strProgram(std::move(programFolder)) {}
  std::wstring GetAppPath() override { return m_strProgram; }

 private:
  std::wstring m_strProgram;
};

// The sample course built in this build folder (again only when its sources are newer) and
// installed into the scratch home with a program folder of its own.
bool PrepareCourse(const std::string& home) {
  static const char* const kScript = R"sh(set -e
stamp="$2/runtime/.screens-built"
if [ ! -e "$stamp" ] || [ -n "$(find "$1/course" "$1/tools" "$2/tools/trlbuild" "$2/tools/databuild" \
    -newer "$stamp" -print -quit)" ]; then
  bash "$1/tools/build-course.sh" "$2"
  touch "$stamp"
fi
bash "$1/tools/install-shared.sh" "$2" "$3"
mkdir -p "$4"
cp -r "$2/runtime/Data" "$4/"
if [ -d "$2/runtime/Workbook" ]; then cp -r "$2/runtime/Workbook" "$4/"; fi
rm -rf "$4/Data/Speech/orvalis"
cp -r "$1/course/speech/orvalis-scripted" "$4/Data/Speech/orvalis")sh";
  const std::string build = ORV_BINARY_DIR;
  const std::string script = home + "/prepare-course.sh";
  std::ofstream(script, std::ios::binary) << kScript;
  const std::string cmd = "flock '" + build + "/course.lock' bash '" + script + "' '" + ORV_SOURCE_DIR + "' '" +
                          build + "' '" + home + "' '" + home + "/program' > '" + home + "/course.log' 2>&1";
  return std::system(cmd.c_str()) == 0;
}

std::unique_ptr<plat::MessageBoxRecorder> g_boxes;
std::unique_ptr<FuzzApp> g_app;
CCanvasLessonHome* g_home = nullptr;
std::filesystem::path g_catalogue;

// At the end of the run: the program's services released and the scratch home removed.
void Stop() {
  if (g_app) {
    g_app->ReleaseServices();
    g_app.reset();
  }
  TCanvas::DeleteBackBuffers();
  plat::ResetWindowSystem();
  g_boxes.reset();
  std::error_code ec;
  std::filesystem::remove_all(FuzzHome(), ec);
}

bool Start() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("ORV_DISPLAY", "headless", 1);
  const std::string& home = FuzzHome();
  plat::DriveTable::Instance().Reset();
  if (!PrepareCourse(home)) {
    std::fprintf(stderr, "the sample course could not be built or installed (see %s/course.log)\n", home.c_str());
    return false;
  }
  if (!LoadProgramResources()) return false;
  g_boxes = std::make_unique<plat::MessageBoxRecorder>();
  plat::RegistryReload();
  plat::ResetWindowSystem();
  CORVApp::s_dwInitWaitMs = 10000;
  CORVApp::s_dwSpeechReadyWaitMs = 3000;
  CORVApp::s_dwThreadEndWaitMs = 5000;
  g_app = std::make_unique<FuzzApp>(plat::ToWindowsPath(home + "/program"));
  if (!g_app->InitInstance() || !g_app->GetMainFrameObject()) {
    std::fprintf(stderr, "the course program did not start\n");
    return false;
  }
  plat::RunUntilIdle();
  CMainFrame* frame = g_app->GetMainFrameObject();
  frame->PostMessage(WM_NAVIGATE, 501, 0);
  plat::RunUntilIdle();
  g_home = dynamic_cast<CCanvasLessonHome*>(frame->GetCurrentCanvas());
  if (!g_home || !g_home->GetLessonList()) {
    std::fprintf(stderr, "the lesson home did not open\n");
    return false;
  }
  g_catalogue = plat::ToHostPath(GetCompleteLessonsIniPath());
  std::filesystem::create_directories(g_catalogue.parent_path());
  // Registered now, so that it runs before the program's own objects made at start-up end.
  std::atexit(Stop);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!Start()) {
    Stop();
    std::_Exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  WriteFuzzFile(g_catalogue.string(), data, size);
  // Each input gets a time of its own: the catalogue's table is kept while size and time stay,
  // and two inputs of one size can be written within the file system's clock step.
  static long s_inputs = 0;
  const struct timespec times[2] = {{++s_inputs, 0}, {s_inputs, 0}};
  ::utimensat(AT_FDCWD, g_catalogue.c_str(), times, 0);
  GetLessonStatus().Clear();
  g_home->RefreshLessonList();
  LangEssentialListBox* list = g_home->GetLessonList();
  for (int i = 0; i < list->GetCount() && i < 64; ++i) {
    list->SetCurSel(i);
    g_home->OnSelectionChanged();
  }
  plat::RunUntilIdle();
  return 0;
}
