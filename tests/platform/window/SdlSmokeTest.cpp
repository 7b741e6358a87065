// The SDL2 back end on a real X display: the host window stands for our window (its place,
// size and title), follows moves made from outside, and a click made by xdotool under Xvfb
// reaches it. The outer test starts this test binary again under xvfb-run for the inner ones.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "WindowTestSupport.h"
#include "platform/window/Desktop.h"
#include "platform/window/DisplayBackend.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/IconFile.h"
#include "platform/window/CWinApp.h"
#include "platform/window/DisplayedWindow.h"
#include "platform/window/PaintApi.h"
#include "platform/window/CWnd.h"
#include "platform/window/ScreenApi.h"

#include <SDL2/SDL.h>

namespace wintest {
namespace {

bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A command's standard output.
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    pclose(pipe);
  }
  return output;
}

std::string ThisProgram() {
  std::array<char, 4096> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

TEST(SdlSmoke, AClickUnderXvfbReachesTheWindow) {
  if (!OnPath("xvfb-run") || !OnPath("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  // The inner run does not look for leaks: the system's D-Bus library that SDL loads keeps
  // allocations to the end; our own code's leaks are the headless tests' business.
  // The server must not reset when the first inner test's window closes: a reset between the
  // two inner tests has been seen to leave no display for the second.
  // A server number of our own to start from: other programs' Xvfb on this machine start from 99,
  // and two that pick the same free number at once would share a server.
  const std::string server = std::to_string(200 + ::getpid() % 20000);
  const std::string command = "env -u SDL_VIDEODRIVER ORV_SMOKE_CHILD=1 ASAN_OPTIONS=detect_leaks=0 timeout 180 "
                              "xvfb-run -a -n " + server + " -s '-noreset -screen 0 1280x1024x24' '" +
                              ThisProgram() + "' --gtest_filter=SdlSmokeChild.* 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 3 tests"), std::string::npos) << output;
}

class SdlSmokeChild : public WindowTest {};

TEST_F(SdlSmokeChild, TheClickArrives) {
  if (!std::getenv("ORV_SMOKE_CHILD")) GTEST_SKIP() << "runs inside the smoke test under Xvfb";
  plat::SetMessageClock({});
  auto backend = plat::CreateSdlBackend(1024, 768);
  ASSERT_TRUE(backend) << "SDL video did not start";
  plat::Desktop::Get().SetBackend(std::move(backend));
  const HWND w = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE, kClass, L"Smoke Box");
  plat::RunUntilIdle();
  plat::Desktop::Get().PresentIfDirty();
  ASSERT_EQ(std::system("timeout 20 xdotool search --sync --name 'Smoke Box' mousemove --window %1 50 20 click 1"), 0);
  // Bounded: three seconds of events at most.
  for (int i = 0; i < 300 && Count(w, WM_LBUTTONUP) == 0; ++i) {
    plat::WaitMessageTimeout(10);
    plat::RunUntilIdle();
  }
  ASSERT_EQ(Count(w, WM_LBUTTONDOWN), 1);
  for (const auto& s : Log()) {
    if (s.msg == WM_LBUTTONDOWN) {
      EXPECT_EQ(s.lParam, MAKELPARAM(50, 20));
    }
  }
  plat::Desktop::Get().SetBackend(plat::CreateHeadlessBackend());
}

// Runs the queue and the back end until the condition holds; at most three seconds.
bool PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 300; ++i) {
    plat::WaitMessageTimeout(10);
    plat::RunUntilIdle();
    plat::Desktop::Get().PresentIfDirty();
    if (done()) return true;
  }
  return done();
}

// The colour the X server shows at (x, y) of the window with that title, as "r,g,b".
std::string ShownColour(const char* title, int x, int y) {
  const std::string text = Output(std::string("timeout 20 import -window \"$(timeout 20 xdotool search --sync --name '") +
                                  title + "' | head -n 1)\" -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                                  " -depth 8 txt:- 2>/dev/null");
  // The one pixel's line: "0,0: (r,g,b)  #RRGGBB  name".
  const std::size_t open = text.find("0,0: (");
  if (open == std::string::npos) return text;
  return text.substr(open + 6, text.find(')', open) - open - 6);
}

void Fill(HWND hwnd, COLORREF colour) {
  const HDC dc = plat::GetDC(hwnd);
  RECT rc{};
  plat::GetClientRect(hwnd, &rc);
  const HBRUSH brush = plat::CreateSolidBrush(colour);
  plat::FillRect(dc, &rc, brush);
  plat::DeleteObject(brush);
  plat::ReleaseDC(hwnd, dc);
}

TEST_F(SdlSmokeChild, TheWindowSurfaceShowsWhatChangedWithoutOpenGl) {
  if (!std::getenv("ORV_SMOKE_CHILD")) GTEST_SKIP() << "runs inside the smoke test under Xvfb";
  plat::SetMessageClock({});
  auto backend = plat::CreateSdlBackend(1024, 768);
  ASSERT_TRUE(backend) << "SDL video did not start";
  plat::Desktop::Get().SetBackend(std::move(backend));
  const HWND box = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE, kClass, L"Pixel Box");
  const HWND spot = Child(box, 200, 20, 40, 30);
  plat::RunUntilIdle();
  Fill(box, RGB(255, 0, 0));
  Fill(spot, RGB(255, 0, 0));
  PumpUntil([] { return false; });
  EXPECT_EQ(ShownColour("Pixel Box", 50, 50), "255,0,0");
  // Only the child changes: the rest stays as shown.
  Fill(spot, RGB(0, 0, 255));
  EXPECT_TRUE(PumpUntil([] { return ShownColour("Pixel Box", 210, 30) == "0,0,255"; })) << ShownColour("Pixel Box", 210, 30);
  EXPECT_EQ(ShownColour("Pixel Box", 50, 50), "255,0,0");
  EXPECT_EQ(ShownColour("Pixel Box", 250, 30), "255,0,0");
  // Sized from outside: the window takes a new surface, and what it shows is the window again.
  ASSERT_EQ(std::system("timeout 20 xdotool search --sync --name 'Pixel Box' windowsize --sync %1 400 300"), 0);
  EXPECT_TRUE(PumpUntil([&] {
    RECT rc{};
    plat::GetWindowRect(box, &rc);
    return rc.right - rc.left == 400 && rc.bottom - rc.top == 300;
  }));
  Fill(box, RGB(0, 255, 0));
  EXPECT_TRUE(PumpUntil([] { return ShownColour("Pixel Box", 350, 250) == "0,255,0"; }))
      << ShownColour("Pixel Box", 350, 250);
  // Presenting a finished picture needs no OpenGL, so none is loaded.
  const std::string maps = Output("cat /proc/" + std::to_string(::getpid()) + "/maps");
  ASSERT_NE(maps.find("libSDL2"), std::string::npos);
  for (const char* library : {"libGL", "libEGL", "libLLVM", "swrast", "libgallium", "dri.so"})
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
  plat::Desktop::Get().SetBackend(plat::CreateHeadlessBackend());
}

// The host window's geometry as xdotool reports it: "x,y wxh".
std::string HostGeometry(const char* title) {
  const std::string text = Output(std::string("timeout 20 xdotool search --sync --name '") + title +
                                  "' getwindowgeometry --shell %1 2>/dev/null");
  auto value = [&](const char* key) {
    const std::size_t at = text.find(std::string(key) + "=");
    return at == std::string::npos ? std::string("?") : text.substr(at + std::strlen(key) + 1, text.find('\n', at) - at - std::strlen(key) - 1);
  };
  return value("X") + "," + value("Y") + " " + value("WIDTH") + "x" + value("HEIGHT");
}

TEST_F(SdlSmokeChild, TheHostWindowIsTheMainFrame) {
  if (!std::getenv("ORV_SMOKE_CHILD")) GTEST_SKIP() << "runs inside the smoke test under Xvfb";
  plat::SetMessageClock({});
  auto backend = plat::CreateSdlBackend(1024, 768);
  ASSERT_TRUE(backend) << "SDL video did not start";
  plat::Desktop::Get().SetBackend(std::move(backend));
  // The desktop takes the real screen's size (the outer test's Xvfb screen).
  EXPECT_EQ(plat::GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(plat::GetSystemMetrics(SM_CYSCREEN), 1024);
  plat::CWinApp app;
  // Its class has an icon: 2 x 2, opaque red.
  plat::Picture red;
  red.width = 2;
  red.height = 2;
  red.bitsPerPixel = 32;
  for (int i = 0; i < 4; ++i) red.bits.insert(red.bits.end(), {0, 0, 255, 255});
  const HICON icon = plat::CreateIconFromPicture(red);
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &RecordingProc;
  wc.lpszClassName = L"SmokeFrame";
  wc.hIcon = icon;
  plat::RegisterClassW(wc);
  plat::CWnd frame;
  frame.CreateEx(0, L"SmokeFrame", L"Smoke Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 648, 503, nullptr,
                 nullptr);
  app.m_pMainWnd = &frame;
  // Its client area (a 4-pixel frame and a 19-pixel caption inside) is the host window.
  EXPECT_TRUE(PumpUntil([] { return HostGeometry("Smoke Frame") == "204,173 640x476"; }))
      << HostGeometry("Smoke Frame");
  if (OnPath("xprop")) {
    EXPECT_NE(Output("xprop -name 'Smoke Frame' _NET_WM_ICON").find("Icon (2 x 2)"), std::string::npos)
        << Output("xprop -name 'Smoke Frame' _NET_WM_ICON");
  }
  plat::MoveWindow(frame, 10, 20, 808, 623, TRUE);
  EXPECT_TRUE(PumpUntil([] { return HostGeometry("Smoke Frame") == "14,43 800x596"; }))
      << HostGeometry("Smoke Frame");
  plat::SetWindowTextW(frame, L"Renamed Frame");
  EXPECT_TRUE(PumpUntil([] { return HostGeometry("Renamed Frame") == "14,43 800x596"; }));
  // Moved and sized from outside, the frame follows.
  ASSERT_EQ(std::system("timeout 20 xdotool search --sync --name 'Renamed Frame' windowmove --sync %1 300 200"), 0);
  ASSERT_EQ(std::system("timeout 20 xdotool search --sync --name 'Renamed Frame' windowsize --sync %1 700 500"), 0);
  RECT client{};
  const bool followed = PumpUntil([&] {
    client = plat::DisplayedArea(frame);
    return client.left == 300 && client.top == 200 && client.right == 1000 && client.bottom == 700;
  });
  EXPECT_TRUE(followed) << client.left << "," << client.top << " " << client.right << "," << client.bottom;
  // The host's minimise and restore reach the frame (pushed as the window manager's events:
  // Xvfb has no window manager).
  auto pushWindowEvent = [](Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
  };
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(PumpUntil([&] { return plat::IsIconic(frame) != FALSE; }));
  RECT parked{};
  plat::GetWindowRect(frame, &parked);
  EXPECT_EQ(parked.left, -32000);
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(PumpUntil([&] { return plat::IsIconic(frame) == FALSE; }));
  EXPECT_EQ(HostGeometry("Renamed Frame"), "300,200 700x500");
  // Closing the host window is closing the frame.
  Handlers()[{frame.m_hWnd, WM_CLOSE}] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(PumpUntil([&] { return Count(frame.m_hWnd, WM_CLOSE) == 1; }));
  app.m_pMainWnd = nullptr;
  frame.DestroyWindow();
  plat::DestroyIcon(icon);
  plat::Desktop::Get().SetBackend(plat::CreateHeadlessBackend());
}

}  // namespace
}  // namespace wintest
