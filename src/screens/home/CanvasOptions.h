// The options screen (canvas 701): audio messages on or off, the recogniser's sensitivity (easy,
// medium, hard) and the sign-in preference (the last learner signed in at once, or always ask),
// each acting at once; and buttons for the microphone test, the credits screen and the About box.
//
// Sensitivity and audio messages live in the learner's preferences (the audio switch also in the
// settings store, where screens read it before their intro sound); the sign-in preference is a
// registry value of the machine.
#pragma once

#include <array>
#include <memory>

#include "screens/lessons/CanvasBase.h"

class CDATAUsrPreferences;
class COptionToggle;
class TButtonText;

class CCanvasOptions : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasOptions)

 public:
  enum Command : int {
    kHomeCommand = 4,
    kAudioOnCommand = 6,
    kMicrophoneTestCommand = 8,
    kEasyCommand = 10,
    kMediumCommand = 11,
    kHardCommand = 12,
    kAudioOffCommand = 13,
    kCreditsCommand = 14,
    kAboutCommand = 15,
    kLastLearnerCommand = 16,
    kAlwaysAskCommand = 17,
  };
  enum Toggle : int { kAudioOn, kAudioOff, kEasy, kMedium, kHard, kLastLearner, kAlwaysAsk, kToggleCount };
  enum Heading : int { kAudioHeading, kSensitivityHeading, kSignInHeading, kHeadingCount };
  enum Push : int { kMicrophoneButton, kCreditsButton, kAboutButton, kPushCount };
  static constexpr int kCreditsCanvas = 703;
  static constexpr int kRowHeight = 22;

  CCanvasOptions();
  ~CCanvasOptions() override;

  std::wstring GetPaletteName() override { return L"ANI_PICTURES_HOMEMENU_TRAVEL"; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONPLAN"; }
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The sensitivity shown: 1 easy, 2 medium, 3 hard; -1 before the first activation.
  int GetShownSensitivity() const { return m_iSensitivity; }
  COptionToggle* GetToggle(Toggle which) const { return m_arrToggles[static_cast<std::size_t>(which)].get(); }
  TButtonText* GetHeading(Heading which) const { return m_arrHeadings[static_cast<std::size_t>(which)].get(); }
  TButtonText* GetPushButton(Push which) const { return m_arrPushes[static_cast<std::size_t>(which)].get(); }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // A control's layout record and its rectangle in the design frame.
  struct Placed {
    TCtrlLayout* m_pLayout = nullptr;
    RECT m_rcDesign{};
  };

  void BuildOptionsControls();
  Placed AddHeading(Heading which, const wchar_t* text, std::unique_ptr<TCtrlLayout> layout, const RECT& design);
  void AddHeadingRule(const Placed& heading);
  Placed AddToggle(Toggle which, const wchar_t* text, int command, int width, const Placed& previous, int attach,
                   int dx, int dy);
  Placed AddPushButton(Push which, const wchar_t* text, int command, const Placed& previous, int attach, int dx,
                       int dy);
  void SetSensitivity(int level);
  void SetAudioMessages(int on);
  void SetLoginPreference(int lastLearner);
  void ShowLoginPreference(bool lastLearner);
  void CheckOne(Toggle chosen, Toggle first, Toggle last);
  void LaunchMicrophoneTest();
  void ShowCredits();
  void ShowAbout();

  std::array<std::unique_ptr<TButtonText>, kHeadingCount> m_arrHeadings;
  std::array<std::unique_ptr<COptionToggle>, kToggleCount> m_arrToggles;
  std::array<std::unique_ptr<TButtonText>, kPushCount> m_arrPushes;
  std::unique_ptr<CDATAUsrPreferences> m_pPreferences;
  int m_iSensitivity = -1;
};
