// Windows, waits, display modes and the end of the session, on the headless display.
#include <gtest/gtest.h>

#include <vector>

#include "LauncherFixture.h"
#include "Tools/launcher/DisplayModes.h"
#include "platform/movie/MovieLayer.h"
#include "platform/core/TraceSink.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

// Replaces waiting and tracing with recorders, so a test can check how often a command slept and
// what it reported without spending the time.
class SystemCommands : public LauncherFixture {
 protected:
  SystemCommands() {
    plat::SetTraceResponder([this](plat::TraceChannel, std::wstring_view line) { m_traces.emplace_back(line); });
    // No real waiting happens: each requested pause is only noted, and the count doubles as the
    // clock for the late window.
    m_script.SetSleeper([this](int ms) {
      m_sleeps.push_back(ms);
      // A window that appears during the wait: found by the check after the third sleep.
      if (m_sleeps.size() == 3 && m_makeWindowOnThirdSleep) {
        plat::CreateWindowExW(0, L"STATIC", L"Late", WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      }
    });
  }
  ~SystemCommands() override {
    // The responder holds a pointer to this object, so it is taken out before the members it
    // writes to are gone.
    plat::SetTraceResponder({});
    // Windows outlive the script that made them; the reset keeps them from being found or counted
    // in the next test.
    plat::ResetWindowSystem();
  }
  // Gives back the line as ExecuteLine left it, because some commands clear the text and others
  // leave it alone.
  std::string Line(const std::string& line) {
    std::string buffer = line;
    m_script.ExecuteLine(buffer);
    return buffer;
  }
  static int TopLevelCount() {
    int count = 0;
    // Walks the top-level windows as siblings. Hidden ones count as well, which the destroywindow
    // test relies on for its invisible owner.
    for (HWND h = plat::GetTopWindow(nullptr); h != nullptr; h = plat::GetWindow(h, GW_HWNDNEXT)) ++count;
    return count;
  }
  bool Traced(std::wstring_view part) const {
    for (const auto& t : m_traces) {
      if (t.find(part) != std::wstring::npos) return true;
    }
    return false;
  }

  std::vector<std::wstring> m_traces;
  std::vector<int> m_sleeps;
  bool m_makeWindowOnThirdSleep = false;
};

TEST_F(SystemCommands, SleepRoundsUp) {
  // Sleeping goes in rounds of 100 ms, rounded up: 250 gives 3 and 100 gives 1. Zero, a negative
  // number and a word that is no number give none.
  const struct {
    const char* ms;
    std::size_t rounds;
  } cases[] = {{"250", 3}, {"100", 1}, {"0", 0}, {"-5", 0}, {"x", 0}};
  for (const auto& c : cases) {
    m_sleeps.clear();
    Line(std::string("sleep ") + c.ms);
    EXPECT_EQ(m_sleeps.size(), c.rounds) << c.ms;
  }
}

TEST_F(SystemCommands, FlagWindowIsFoundAndClosed) {
  // A search by title matches any part in any letter case; a final 1 asks for the whole title,
  // still in any case. So "orvalis flag" with 1 is found and "orvalis fl" with 1 is not. A failed
  // title search gives an empty text, while findwindow gives 0.
  Run("set $f createwindow flag \"Orvalis flag\"\nset $a findwindow STATIC \"Orvalis flag\"\n"
      "set $b findwindowbytitle \"RVALIS FL\"\nset $c findwindowbytitle \"orvalis flag\" 1\n"
      "set $d findwindowbytitle \"orvalis fl\" 1\nset $e findwindow \"\" \"No such\"\n"
      "set $g findwindow \"#32770\" \"Orvalis flag\"");
  const std::string flag = Var("f");
  ASSERT_NE(flag, "0");
  EXPECT_EQ(Var("a"), flag);
  EXPECT_EQ(Var("b"), flag);
  EXPECT_EQ(Var("c"), flag);
  EXPECT_EQ(Var("d"), "");
  EXPECT_EQ(Var("e"), "0");
  EXPECT_EQ(Var("g"), "0");
  // Scripts carry window handles as decimal text. The number is widened to pointer size before the
  // cast.
  const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::intptr_t>(std::stoi(flag)));
  EXPECT_FALSE(plat::IsWindowVisible(hwnd));
  Line("postmessage " + flag + " wm_close 0 0");
  // The message is only queued, so the window is still there until the queue has been run.
  EXPECT_TRUE(plat::IsWindow(hwnd));
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::IsWindow(hwnd));
}

TEST_F(SystemCommands, FindwindowwhileChecksEveryHundredMilliseconds) {
  // Checks fall at 0, 100 and 200 ms; the next would be past the limit of 250, so there are two
  // sleeps between three checks.
  Run("set $a findwindowwhile STATIC Late 250");
  EXPECT_EQ(Var("a"), "0");
  EXPECT_EQ(m_sleeps, (std::vector<int>{100, 100}));  // three checks
  // The count must start from zero here, since the late window is made when it reaches three.
  m_sleeps.clear();
  m_makeWindowOnThirdSleep = true;
  // In place of a limit, a second class and title name a guard window, and the search goes on only
  // while that window exists. This run must not sleep, or the count for the next one would be off.
  Run("set $b findwindowwhile STATIC Late STATIC Guard");
  EXPECT_EQ(Var("b"), "0");  // no guard window: gives up before the first check
  // The first three checks fail, the third sleep makes the window and the fourth check finds it.
  Run("set $g createwindow flag Guard\nset $b findwindowwhile STATIC Late STATIC Guard");
  EXPECT_NE(Var("b"), "0");
  EXPECT_EQ(m_sleeps.size(), 3u);
  // With neither limit nor guard nothing would ever end the search, so it checks once and says so
  // in the trace.
  Run("set $c findwindowwhile STATIC Nothing");
  EXPECT_EQ(Var("c"), "0");
  EXPECT_TRUE(Traced(L"findwindowwhile without a limit checks once"));
}

TEST_F(SystemCommands, HidedesktopAndPleasewaitGiveHandlesThatDestroywindowTakes) {
  // Both kinds return a handle as text; an unknown kind returns an empty text and not 0.
  Run("set $h createwindow hidedesktop\nset $p createwindow pleasewait\nset $n createwindow other x");
  EXPECT_EQ(Var("n"), "");
  for (const char* name : {"h", "p"}) {
    const std::string handle = Var(name);
    ASSERT_NE(handle, "0") << name;
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::intptr_t>(std::stoi(handle)));
    ASSERT_TRUE(plat::IsWindow(hwnd)) << name;
    if (std::string(name) == "p") {
      EXPECT_EQ(plat::GetWindowTextW(hwnd), L"Please wait...");
      EXPECT_NE(plat::GetDlgItem(hwnd, 1), nullptr);
      EXPECT_NE(plat::GetDlgItem(hwnd, 2), nullptr);
    }
    // Counted while both the window and its owner exist, so removing the pair must lower the
    // number by two.
    const int before = TopLevelCount();
    Line("destroywindow " + handle);
    EXPECT_FALSE(plat::IsWindow(hwnd)) << name;
    // The cover closes its owner by a posted message; the box's invisible owner goes at once.
    plat::RunUntilIdle();
    EXPECT_EQ(TopLevelCount(), before - 2) << name;
  }
  // Neither zero nor a word names a window; the calls only have to return.
  Line("destroywindow 0");
  Line("destroywindow notanumber");
}

TEST_F(SystemCommands, WindowQueries) {
  // The index 12 asks for the bits per pixel and 8 for the width in pixels, as in GetDeviceCaps. A
  // window without a menu or children gives 0, and asking for a submenu of 0 gives 0 again.
  Run("set $f createwindow flag F\nsetfocus {$f}\nset $g getfocus x\nset $m getmenu {$f}\n"
      "set $s getsubmenu {$m} 0\nset $w getwindow {$f} GW_CHILD\nset $bits getcaps 12\nset $width getcaps 8");
  EXPECT_EQ(Var("g"), Var("f"));
  EXPECT_EQ(Var("m"), "0");
  EXPECT_EQ(Var("s"), "0");
  EXPECT_EQ(Var("w"), "0");
  EXPECT_EQ(Var("bits"), std::to_string(plat::GetScreenBitsPerPixel()));
  EXPECT_EQ(Var("width"), std::to_string(plat::GetScreenSize().cx));
}

TEST_F(SystemCommands, MessageQueryGivesTheButton) {
  // IDNO is 7, the text the query has to return; the flags 4 ask for Yes and No buttons.
  m_boxes.SetAnswer(IDNO);
  Run("set $b message Title Text 4\nmessage T2 X2\nrunonce x");
  EXPECT_EQ(Var("b"), "7");
  ASSERT_EQ(m_boxes.Count(), 3u);
  EXPECT_EQ(m_boxes.Requests()[0].flags, 4u | MB_SETFOREGROUND);
  // Without a flags word nothing but the foreground flag is set.
  EXPECT_EQ(m_boxes.Requests()[1].flags, MB_SETFOREGROUND);
  // The third box comes from runonce, which only shows this text under an empty title.
  EXPECT_EQ(BoxTexts()[2], "Not Implemented");
  EXPECT_EQ(BoxTitles()[2], "");
}

// A mode list for SetDisplayMode: the current mode, the listed modes, which ones pass the
// test, and what was set.
class FakeModes : public IDisplayModeList {
 public:
  DisplayMode current{1024, 768, 32, 60};
  std::vector<DisplayMode> modes;
  std::vector<int> failingTests;  // indexes whose test change fails
  bool failSet = false;
  // Holds real changes only; test changes and resets are not recorded here.
  std::vector<DisplayMode> set;
  int resets = 0;

  DisplayMode Current() override { return current; }
  bool Mode(int index, DisplayMode& mode) override {
    if (index < 0 || index >= static_cast<int>(modes.size())) return false;
    mode = modes[index];
    // Change receives a mode without its index, so the last index handed out is kept to look up
    // failingTests. A caller must test a mode before it asks for the next one.
    m_nLast = index;
    return true;
  }
  LONG Change(const DisplayMode* mode, DWORD flags) override {
    // A null mode stands for going back to the default settings, so it is counted apart from the
    // changes.
    if (mode == nullptr) {
      ++resets;
      return DISP_CHANGE_SUCCESSFUL;
    }
    // A test change has its own outcome, so a mode can pass the test and still fail when it is set
    // through failSet.
    if (flags == CDS_TEST) {
      for (int i : failingTests) {
        if (i == m_nLast) return DISP_CHANGE_FAILED;
      }
      return DISP_CHANGE_SUCCESSFUL;
    }
    if (failSet) return DISP_CHANGE_FAILED;
    set.push_back(*mode);
    return DISP_CHANGE_SUCCESSFUL;
  }

 private:
  int m_nLast = -1;
};

TEST_F(SystemCommands, SetDisplayModePrefersTheDefaultRefresh) {
  FakeModes fake;
  fake.modes = {{800, 600, 32, 75}, {800, 600, 32, 60}, {800, 600, 8, 1}, {800, 600, 32, 72},
                {800, 600, 32, 0},  {640, 480, 8, 60},  {800, 600, 32, 1}};
  // Index 6 is the 32-bit mode with refresh 1, which would win otherwise. Index 2 also has refresh
  // 1 but only 8 bits, and the expected mode has 32.
  fake.failingTests = {6};
  EXPECT_EQ(SetDisplayModeByName(fake, "800x600"), 0);
  ASSERT_EQ(fake.set.size(), 1u);
  EXPECT_EQ(fake.set[0].refresh, 0);  // 1 failed its test; 0 beats 72 and 60
  EXPECT_EQ(fake.set[0].bitsPerPixel, 32);

  fake.set.clear();
  // The X may be a capital letter, and 256 colours mean 8 bits per pixel.
  EXPECT_EQ(SetDisplayModeByName(fake, "640X480X256"), 0);
  ASSERT_EQ(fake.set.size(), 1u);
  EXPECT_EQ(fake.set[0].width, 640);

  EXPECT_EQ(SetDisplayModeByName(fake, "hicolor"), -1);  // no 1024 × 768 × 16 listed
  EXPECT_EQ(SetDisplayModeByName(fake, "1280x1024"), -1);
  // The display is now already 800 by 600 with 8 bits, so both names below are met: the answer is
  // 1 and nothing is set.
  fake.current = {800, 600, 8, 60};
  fake.set.clear();
  EXPECT_EQ(SetDisplayModeByName(fake, "256"), 1);
  EXPECT_EQ(SetDisplayModeByName(fake, "800x600"), 1);  // any colour count
  EXPECT_TRUE(fake.set.empty());

  fake.failSet = true;
  // The mode passes its test but the real change fails, which gives -3 and one return to the
  // default settings.
  EXPECT_EQ(SetDisplayModeByName(fake, "640x480x256"), -3);
  EXPECT_EQ(fake.resets, 1);
  FakeModes empty;
  EXPECT_EQ(SetDisplayMode(empty, 800, 600, 256), -1);
}

TEST_F(SystemCommands, VideoNeverChangesTheDisplay) {
  const SIZE before = plat::GetScreenSize();
  const int bits = plat::GetScreenBitsPerPixel();
  Line("video 640x480x256");
  Line("video normal");
  EXPECT_EQ(plat::GetScreenSize().cx, before.cx);
  EXPECT_EQ(plat::GetScreenBitsPerPixel(), bits);
  EXPECT_TRUE(Traced(L"kob32: the display mode is not changed here"));
  // The platform's own list offers nothing to change to, so 256 colours succeed only if the screen
  // already has 8 bits.
  EXPECT_EQ(SetDisplayModeByName(PlatformDisplayModes(), "256"), bits == 8 ? 1 : -1);
}

TEST_F(SystemCommands, RebootContinueshutdownAndDde) {
  // The emptied line is how the command tells its caller that it has acted; the trace takes the
  // place of ending the session.
  EXPECT_EQ(Line("reboot"), "");
  EXPECT_TRUE(Traced(L"kob32: the session is not ended here (exit flags 1)"));
  m_traces.clear();
  m_script.SetInterceptShutdown(true);
  // No shutdown has started, so the line comes back unchanged and nothing is traced, but the
  // intercept flag is cleared all the same.
  EXPECT_EQ(Line("continueshutdown"), "continueshutdown");
  EXPECT_FALSE(m_script.InterceptShutdown());
  EXPECT_TRUE(m_traces.empty());
  Line("interceptshutdown");
  EXPECT_TRUE(m_script.InterceptShutdown());
  // Once a shutdown is marked as started, the same command goes through and uses the flags stored
  // here, 0, where reboot used 1.
  m_script.SetShutdownStarted(true, 0);
  EXPECT_EQ(Line("continueshutdown"), "");
  EXPECT_TRUE(Traced(L"(exit flags 0)"));

  std::string dde = "dde Progman \"[CreateGroup(Orvalis)]\"";
  EXPECT_EQ(m_script.ExecuteLine(dde), -2);
  EXPECT_TRUE(Traced(L"DDE is not available here"));
  // The command gives up with -2 and must not leave a window with the server's name behind.
  EXPECT_EQ(plat::FindWindowW(L"STATIC", L"Progman"), nullptr);
}

TEST_F(SystemCommands, AutoplayAndQuicktime) {
  Line("autoplay 0");
  // Turning autoplay off is done by keeping a window of this class and title open; turning it on
  // removes that window.
  EXPECT_NE(plat::FindWindowW(L"InsertMediaClick", L"Insert Media Monitor"), nullptr);
  Line("autoplay 1");
  EXPECT_EQ(plat::FindWindowW(L"InsertMediaClick", L"Insert Media Monitor"), nullptr);

  // The number is the lowest version wanted: 6 and 7 are both answered with 7, while 8 is too high
  // and gives an empty text.
  Run("set $a quicktime 6\nset $b quicktime 7\nset $c quicktime 8");
  EXPECT_EQ(Var("a"), "7");
  EXPECT_EQ(Var("b"), "7");
  EXPECT_EQ(Var("c"), "");
  plat::SetMovieLayerAvailable(false);
  Run("set $d quicktime 1");
  // Switched back before the check, because the setting is shared by the whole process and later
  // tests need the layer.
  plat::SetMovieLayerAvailable(true);
  EXPECT_EQ(Var("d"), "");
}

TEST_F(SystemCommands, ScriptEndsAtReboot) {
  // The first file proves that the script ran, and the missing second one that nothing after
  // reboot is executed.
  Run("writefile a.txt 1\nreboot\nwritefile b.txt 2");
  EXPECT_TRUE(m_home.Exists("work/a.txt"));
  EXPECT_FALSE(m_home.Exists("work/b.txt"));
}

}  // namespace
