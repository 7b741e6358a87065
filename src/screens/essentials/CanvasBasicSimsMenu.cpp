/*
 * Builds a canvas of native child controls and turns clicks on them into choices that the next
 * screen reads. ConstructObjects creates the controls and Place lays out the pictures, radios,
 * situation label and push buttons, again on each change of the window position. Clicks arrive as
 * WM_BUTTON_CLICKED in OnMessage and go to OnORVButtonUp, while the gender list reports through
 * OnCommand. The choices stay in members until Begin checks the age and copies them to the object
 * behind BasicSimsShared. Leaving the screen is a WM_NAVIGATE posted to the parent, so the shared
 * values must be written before the post.
 */
#include "screens/essentials/CanvasBasicSimsMenu.h"

#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButton.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/GdiTypes.h"
#include "screens/essentials/BasicSimsChoices.h"
#include "screens/essentials/BasicSimsClickArea.h"
#include "screens/essentials/EssentialsLayout.h"
#include "screens/home/COptionButton.h"
#include "sims/SimsLog.h"

IMPLEMENT_DYNCREATE(CCanvasBasicSimsMenu, CCanvasBase)

namespace {

constexpr int kRowHeight = 22;
constexpr int kFirstRowTop = 102;
// 102 + 22 + 20 = 144, which leaves a gap of 20 under the gender and age row.
constexpr int kLanguageRowTop = kFirstRowTop + kRowHeight + 20;
constexpr int kLabelStyle = 52;
constexpr int kRadioStates = 6;
constexpr int kPushStyles[] = {89, 90, 6};
constexpr int kPushSlices = 2;
constexpr int kRadioWidth = 30;
// The first layout puts the radios 25 under their pictures; each later layout from
// OnWindowPosChanged uses kRadioGap, 15.
constexpr int kRadioGapAtStart = 25;
constexpr int kRadioGap = 15;
constexpr const wchar_t* kChapter = L"51";
// The value of CBS_DISABLENOSCROLL: the scroll bar of the dropped list is shown disabled instead
// of hidden when the entries fit.
constexpr DWORD kDisableNoScroll = 0x0800;
constexpr int kDroppedHeight = 60;

std::wstring SituationText(int situation) {
  return GetAppString(L"Basic_Simulation_Situation" + std::to_wstring(situation));
}

// The leading digits of a text.
std::wstring LeadingDigits(const std::wstring& text) {
  // Stops at the first character outside 0 to 9: "25 y" gives "25", "7a" gives "7", and "a7" or an
  // empty text gives an empty string. Begin relies on that empty result to tell that there is no
  // number.
  std::size_t n = 0;
  while (n < text.size() && text[n] >= L'0' && text[n] <= L'9') ++n;
  return text.substr(0, n);
}

}  // namespace

CCanvasBasicSimsMenu::CCanvasBasicSimsMenu() = default;

CCanvasBasicSimsMenu::~CCanvasBasicSimsMenu() {
  // The two native controls lose their windows here, before the smart pointers free their objects.
  // The handle test skips a control whose window was not created or is already gone.
  if (m_pGenderList && m_pGenderList->m_hWnd) m_pGenderList->DestroyWindow();
  if (m_pAgeEdit && m_pAgeEdit->m_hWnd) m_pAgeEdit->DestroyWindow();
}

std::wstring CCanvasBasicSimsMenu::GetInstructionText() { return GetAppString(L"SIMULATION_MENU_INSTRUCTION"); }

COptionButton* CCanvasBasicSimsMenu::GetRadio(int situation) const {
  // Situations count from 1 and the array from 0, so situation 3 is element 2. Anything outside 1
  // to 3 gives null.
  return situation >= 1 && situation <= 3 ? m_arrRadios[static_cast<std::size_t>(situation - 1)].get() : nullptr;
}

CBasicSimsClickArea* CCanvasBasicSimsMenu::GetSituationPicture(int situation) const {
  return situation >= 1 && situation <= 3 ? m_arrPictures[static_cast<std::size_t>(situation - 1)].get() : nullptr;
}

void CCanvasBasicSimsMenu::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // The order matters: this call sets m_rcLanguage, from which Place measures, and Place moves the
  // pictures, radios and buttons that the next two calls create.
  CreateGenderAndAge();
  CreateSituations();
  CreateButtons();
  Place(kRadioGapAtStart);
}

void CCanvasBasicSimsMenu::CreateGenderAndAge() {
  RECT rc{120, kFirstRowTop, 180, kFirstRowTop + kRowHeight};
  // CreateItem makes a layout item for the rectangle, and AddChild takes it over by move. That is
  // why the same variable is filled anew before each control.
  auto layout = CreateItem(0, 0, rc);
  m_pGenderLabel = std::make_unique<TButtonText>(plat::DT_VCENTER);
  m_pGenderLabel->CreateLabel(kLabelStyle, GetAppString(L"Basic_Simulation_Gender"), rc.left, rc.top, rc.right,
                              rc.bottom, this);
  AddChild(m_pGenderLabel.get(), std::move(layout));

  // The gender list 5 after the label, the age label 55 after the list, the age field 5 after.
  rc = RECT{185, kFirstRowTop, 265, kFirstRowTop + kRowHeight};
  layout = CreateItem(0, 0, rc);
  m_pGenderList = std::make_unique<plat::CComboBox>();
  m_pGenderList->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::CBS_DROPDOWNLIST | kDisableNoScroll, rc, this,
                        kGenderId);
  // The height given after creation is the dropped list's.
  m_pGenderList->MoveWindow(rc.left, rc.top, rc.right - rc.left, kDroppedHeight, FALSE);
  // OnCommand maps by position, index 0 to gender 2 and the other index to 1, so these two entries
  // must keep their order.
  m_pGenderList->AddString(GetAppString(L"Basic_Simulation_Male").c_str());
  m_pGenderList->AddString(GetAppString(L"Basic_Simulation_Female").c_str());
  // Selecting from code sends no CBN_SELCHANGE, so OnCommand does not run here. The initial
  // m_iGender of 2 has to agree with this first entry by itself.
  m_pGenderList->SetCurSel(0);
  AddChild(m_pGenderList.get(), std::move(layout));

  rc = RECT{320, kFirstRowTop, 360, kFirstRowTop + kRowHeight};
  layout = CreateItem(0, 0, rc);
  m_pAgeLabel = std::make_unique<TButtonText>(plat::DT_VCENTER);
  m_pAgeLabel->CreateLabel(kLabelStyle, GetAppString(L"Basic_Simulation_Age"), rc.left, rc.top, rc.right, rc.bottom,
                           this);
  AddChild(m_pAgeLabel.get(), std::move(layout));

  rc = RECT{365, kFirstRowTop, 425, kFirstRowTop + kRowHeight};
  layout = CreateItem(0, 0, rc);
  m_pAgeEdit = std::make_unique<TEdit>();
  m_pAgeEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc, this, kAgeId);
  // Two characters cap the age at 99 and keep the number that Begin converts small.
  m_pAgeEdit->LimitText(2);
  m_pAgeEdit->SetText(L"25");
  AddChild(m_pAgeEdit.get(), std::move(layout));

  rc = RECT{120, kLanguageRowTop, 320, kLanguageRowTop + kRowHeight};
  layout = CreateItem(0, 0, rc);
  // Kept because Place hangs the pictures from the left and bottom edges of this rectangle.
  m_rcLanguage = rc;
  m_pLanguageLabel = std::make_unique<TButtonText>(plat::DT_VCENTER);
  m_pLanguageLabel->CreateLabel(kLabelStyle, GetAppString(L"Basic_Simulation_Msg"), rc.left, rc.top, rc.right,
                                rc.bottom, this);
  AddChild(m_pLanguageLabel.get(), std::move(layout));
}

void CCanvasBasicSimsMenu::CreateSituations() {
  const std::wstring base = L"ANI_Language_" + GetAppString(L"Language") + L"_Bsims";
  for (int n = 1; n <= 3; ++n) {
    // The slot is filled even if the picture resource fails to load, which is only traced. Place
    // and OnCanvasSetActive count on this, since they use the pictures without a null test.
    auto& picture = m_arrPictures[static_cast<std::size_t>(n - 1)];
    picture = std::make_unique<CBasicSimsClickArea>();
    const std::wstring name = base + L"_BSIM" + std::to_wstring(n);
    if (!picture->CreateFromResource(name, 0, 0, 1, 1, this, this, 0, 0, 0))
      Trace(L"CCanvasBasicSimsMenu: no picture %s\n", name.c_str());
    auto& radio = m_arrRadios[static_cast<std::size_t>(n - 1)];
    radio = std::make_unique<COptionButton>();
    radio->CreateButton(kLabelStyle, L" ", 0, 0, kRadioWidth, kRowHeight, this, kRadioStates, kLabelStyle, 1,
                        L"ANI_BUTTONS_RADIO");
    // The commands run 185, 186, 187 for n = 1, 2, 3; OnORVButtonUp turns them back into the
    // situation number.
    radio->SetCommand(kFirstRadio - 1 + n);
    radio->SetNotifyMode(0);
    // Situation 1 starts checked, in step with the initial m_iSituation. The checked radio is not
    // clickable, so a click cannot clear the choice.
    radio->SetChecked(n == 1);
    radio->SetClickable(n != 1);
  }
  m_pSituationLabel = std::make_unique<TButtonText>(plat::DT_VCENTER);
  m_pSituationLabel->CreateLabel(kLabelStyle, SituationText(1), 0, 0, 500, kRowHeight, this);
}

void CCanvasBasicSimsMenu::CreateButtons() {
  // Only the size counts here, 140 by 22; Place moves both buttons to the lower right corner.
  RECT rc{0, 0, 140, 22};
  m_pBegin = std::make_unique<TButtonPush>();
  m_pBegin->SetNotifyMode(0);
  m_pBegin->CreateButtonInParent(GetAppString(L"Basic_Simulation_Begin"), this, &rc, kPushStyles[0], kPushStyles[1],
                                 kPushStyles[2], L"ANI_BUTTONS_PUSH", kPushSlices);
  m_pBegin->SetCommand(kBegin);
  m_pPlayback = std::make_unique<TButtonPush>();
  m_pPlayback->SetNotifyMode(0);
  m_pPlayback->CreateButtonInParent(GetAppString(L"Basic_Simulation_Playback"), this, &rc, kPushStyles[0],
                                    kPushStyles[1], kPushStyles[2], L"ANI_BUTTONS_PUSH", kPushSlices);
  m_pPlayback->SetCommand(kPlayback);
}

void CCanvasBasicSimsMenu::Place(int radioGap) {
  RECT pane{};
  // Position changes can come before the controls exist. Begin is created after the labels,
  // pictures and radios, so its pointer stands for them all.
  if (!GetInfoPaneRect(pane) || !m_pBegin) return;
  const RECT& l = m_rcLanguage;
  // The pictures are squares that share the width left after the left margin and 320 for gaps.
  // With a pane 790 wide and l.left 120 the side is (790 - 120 - 320) / 3 = 116, and the pictures
  // start at 120, 336 and 552. The lower bound of 1 keeps the size positive in a narrow pane.
  const int side = std::max(1, static_cast<int>((pane.right - pane.left - l.left - 320) / 3));
  int left = l.left;
  const int top = l.bottom + 2;
  RECT radio1{};
  for (int n = 0; n < 3; ++n) {
    m_arrPictures[static_cast<std::size_t>(n)]->MoveWindow(left, top, side, side, TRUE);
    const int radioLeft = left + (side - kRadioWidth) / 2;
    const int radioTop = top + side + radioGap;
    m_arrRadios[static_cast<std::size_t>(n)]->MoveWindow(radioLeft, radioTop, kRadioWidth, kRowHeight, TRUE);
    // The situation label is aligned with the first radio, so that radio's rectangle is kept for
    // use after the loop.
    if (n == 0) radio1 = RECT{radioLeft, radioTop, radioLeft + kRadioWidth, radioTop + kRowHeight};
    left += side + 100;
  }
  m_pSituationLabel->MoveWindow(radio1.left, radio1.bottom + 20, 500, kRowHeight, TRUE);
  const RECT begin{pane.right - 150, pane.bottom - 32, pane.right - 10, pane.bottom - 10};
  m_pBegin->MoveWindow(begin.left, begin.top, begin.right - begin.left, begin.bottom - begin.top, TRUE);
  m_pPlayback->MoveWindow(begin.left - 160, begin.top, 140, begin.bottom - begin.top, TRUE);
}

void CCanvasBasicSimsMenu::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  Place(kRadioGap);
}

void CCanvasBasicSimsMenu::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  plat::CWnd* controls[] = {m_pGenderLabel.get(), m_pGenderList.get(), m_pAgeLabel.get(), m_pAgeEdit.get(),
                            m_pLanguageLabel.get(), m_pSituationLabel.get(), m_pBegin.get(), m_pPlayback.get()};
  for (plat::CWnd* wnd : controls)
    if (wnd) wnd->ShowWindow(SW_SHOW);
  for (int n = 0; n < 3; ++n) {
    m_arrPictures[static_cast<std::size_t>(n)]->ShowWindow(SW_SHOW);
    m_arrRadios[static_cast<std::size_t>(n)]->ShowWindow(SW_SHOW);
  }
  // Read anew at each activation, so a recording that became available since the last visit
  // enables the button.
  if (m_pPlayback) m_pPlayback->Enable(BasicSimsShared().m_bRecordingAvailable ? TRUE : FALSE);
  // The texts are filled in by ShowTexts when this posted message is handled, after the current
  // activation call has returned.
  PostMessage(WM_SHOW_ESSENTIALS_TEXTS);
}

void CCanvasBasicSimsMenu::ShowTexts() {
  m_pGenderLabel->SetText(GetAppString(L"Basic_Simulation_Gender"));
  m_pAgeLabel->SetText(GetAppString(L"Basic_Simulation_Age"));
  m_pLanguageLabel->SetText(GetAppString(L"Basic_Simulation_Msg"));
  m_pSituationLabel->SetText(SituationText(m_iSituation));
}

bool CCanvasBasicSimsMenu::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_SHOW_ESSENTIALS_TEXTS) {
    ShowTexts();
    *result = 0;
    return true;
  }
  if (msg == WM_BUTTON_CLICKED) {
    *result = OnORVButtonUp(wParam, lParam);
    return true;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

BOOL CCanvasBasicSimsMenu::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kGenderId && HIWORD(wParam) == plat::CBN_SELCHANGE) {
    // Index 0, the male entry, gives 2; the other entry gives 1.
    m_iGender = m_pGenderList->GetCurSel() == 0 ? 2 : 1;
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

void CCanvasBasicSimsMenu::ChooseSituation(int situation) {
  m_pSituationLabel->SetText(SituationText(situation));
  for (int n = 1; n <= 3; ++n) {
    COptionButton* radio = GetRadio(n);
    // No null test is needed, as n stays within the 1 to 3 that GetRadio accepts.
    radio->SetChecked(n == situation);
    radio->SetClickable(n != situation);
  }
  m_iSituation = situation;
}

void CCanvasBasicSimsMenu::Begin() {
  CMainFrame* frame = dynamic_cast<CMainFrame*>(GetParent());
  // The chapter is opened before the age is looked at. If the parent is not the main frame or the
  // chapter does not open, the user is sent to the home screen and no shared choice changes.
  if (!frame || !frame->OpenChapter(kChapter, TRUE)) {
    if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_NAVIGATE, kHomeScreen, 0);
    return;
  }
  SimsPositionTrace(1);
  const std::wstring digits = LeadingDigits(m_pAgeEdit->GetWindowText());
  // std::stoi throws on an empty string, so a missing number becomes 0 and takes the error branch
  // below, just as a typed 0 does.
  m_iAge = digits.empty() ? 0 : std::stoi(digits);
  // Shows the user the number that was really read: "7a" turns into "7".
  m_pAgeEdit->SetText(digits);
  SimsPositionTrace(2);
  if (m_iAge > 0) {
    BasicSimsChoices& shared = BasicSimsShared();
    shared.m_bPlayback = 0;
    shared.m_iSituation = m_iSituation;
    shared.m_iAge = m_iAge;
    shared.m_iGender = m_iGender;
    frame->PostMessage(WM_NAVIGATE, kSimulationScreen, 0);
  } else {
    plat::MessageBox(m_hWnd, GetAppString(L"Basic_Simulation_Error_Age"), nullptr, MB_OK);
    // Selects the whole text, so that typing replaces the rejected age.
    m_pAgeEdit->SetSel(0, -1);
  }
}

void CCanvasBasicSimsMenu::Playback(LPARAM data) {
  CMainFrame* frame = dynamic_cast<CMainFrame*>(GetParent());
  UINT target = kHomeScreen;
  if (frame && frame->OpenChapter(kChapter, TRUE)) {
    // Only the playback flag changes; the situation, age and gender that are already shared stay
    // as they were.
    BasicSimsShared().m_bPlayback = 1;
    target = kSimulationScreen;
  }
  if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_NAVIGATE, target, data);
}

LRESULT CCanvasBasicSimsMenu::OnORVButtonUp(WPARAM id, LPARAM data) {
  Trace(L"OnORVButtonUp ID %d\n", static_cast<int>(id));
  switch (id) {
    case kBegin: Begin(); return 0;
    case kPlayback: Playback(data); return 0;
    case kFirstRadio:
    case kFirstRadio + 1:
    // Command 186 gives 186 - 185 + 1 = 2.
    case kFirstRadio + 2: ChooseSituation(static_cast<int>(id) - kFirstRadio + 1); return 0;
    default: return ForwardCanvasCommand(id, data);
  }
}
