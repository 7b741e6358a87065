// The media centre's screens in the running program: reached from the home's media icon, then
// an icon of the media centre, as the learner goes. The movies' and recordings' sound goes to a
// silent mixer of the test's own, whose clock the test moves (Run), so that positions in a movie
// or a recording are reached exactly.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "app/IconList.h"
#include "framework/controls/TButtonPush.h"
#include "platform/movie/MovieClock.h"
#include "platform/movie/MoviePlayer.h"
#include "platform/window/MessageApi.h"
#include "resources/TMovieWnd.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "screens/home/CanvasMediaHome.h"
#include "screens/home/HomeFixture.h"

namespace screens {

class MediaFixture : public HomeFixture {
 protected:
  static constexpr int kHomeMediaIcon = 2;

  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    plat::SetMovieClock([this] { return m_llMicroseconds.load(); });
    HomeFixture::SetUp();
    // From here on window timers (a playing movie's among them) run by the test's clock too.
    m_dwMs = plat::MessageClockNow();
    plat::SetMessageClock([this] { return m_dwMs.load(); });
  }
  void TearDown() override {
    plat::SetMessageClock({});
    HomeFixture::TearDown();
    plat::SetMovieClock({});
    plat::SetAudioBackend(nullptr);
  }
  void ClickButton(plat::CWnd& button) {
    RECT rc{};
    button.GetClientRect(&rc);
    Click(button, rc.right / 2, rc.bottom / 2);
  }
  // The media centre from the home's icon, then its icon of that command.
  TCanvas* OpenFromMediaCentre(int command) {
    ORVIconList* icons = Home()->GetIconList();
    if (!icons) return nullptr;
    ClickButton(*icons->GetItem(kHomeMediaIcon).m_pIcon);
    auto* media = dynamic_cast<CCanvasMediaHome*>(Current());
    if (!media) return nullptr;
    ORVIconList* grid = media->GetIconList();
    for (int i = 0; i < grid->GetCount(); ++i)
      if (grid->GetItem(i).m_pIcon->GetCommand() == command) {
        ClickButton(*grid->GetItem(i).m_pIcon);
        return Current();
      }
    return nullptr;
  }
  // Moves the clocks by ms, 10 ms at a time, the movie's worker done with its decoding and the
  // messages each step brings handled.
  void Run(int ms, TMovieWnd* movie) {
    for (int t = 0; t < ms; t += 10) {
      if (movie && movie->GetPlayer()) {
        ASSERT_TRUE(movie->GetPlayer()->WaitSettled(8000));
      }
      m_backend->Advance(10);
      m_llMicroseconds += 10000;
      m_dwMs += 10;
      Settle();
    }
  }
  static bool Shown(const plat::CWnd* wnd) { return wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible(); }

  // The movie clock, read by the movies' workers too.
  std::atomic<std::int64_t> m_llMicroseconds = 1000000;
  std::atomic<DWORD> m_dwMs = 0;
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
};

}  // namespace screens
