/*
 * Lays out three groups of radio toggles and a row of push buttons, and carries out each choice as
 * soon as it is clicked. Each control is placed against an earlier one, so BuildOptionsControls
 * must create them in chain order, handing on the Placed record of each. Clicks come in through
 * OnORVButtonUp, which calls a setter that stores or applies the value and then CheckOne to mark
 * the chosen toggle. OnCanvasSetActive runs the sensitivity and audio setters with the stored
 * values, while the sign-in pair is set when the controls are built.
 */
#include "screens/home/CanvasOptions.h"

#include "app/AboutDlg.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "framework/base/AppVariables.h"
#include "framework/base/VariableMap.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonText.h"
#include "platform/shell/ShellExecute.h"
#include "resources/SoundManager.h"
#include "screens/home/OptionToggle.h"

IMPLEMENT_DYNCREATE(CCanvasOptions, CCanvasBase)

namespace {

constexpr int kHeadingStyle = 82;
constexpr int kToggleStyle = 92;
constexpr int kToggleHighlightStyle = 93;
constexpr int kPushStyle = 82;
constexpr int kPushHighlightStyle = 83;
constexpr int kToggleStates = 6;
constexpr int kPushStates = 3;
constexpr int kToggleWidth = 150;
constexpr int kLoginToggleWidth = 300;
constexpr int kPushWidth = 190;
constexpr int kRuleGap = 10;
constexpr int kRuleEnd = 700;
// Layout kinds: a position scaled on both axes, a fixed size, a width reaching a fixed right margin.
constexpr int kScaledPosition = 3;
constexpr int kFixedSize = 0;
constexpr int kToRightMargin = 7;
// How a control is placed against the one before it.
constexpr int kRightOf = 0;
constexpr int kBelow = 1;
constexpr int kRightOfCentred = 2;
// The sensitivity levels' steps of the recogniser's rejection.
constexpr short kSensitivitySteps[] = {-10, 0, 10};

// The design rectangle of a control `width` wide placed against `previous`.
RECT PlacedAfter(const RECT& previous, int attach, int dx, int dy, int width) {
  // Below means from the previous left and bottom edges, any other kind from its right and top.
  // From {100, 100, 220, 122}, below by 0 and 10 with width 150 gives {100, 132, 250, 154}; right
  // of that by 20 gives {270, 132, 420, 154}.
  const int left = attach == kBelow ? previous.left + dx : previous.right + dx;
  const int top = attach == kBelow ? previous.bottom + dy : previous.top + dy;
  return RECT{left, top, left + width, top + CCanvasOptions::kRowHeight};
}

void PostToMainWindow(WPARAM id, LPARAM data) {
  // Posted rather than sent, so the click handler doesn't wait for the main frame to act on it.
  // Without a main frame the request is dropped.
  if (plat::CWnd* main = GetMainFrame()) main->PostMessage(WM_APP + 64, id, data);
}

}  // namespace

CCanvasOptions::CCanvasOptions() = default;

// Defined here, where the control and preference classes are complete, as the unique_ptr members
// require.
CCanvasOptions::~CCanvasOptions() = default;

void CCanvasOptions::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  BuildOptionsControls();
}

void CCanvasOptions::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // Made once and filled again on each activation, so preferences changed while another screen was
  // up are picked up.
  if (!m_pPreferences) m_pPreferences = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(m_pPreferences.get());
  SetSensitivity(m_pPreferences->m_iSensitivity);
  // Writes the stored value back to itself in order to bring the application's flag and the radio
  // pair in line with it.
  SetAudioMessages(GetOptionValue(1));
}

// Layout ---------------------------------------------------------------------------------------

void CCanvasOptions::BuildOptionsControls() {
  // The one rectangle given in absolute design coordinates; the position of every other control
  // follows from it through the chain.
  const RECT audio{100, 100, 220, 100 + kRowHeight};
  RECT placed = audio;
  Placed heading = AddHeading(kAudioHeading, L"Customization_Audio_Messages",
                              CreateItem(kScaledPosition, kFixedSize, placed), audio);
  const Placed on = AddToggle(kAudioOn, L"Customization_Button_On", kAudioOnCommand, kToggleWidth, heading, kBelow, 0, 10);
  AddToggle(kAudioOff, L"Customization_Button_Off", kAudioOffCommand, kToggleWidth, on, kRightOf, 20, 0);

  // Hung under the On toggle, not under Off to its right, so the new heading returns to the left
  // column. On ends at 154, which puts this heading at {100, 184, 300, 206}.
  const RECT sensitivity = PlacedAfter(on.m_rcDesign, kBelow, 0, 30, 200);
  placed = sensitivity;
  heading = AddHeading(kSensitivityHeading, L"Customization_SR_Sensitivity",
                       CreateLinkedItem(kFixedSize, kBelow, on.m_pLayout, 0, 30, placed), sensitivity);
  const Placed easy =
      AddToggle(kEasy, L"Customization_Button_SR_Easy", kEasyCommand, kToggleWidth, heading, kBelow, 0, 10);
  const Placed medium =
      AddToggle(kMedium, L"Customization_Button_SR_Medium", kMediumCommand, kToggleWidth, easy, kRightOf, 20, 0);
  AddToggle(kHard, L"Customization_Button_SR_Hard", kHardCommand, kToggleWidth, medium, kRightOf, 20, 0);

  const RECT signIn = PlacedAfter(easy.m_rcDesign, kBelow, 0, 20, 90);
  placed = signIn;
  heading = AddHeading(kSignInHeading, L"LOGIN_PREF", CreateLinkedItem(kFixedSize, kBelow, easy.m_pLayout, 0, 20, placed),
                       signIn);
  const Placed last = AddToggle(kLastLearner, L"LOGIN_USING_LAST_USER", kLastLearnerCommand, kLoginToggleWidth, heading,
                                kBelow, 0, 10);
  AddToggle(kAlwaysAsk, L"LOGIN_REQUIRED", kAlwaysAskCommand, kLoginToggleWidth, last, kRightOf, 10, 0);
  // Only marks the toggle for the stored setting; SetLoginPreference would also write it.
  ShowLoginPreference(UseLastUserSetting());

  Placed button =
      AddPushButton(kMicrophoneButton, L"Customization_Test_Microphone", kMicrophoneTestCommand, last, kBelow, 0, 50);
  // `button` moves on only when the credits button exists, so About closes up to whichever button
  // is last. The microphone button spans 100 to 290 and credits 300 to 490; About then starts at
  // 500, or at 300 without credits.
  if (GetAppString(L"SHOWCREDITS") == L"TRUE")
    button = AddPushButton(kCreditsButton, L"Customization_Button_Credits", kCreditsCommand, button, kRightOf, 10, 0);
  if (GetAppString(L"SHOWABOUT") == L"TRUE")
    AddPushButton(kAboutButton, L"Customization_Button_About", kAboutCommand, button, kRightOf, 10, 0);
}

CCanvasOptions::Placed CCanvasOptions::AddHeading(Heading which, const wchar_t* text,
                                                  std::unique_ptr<TCtrlLayout> layout, const RECT& design) {
  const RECT rc = layout->GetCurrentRect();
  auto& label = m_arrHeadings[static_cast<std::size_t>(which)];
  label = std::make_unique<TButtonText>(plat::DT_VCENTER);
  label->CreateLabel(kHeadingStyle, GetAppString(text), rc.left, rc.top, rc.right, rc.bottom, this);
  // The raw pointer is taken before the layout is moved into AddChild. Controls linked to this one
  // later use it, so the layout has to stay alive as long as they are being built.
  const Placed placed{layout.get(), design};
  AddChild(label.get(), std::move(layout));
  label->ShowWindow(SW_SHOW);
  AddHeadingRule(placed);
  return placed;
}

void CCanvasOptions::AddHeadingRule(const Placed& heading) {
  const RECT& design = heading.m_rcDesign;
  // A line one unit high at the row's middle: a row from 100 to 122 gives 100 + 21 / 2 = 110, so
  // the rule covers 110 to 111. With the heading's right edge at 220 it runs from 230 to 700.
  const int middle = design.top + (design.bottom - design.top - 1) / 2;
  const RECT rule{design.right + kRuleGap, middle, kRuleEnd, middle + 1};
  RECT placed = rule;
  AddPaneBorder(PaneBorder{rule, GetPaneBorderThin(), GetPaneBorderColor()},
                CreateLinkedItem(kToRightMargin, kRightOfCentred, heading.m_pLayout, kRuleGap, 0, placed));
}

CCanvasOptions::Placed CCanvasOptions::AddToggle(Toggle which, const wchar_t* text, int command, int width,
                                                 const Placed& previous, int attach, int dx, int dy) {
  // `design` stays untouched for the next control in the chain, while `rc` goes through the layout
  // call and then gives the window its rectangle.
  const RECT design = PlacedAfter(previous.m_rcDesign, attach, dx, dy, width);
  RECT rc = design;
  auto layout = CreateLinkedItem(kFixedSize, attach, previous.m_pLayout, dx, dy, rc);
  auto& toggle = m_arrToggles[static_cast<std::size_t>(which)];
  toggle = std::make_unique<COptionToggle>(plat::DT_VCENTER);
  toggle->SetTextPosition(3);
  toggle->CreateButton(kToggleStyle, GetAppString(text), rc.left, rc.top, rc.right, rc.bottom, this, kToggleStates,
                       kToggleHighlightStyle, 1, L"ANI_BUTTONS_RADIO");
  toggle->SetCommand(command);
  toggle->SetNotifyMode(0);
  const Placed placed{layout.get(), design};
  AddChild(toggle.get(), std::move(layout));
  toggle->ShowWindow(SW_SHOW);
  return placed;
}

CCanvasOptions::Placed CCanvasOptions::AddPushButton(Push which, const wchar_t* text, int command,
                                                     const Placed& previous, int attach, int dx, int dy) {
  // Same steps as AddToggle, but with the fixed button width, three picture states instead of six
  // and no radio picture.
  const RECT design = PlacedAfter(previous.m_rcDesign, attach, dx, dy, kPushWidth);
  RECT rc = design;
  auto layout = CreateLinkedItem(kFixedSize, attach, previous.m_pLayout, dx, dy, rc);
  auto& button = m_arrPushes[static_cast<std::size_t>(which)];
  button = std::make_unique<TButtonText>(plat::DT_VCENTER);
  button->SetTextPosition(3);
  button->CreateButton(kPushStyle, GetAppString(text), rc.left, rc.top, rc.right, rc.bottom, this, kPushStates,
                       kPushHighlightStyle, 1, L"DEFAULT");
  button->SetCommand(command);
  button->SetNotifyMode(0);
  const Placed placed{layout.get(), design};
  AddChild(button.get(), std::move(layout));
  button->ShowWindow(SW_SHOW);
  return placed;
}

// Commands -------------------------------------------------------------------------------------

LRESULT CCanvasOptions::OnORVButtonUp(WPARAM id, LPARAM data) {
  // Handled commands return 0; any other goes to the base class. Home is renumbered from 4 to the
  // main frame's 500, whereas help is passed on under its own number.
  switch (static_cast<int>(id)) {
    case kHomeCommand: PostToMainWindow(500, data); break;
    case kAudioOnCommand: SetAudioMessages(1); break;
    case kMicrophoneTestCommand: LaunchMicrophoneTest(); break;
    case kEasyCommand: SetSensitivity(1); break;
    case kMediumCommand: SetSensitivity(2); break;
    case kHardCommand: SetSensitivity(3); break;
    case kAudioOffCommand: SetAudioMessages(0); break;
    case kCreditsCommand: ShowCredits(); break;
    case kAboutCommand: ShowAbout(); break;
    case kLastLearnerCommand: SetLoginPreference(1); break;
    case kAlwaysAskCommand: SetLoginPreference(0); break;
    case kHelpCommand: PostToMainWindow(kHelpCommand, data); break;
    default: return CCanvasBase::OnORVButtonUp(id, data);
  }
  return 0;
}

bool CCanvasOptions::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The base class handles the message first, so the full repaint asked for after a size change
  // comes on top of its work. Its result is returned unchanged.
  const bool handled = CCanvasBase::OnMessage(msg, wParam, lParam, result);
  if (msg == WM_SIZE) Invalidate(TRUE);
  return handled;
}

void CCanvasOptions::SetSensitivity(int level) {
  // m_iSensitivity starts at -1, so a stored level of 1 to 3 is always applied on the first
  // activation. After that, choosing the current level again does nothing.
  if (level == m_iSensitivity) return;
  // Any level out of range becomes easy, which also keeps the index into the steps within its
  // three entries.
  if (level < 1 || level > 3) level = 1;
  m_iSensitivity = level;
  // Level 1 applies -10, level 2 applies 0 and level 3 applies 10.
  ApplyUserOption(kSensitivitySteps[level - 1]);
  // Relies on kEasy, kMedium and kHard being consecutive in Toggle: level 3 gives kEasy + 2, which
  // is kHard.
  CheckOne(static_cast<Toggle>(kEasy + level - 1), kEasy, kHard);
}

void CCanvasOptions::SetAudioMessages(int on) {
  SetOptionValue(1, on);
  // The flag is reduced to 0 or 1 here, while the option store receives the value as passed.
  if (AppVariables* variables = GetAppVariables()) variables->m_bAudioMessages = on != 0 ? 1 : 0;
  CheckOne(on != 0 ? kAudioOn : kAudioOff, kAudioOn, kAudioOff);
}

void CCanvasOptions::SetLoginPreference(int lastLearner) {
  // Stored as 1 for the last learner and 0 for always asking, the two values that OnORVButtonUp
  // passes.
  SetUseLastUser(static_cast<DWORD>(lastLearner));
  ShowLoginPreference(lastLearner == 1);
}

void CCanvasOptions::ShowLoginPreference(bool lastLearner) {
  CheckOne(lastLearner ? kLastLearner : kAlwaysAsk, kLastLearner, kAlwaysAsk);
}

void CCanvasOptions::CheckOne(Toggle chosen, Toggle first, Toggle last) {
  // Visits the whole group, so checking one toggle unchecks its neighbours. The group must be a
  // contiguous run of Toggle values; slots not built yet are skipped.
  for (int i = first; i <= last; ++i)
    if (COptionToggle* toggle = m_arrToggles[static_cast<std::size_t>(i)].get()) toggle->SetChecked(i == chosen);
}

void CCanvasOptions::LaunchMicrophoneTest() {
  // The test program needs the sound device for itself; the next sound of ours takes it back.
  if (SoundManager* sounds = GetSoundManager()) sounds->ShutDown();
  // The program's file name comes from a course variable and is looked for in the application's
  // own folder.
  const std::wstring program = GetAppPath() + L"\\" + GetAppString(L"TALLO_EXE");
  plat::ShellExecute(m_hWnd, L"open", program, L"", L"", SW_SHOWDEFAULT);
}

// The canvas number itself serves as the command id posted to the main frame.
void CCanvasOptions::ShowCredits() { PostToMainWindow(kCreditsCanvas, 0); }

void CCanvasOptions::ShowAbout() {
  // A local object is enough, because DoModal returns only once the dialog has closed.
  CAboutDlg about(this);
  about.DoModal();
}
