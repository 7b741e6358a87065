// The Basic Simulation menu in the running program, reached from the essentials home's last row:
// the situations, the age check before Begin, the choices Begin leaves for the simulation, and
// Playback, enabled only once a run of two or more turns was left.
#include "app/SectionListBoxes.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/draw/GoldenImage.h"
#include "screens/essentials/BasicSimsChoices.h"
#include "screens/essentials/BasicSimsClickArea.h"
#include "screens/essentials/CanvasBasicSims.h"
#include "screens/essentials/CanvasBasicSimsMenu.h"
#include "screens/essentials/CanvasEssentialHome.h"
#include "screens/essentials/EssentialsFixture.h"
#include "screens/home/COptionButton.h"

namespace screens {
namespace {

// Drives the menu with simulated clicks and key input in the running program, and checks what it
// shows and what it hands to the simulation. A test gets its menu from OpenMenu, acts on the
// controls, then reads the menu's getters, the boxes and requests recorded by the fixture, or the
// choices in BasicSimsShared. Those shared choices outlive a screen, so they are forgotten before
// the program starts and again after it has closed; otherwise one test's age or situation could
// reach the next.
class BasicSimsMenuTest : public EssentialsFixture {
 protected:
  void SetUp() override {
    ForgetBasicSimsChoices();
    EssentialsFixture::SetUp();
  }
  void TearDown() override {
    EssentialsFixture::TearDown();
    ForgetBasicSimsChoices();
  }
  // The menu as the learner reaches it: the essentials home, its Basic Simulation row, Go.
  CCanvasBasicSimsMenu* OpenMenu() {
    auto* home = Open<CCanvasEssentialHome>(502);
    if (!home) return nullptr;
    EssentialHomeListBox& list = *home->GetList();
    // Row 8 is scrolled to the top first, so that the rectangle asked for below lies in the
    // visible part of the list and its middle can be clicked.
    list.SetTopIndex(8);
    Settle();
    RECT rc{};
    if (list.GetItemRect(8, &rc) == -1) return nullptr;
    Click(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ClickMiddle(*home->GetGoButton());
    // Drops the requests made on the way here, so a test finds only those its own actions on the
    // menu cause.
    m_requests.clear();
    return dynamic_cast<CCanvasBasicSimsMenu*>(Current());
  }
  // Sets the whole text at once instead of key by key; the test of the two-character limit
  // therefore injects its characters itself.
  void TypeAge(CCanvasBasicSimsMenu& menu, const std::wstring& text) {
    menu.GetAgeEdit()->SetWindowText(text);
    Settle();
  }
};

TEST_F(BasicSimsMenuTest, OpensFromTheEssentialsHomeWithItsChoices) {
  CCanvasBasicSimsMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetAgeEdit()->GetWindowText(), L"25");
  EXPECT_EQ(menu->GetAgeEdit()->GetDlgCtrlID(), 174);
  plat::CComboBox& gender = *menu->GetGenderList();
  EXPECT_EQ(gender.GetCount(), 2);
  // The row is not the gender's value: row 0 goes with value 2 here, and row 1 gives value 1 in
  // BeginLeavesTheChoicesForTheSimulation.
  EXPECT_EQ(gender.GetCurSel(), 0);
  EXPECT_EQ(menu->GetSituation(), 1);
  EXPECT_EQ(menu->GetGender(), 2);
  EXPECT_TRUE(menu->GetRadio(1)->IsChecked());
  // The chosen radio takes no clicks, while the others stay clickable.
  EXPECT_FALSE(menu->GetRadio(1)->IsClickable());
  EXPECT_TRUE(menu->GetRadio(2)->IsClickable());
  EXPECT_EQ(menu->GetSituationLabel()->GetText(), L"At the restaurant: you are greeted and order a drink.");
  EXPECT_EQ(menu->GetSituationPicture(2)->GetResourceName(), L"ANI_Language_English_Bsims_BSIM2");
  EXPECT_FALSE(menu->GetPlaybackButton()->IsEnabled()) << "no run before the first";
  EXPECT_TRUE(menu->GetBeginButton()->IsEnabled());
  // Placement from the information pane P and the language label L: squares of side
  // (width(P) - L.left - 320) / 3, each 100 right of the previous one, 2 under L; the radios
  // centred under them; Begin and Playback at P's bottom right.
  RECT pane{};
  ASSERT_TRUE(menu->GetInfoPaneRect(pane));
  const RECT language = RectIn(*menu->GetLanguageLabel(), *menu);
  // For example, a pane 1000 wide with the label at 20 gives (1000 - 20 - 320) / 3 = 220, so the
  // pictures start at 20, 340 and 660. The 320 covers the two gaps of 100 and leaves 120 free at
  // the right.
  const int side = (pane.right - pane.left - language.left - 320) / 3;
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const RECT picture = RectIn(*menu->GetSituationPicture(n), *menu);
    EXPECT_EQ(picture.left, language.left + (n - 1) * (side + 100));
    EXPECT_EQ(picture.top, language.bottom + 2);
    EXPECT_EQ(picture.right - picture.left, side);
    EXPECT_EQ(picture.bottom - picture.top, side);
    const RECT radio = RectIn(*menu->GetRadio(n), *menu);
    // The 30 is the radio's width in the centring: with a side of 220 it starts 95 right of its
    // picture's left edge.
    EXPECT_EQ(radio.left, picture.left + (side - 30) / 2);
    EXPECT_EQ(radio.top, picture.bottom + 15);
  }
  const RECT begin = RectIn(*menu->GetBeginButton(), *menu);
  // Both buttons are 140 by 22, with 20 between Playback's right edge and Begin's left edge.
  EXPECT_EQ(begin, (RECT{pane.right - 150, pane.bottom - 32, pane.right - 10, pane.bottom - 10}));
  EXPECT_EQ(RectIn(*menu->GetPlaybackButton(), *menu),
            (RECT{pane.right - 310, pane.bottom - 32, pane.right - 170, pane.bottom - 10}));
}

TEST_F(BasicSimsMenuTest, ARadioChoosesTheSituationAndItsText) {
  CCanvasBasicSimsMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // The second pass clicks the radio that is already chosen, which must leave everything as it
  // was.
  for (int pass = 0; pass < 2; ++pass) {
    ClickMiddle(*menu->GetRadio(2));
    EXPECT_EQ(menu->GetSituation(), 2);
    EXPECT_TRUE(menu->GetRadio(2)->IsChecked());
    EXPECT_FALSE(menu->GetRadio(2)->IsClickable());
    EXPECT_FALSE(menu->GetRadio(1)->IsChecked());
    EXPECT_TRUE(menu->GetRadio(1)->IsClickable());
    EXPECT_EQ(menu->GetSituationLabel()->GetText(), L"At the station: you buy a ticket.");
  }
  EXPECT_TRUE(m_requests.empty());
  ClickMiddle(*menu->GetRadio(3));
  EXPECT_EQ(menu->GetSituation(), 3);
  EXPECT_FALSE(menu->GetRadio(2)->IsChecked());
}

// The age field is cut to its leading digits before Begin: a number above 0 starts the
// simulation with the choices, anything else shows the age message and stays.
TEST_F(BasicSimsMenuTest, BeginChecksTheAge) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* kept;
    int age;  // 0: refused
  };
  // "x7" keeps nothing because its digit does not lead, "0" stays in the field but is still
  // refused, and "07" keeps its zero while counting as 7.
  const Case cases[] = {{L"25", L"25", 25}, {L"3x", L"3", 3}, {L"abc", L"", 0}, {L"", L"", 0},
                        {L"x7", L"", 0},    {L"0", L"0", 0},  {L"07", L"07", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
    // A refused case leaves the menu open for the next one; OpenMenu runs only when another screen
    // is current, as on the first pass.
    CCanvasBasicSimsMenu* menu = dynamic_cast<CCanvasBasicSimsMenu*>(Current());
    if (!menu) menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    m_requests.clear();
    m_boxes.Clear();
    TypeAge(*menu, c.typed);
    ClickMiddle(*menu->GetBeginButton());
    EXPECT_EQ(menu->GetAgeEdit()->GetWindowText(), c.kept);
    if (c.age > 0) {
      EXPECT_EQ(m_boxes.Count(), 0u);
      ASSERT_FALSE(m_requests.empty());
      EXPECT_EQ(m_requests.front().first, 527u);
      EXPECT_EQ(BasicSimsShared().m_iAge, c.age);
      EXPECT_NE(dynamic_cast<CCanvasBasicSims*>(Current()), nullptr);
      Navigate(526);
    } else {
      ASSERT_EQ(m_boxes.Count(), 1u);
      EXPECT_EQ(m_boxes.Requests().front().text, L"Please enter your age as a number from 1 to 99.");
      EXPECT_TRUE(m_requests.empty());
      // Compares the pointer, so a refusal must keep the same menu object and not open a new one.
      EXPECT_EQ(Current(), menu);
    }
  }
}

TEST_F(BasicSimsMenuTest, TheAgeFieldTakesTwoCharacters) {
  CCanvasBasicSimsMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  TEdit& age = *menu->GetAgeEdit();
  age.SetFocus();
  // Selects the age already there, so the first character replaces it; 4 and 5 then fill the field
  // and 6 is dropped.
  age.SetSel(0, -1);
  for (wchar_t ch : std::wstring(L"456")) plat::InjectChar(ch);
  Settle();
  EXPECT_EQ(age.GetWindowText(), L"45");
}

TEST_F(BasicSimsMenuTest, BeginLeavesTheChoicesForTheSimulation) {
  CCanvasBasicSimsMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ClickMiddle(*menu->GetRadio(3));
  menu->GetGenderList()->SetCurSel(1);
  // SetCurSel sends no selection notice by itself, so the test sends the one a learner's choice
  // would cause, with control number 188 in the low word.
  menu->SendMessage(WM_COMMAND, MAKEWPARAM(188, plat::CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(menu->GetGenderList()->m_hWnd));
  EXPECT_EQ(menu->GetGender(), 1);
  TypeAge(*menu, L"40");
  // Set to 1 beforehand, so the 0 expected below shows that Begin itself resets it.
  BasicSimsShared().m_bPlayback = 1;
  ClickMiddle(*menu->GetBeginButton());
  const BasicSimsChoices& shared = BasicSimsShared();
  EXPECT_EQ(shared.m_iSituation, 3);
  EXPECT_EQ(shared.m_iGender, 1);
  EXPECT_EQ(shared.m_iAge, 40);
  EXPECT_EQ(shared.m_bPlayback, 0);
  ASSERT_FALSE(m_requests.empty());
  EXPECT_EQ(m_requests.front(), (Request{527, 0}));
  auto* sims = dynamic_cast<CCanvasBasicSims*>(Current());
  ASSERT_NE(sims, nullptr);
  EXPECT_EQ(sims->GetSituation(), 3);
  EXPECT_EQ(Frame()->GetCurrentChapterNumber(), L"51");
}

TEST_F(BasicSimsMenuTest, LooksAsDesignedWithSituationTwo) {
  CCanvasBasicSimsMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ClickMiddle(*menu->GetRadio(2));
  // Moves the mouse off the clicked radio, so no hover look gets into the compared picture.
  const POINT away = OnScreen(*menu, 60, 580);
  plat::InjectMouseMove(away.x, away.y);
  Settle();
  RECT client{};
  menu->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*menu, client), "basic-sims-menu-situation2"));
}

}  // namespace
}  // namespace screens
