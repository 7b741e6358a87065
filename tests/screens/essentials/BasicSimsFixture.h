// The Basic Simulation's tests: the course program on the sample course, the simulation reached
// as the learner reaches it (the essentials home's last row, Go, then Begin on the menu) and
// waits bounded in real time for what the run's movie, sounds and recognitions bring.
#pragma once

#include <chrono>
#include <functional>

#include "app/SectionListBoxes.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "platform/window/MessageApi.h"
#include "screens/essentials/BasicSimsChoices.h"
#include "screens/essentials/CanvasBasicSims.h"
#include "screens/essentials/CanvasBasicSimsMenu.h"
#include "screens/essentials/CanvasEssentialHome.h"
#include "screens/essentials/EssentialsFixture.h"
#include "screens/home/COptionButton.h"
#include "sims/SimRecordFields.h"

namespace screens {

class BasicSimsFixture : public EssentialsFixture {
 protected:
  void SetUp() override {
    ForgetBasicSimsChoices();
    EssentialsFixture::SetUp();
  }
  void TearDown() override {
    EssentialsFixture::TearDown();
    ForgetBasicSimsChoices();
  }
  // Pumps messages until done answers true; false after the limit.
  static bool Until(const std::function<bool()>& done, int limitMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      plat::RunUntilIdle();
      if (!done()) plat::WaitMessageTimeout(5);
    }
    return true;
  }
  // The menu from the essentials home's Basic Simulation row and Go.
  CCanvasBasicSimsMenu* OpenMenu() {
    auto* home = Open<CCanvasEssentialHome>(502);
    if (!home) return nullptr;
    EssentialHomeListBox& list = *home->GetList();
    list.SetTopIndex(8);
    Settle();
    RECT rc{};
    if (list.GetItemRect(8, &rc) == -1) return nullptr;
    Click(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ClickMiddle(*home->GetGoButton());
    m_requests.clear();
    return dynamic_cast<CCanvasBasicSimsMenu*>(Current());
  }
  // The simulation begun from the menu (audio messages as the test set them).
  CCanvasBasicSims* Begin(int situation = 1) {
    CCanvasBasicSimsMenu* menu = dynamic_cast<CCanvasBasicSimsMenu*>(Current());
    if (!menu) menu = OpenMenu();
    if (!menu) return nullptr;
    if (situation != 1) ClickMiddle(*menu->GetRadio(situation));
    ClickMiddle(*menu->GetBeginButton());
    return dynamic_cast<CCanvasBasicSims*>(Current());
  }
  static void SetAudioMessages(int on) { GetApp()->GetAppVariables()->m_bAudioMessages = on; }
  // The run waits for the learner's answer.
  static bool UntilListening(CCanvasBasicSims& sims, int limitMs = 15000) {
    return Until([&] { return sims.GetManager().GetLastEvent() == 600; }, limitMs);
  }
  // The run's current state, -1 none.
  static int StateNow(CCanvasBasicSims& sims) {
    const CDATACSimSTATE* state = sims.GetManager().GetCurrentData().State();
    return state ? simrec::StateId(*state) : -1;
  }
};

}  // namespace screens
