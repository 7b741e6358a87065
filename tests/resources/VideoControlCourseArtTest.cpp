// The sample course's control art, built by trlbuild from its frame lists, drives the controls.
#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"
#include "framework/ScreenFixture.h"
#include "platform/core/Text.h"
#include "framework/controls/TButtonFlex.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TPicture.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"
#include "resources/TVideoControl.h"

namespace {

// Builds the course's interface library anew for each test and opens it in a manager of the
// fixture's own. A missing tool, a failed build or a library that does not open ends the set-up
// with a fatal failure, so the test body does not run.
class VideoControlCourseArt : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    const std::string tool = std::string(ORV_BINARY_DIR) + "/tools/trlbuild";
    ASSERT_TRUE(std::filesystem::exists(tool)) << "build the trlbuild target first";
    // The single quotes keep a path with spaces in one argument. Only the normal output is
    // discarded, so the tool's error messages still show.
    const std::string cmd = "'" + tool + "' --folder '" + (m_dir.Path() / "interface").string() + "' '" +
                            ORV_SOURCE_DIR + "/course/libraries/interface' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    ASSERT_NE(m_manager.OpenLibrary(m_dir.Win("interface"), TRUE, 0x40, TRUE), nullptr);
  }

  // Declared before the manager, so it is destroyed after it and the library's files outlast their
  // user.
  TempFolder m_dir;
  TResourceManager m_manager;
};

TEST_P(VideoControlCourseArt, FrameListsBecomeAnimationsOfSeveralFrames) {
  struct Case {
    const wchar_t* name;
    std::size_t frames;
  };
  for (const Case& c : {Case{L"ANI_BUTTONS_PUSH", 4}, Case{L"ANI_BUTTONS_FLEX2", 2}, Case{L"ANI_COMPONENTS_LIGHT", 4},
                        Case{L"ANI_BUTTONS_TEXTART", 4}, Case{L"ANI_ERROR", 1},
                        Case{L"ANI_BUTTONS_VIDEOCONTROL_PAUSE", 4}}) {
    // The cast gives null both for a missing resource and for one of another type, so one check
    // covers both.
    auto* a = dynamic_cast<TResourceAnimation*>(m_manager.GetResource(1, c.name, FALSE, 3));
    ASSERT_NE(a, nullptr) << plat::ToUtf8(c.name);
    ASSERT_EQ(a->Load(1, 1, 1), 1);
    EXPECT_EQ(a->GetFrames()->size(), c.frames) << plat::ToUtf8(c.name);
    // Gives back what GetResource returned, once per case, before the next name is looked up.
    m_manager.ReleaseResource(a);
  }
}

TEST_P(VideoControlCourseArt, TheControlsFindTheirDefaultArt) {
  TButtonPush push;
  // Each control gets the manager before it is created, because creation looks up the art by name.
  push.SetResourceManager(&m_manager);
  RECT rc{10, 10, 110, 40};
  push.CreateButton(L"", &rc, m_pParent, -1, -1, -1, L"DEFAULT", 0);
  EXPECT_EQ(push.GetStateImageCount(), 6);

  TButtonFlex flex;
  flex.SetResourceManager(&m_manager);
  flex.CreateButton(L"", 10, 50, 110, 80, m_pParent, -1, -1, 6, L"DEFAULT", L"DEFAULT", 0);
  // State images count from 0, so index 5 is the last of six.
  EXPECT_NE(flex.GetStateImage(5), nullptr);

  TPicture picture(0);
  picture.SetResourceManager(&m_manager);
  picture.CreateFromResource(L"ANI_NOT_IN_THE_COURSE", 10, 90, 42, 122, m_pParent, nullptr, 0, 0, 0);
  EXPECT_NE(picture.GetSurface(), nullptr);  // the error art

  TVideoControl video;
  video.SetResourceManager(&m_manager);
  RECT bar{120, 10, 300, 46};
  ASSERT_TRUE(video.Create(WS_CHILD | WS_VISIBLE, bar, m_pParent, 10000, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKFULL"));
  video.CreateButtons(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                      L"ANI_BUTTONS_VIDEOCONTROL_STOP", L"ANI_BUTTONS_VIDEOCONTROL_FORWARD",
                      L"ANI_BUTTONS_VIDEOCONTROL_REWIND");
  // The forward button comes from CreateButtons and must offer the same six states as the push
  // button above.
  EXPECT_EQ(video.GetForward()->GetStateImageCount(), 6);
}

// Each test runs twice, once with false and once with true as the display parameter.
INSTANTIATE_TEST_SUITE_P(Displays, VideoControlCourseArt, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
