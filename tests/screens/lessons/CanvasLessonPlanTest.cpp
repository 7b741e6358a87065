// The lesson plan (canvas 720) and its dialogs under the real frame on the sample course: the
// track rows and their lessons, the level box for stored levels, the question on leaving with
// changes (once a visit), and the Customize dialog's marks, toggles, replace question and the
// single write of the learner's file. A modal dialog is answered by a script that acts once the
// dialog is set up (a message posted to it when it is initialised).
#include <sys/inotify.h>
#include <unistd.h>

#include <deque>
#include <functional>

#include "LessonScreensFixture.h"
#include "app/LangEssentialListBox.h"
#include "app/UserPreferences.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAUsrPreferences.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/UserDataManager.h"
#include "framework/controls/ListBoxItem.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TToy.h"
#include "platform/controls/ComboBox.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "screens/lessons/CanvasLessonPlan.h"
#include "screens/lessons/plan/LessonPlanConfirmDlg.h"
#include "screens/lessons/plan/LessonPlanCustomizeDlg.h"

namespace {

constexpr UINT kDialogReady = WM_APP + 3990;

// Answers the modal dialogs as they open: each step runs, in order, once its dialog is set up.
class DialogScript {
 public:
  using Step = std::function<void(HWND)>;
  DialogScript() {
    plat::SetWindowProcHook([this](const plat::MSG& m) {
      if (m.message == WM_INITDIALOG) {
        ++m_iOpened;
        // A dialog nobody expected is cancelled, so that the test goes on to report it.
        if (m_steps.empty()) {
          ++m_iUnexpected;
          plat::PostMessageW(m.hwnd, WM_COMMAND, IDCANCEL, 0);
        } else {
          plat::PostMessageW(m.hwnd, kDialogReady, 0, 0);
        }
      } else if (m.message == kDialogReady && !m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(m.hwnd);
      }
    });
  }
  ~DialogScript() { plat::SetWindowProcHook({}); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  void Then(Step step) { m_steps.push_back(std::move(step)); }
  // A button of the dialog pressed (its command).
  void Press(int command) {
    Then([command](HWND dialog) { plat::PostMessageW(dialog, WM_TOY_CLICKED, static_cast<WPARAM>(command), 0); });
  }
  int Opened() const { return m_iOpened; }
  bool Done() const { return m_steps.empty() && m_iUnexpected == 0; }

 private:
  std::deque<Step> m_steps;
  int m_iOpened = 0;
  int m_iUnexpected = 0;
};

// The writes of one file: the times a file of that name was moved into place in its folder (the
// learner's file is written beside it and renamed over it).
class FileWrites {
 public:
  explicit FileWrites(const std::string& path) : m_strName(path.substr(path.rfind('/') + 1)) {
    m_fd = ::inotify_init1(IN_NONBLOCK);
    ::inotify_add_watch(m_fd, path.substr(0, path.rfind('/')).c_str(), IN_MOVED_TO);
  }
  ~FileWrites() { ::close(m_fd); }
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;
  int Count() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len && m_strName == event->name) ++m_iCount;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return m_iCount;
  }

 private:
  std::string m_strName;
  int m_fd = -1;
  int m_iCount = 0;
};

class CanvasLessonPlanTest : public lessontest::LessonScreensFixture {
 protected:
  CCanvasLessonPlan* Plan() { return Shown<CCanvasLessonPlan>(720); }
  static std::vector<std::wstring> Texts(const TOwnerDrawListBox& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetCount(); ++i) {
      ListBoxItem item;
      list.GetItemRecord(i, item);
      out.push_back(list.GetItemId(i) != 0 ? L"[" + item.m_strText + L"]" : item.m_strText);
    }
    return out;
  }
  static int RowOf(const TOwnerDrawListBox& list, const std::wstring& text) {
    const auto texts = Texts(list);
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == text) return static_cast<int>(i);
    return -1;
  }
  static void SelectTrack(CCanvasLessonPlan& plan, const std::wstring& name) {
    plan.GetTrackList()->SetCurSel(RowOf(*plan.GetTrackList(), name));
    plan.OnTrackSelected();
  }
  static CDATAUsrPreferences Stored() {
    CDATAUsrPreferences preferences;
    GetUserPreferences(&preferences);
    return preferences;
  }
  static void Store(const std::wstring& track, int level) {
    auto preferences = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(preferences.get());
    preferences->m_strTrackName = track;
    preferences->m_iAcceptanceLevel = level;
    SetUserPreferences(std::move(preferences));
  }
  static UserDataManager& Learner() { return GetInfoManager()->GetUserDataManager(); }
  static std::vector<DWORD> OwnTrack() {
    std::vector<DWORD> ids;
    if (const DataMap* track = Learner().GetIdMap(L"Track"))
      for (DWORD id = 0; id < 100; ++id)
        if (track->Lookup(id)) ids.push_back(id);
    return ids;
  }
};

using TextList = std::vector<std::wstring>;

// The box's entry for a stored level: up to 30 the first (30 %), 31 to 35 the second, ...,
// 91 to 95 the last (95 %), above 95 none.
TEST_F(CanvasLessonPlanTest, TheLevelBoxShowsTheEntryOfTheStoredLevel) {
  for (const auto& [level, entry] : std::vector<std::pair<int, int>>{
           {-5, 0}, {0, 0}, {30, 0}, {31, 1}, {32, 1}, {35, 1}, {36, 2}, {90, 12}, {91, 13}, {95, 13}, {96, -1}})
    EXPECT_EQ(CCanvasLessonPlan::LevelEntryFor(level), entry) << level;
  SignIn(L"Lena");
  DialogScript answers;
  for (const auto& [level, entry, shown] : std::vector<std::tuple<int, int, std::wstring>>{
           {32, 1, L"35 %"}, {95, 13, L"95 %"}, {60, 6, L"60 %"}, {96, -1, L""}}) {
    Store(L"", level);
    CCanvasLessonPlan* plan = Plan();
    ASSERT_NE(plan, nullptr);
    plat::CComboBox* box = plan->GetLevelBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetCount(), 14);
    EXPECT_EQ(box->GetLBText(0), L"30 %");
    EXPECT_EQ(box->GetCurSel(), entry) << level;
    if (entry >= 0) {
      EXPECT_EQ(box->GetLBText(entry), shown) << level;
    }
    // Saved as shown: the entry's level, or with no entry the stored one.
    plan->SaveLessonPlan();
    EXPECT_EQ(Stored().m_iAcceptanceLevel, entry >= 0 ? entry * 5 + 30 : level) << level;
    Navigate(lessontest::kPlainScreen);
  }
  EXPECT_EQ(answers.Opened(), 0);
}

// Tracks: the complete curriculum first, the course's tracks, the own track only with lessons;
// each track's lessons under the headings of their levels (a level without one left out).
TEST_F(CanvasLessonPlanTest, TrackRowsAndTheirLessons) {
  SignIn(L"Lena");
  DialogScript answers;
  CCanvasLessonPlan* plan = Plan();
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(Texts(*plan->GetTrackList()), (TextList{L"Complete curriculum", L"Travel", L"Everyday life"}));
  EXPECT_EQ(plan->GetTrackList()->GetCurSel(), 0);
  const TextList everything{L"[Beginner]",     L"Essentials", L"Pretest", L"Hello!", L"[Intermediate]",
                         L"Caf\u00e9 & croissants", L"A trip to the city", L"At the market"};
  EXPECT_EQ(Texts(*plan->GetLessonList()), everything);
  SelectTrack(*plan, L"Everyday life");
  EXPECT_EQ(Texts(*plan->GetLessonList()),
            (TextList{L"[Beginner]", L"Essentials", L"Pretest", L"Hello!", L"[Intermediate]", L"A trip to the city"}));
  SelectTrack(*plan, L"Travel");
  EXPECT_EQ(Texts(*plan->GetLessonList()), everything);
  EXPECT_EQ(plan->TrackOfRow(0)->m_iID, CCanvasLessonPlan::kCompleteTrack);

  // A stored track of another case is selected; one that names no row shows the first row. Each
  // time the track shown differs from the stored one, leaving asks (answered: keep the stored).
  Store(L"EVERYDAY LIFE", 60);
  answers.Press(CLessonPlanConfirmDlg::kOtherCommand);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 1);
  plan = Plan();
  EXPECT_EQ(plan->GetTrackList()->GetCurSel(), 2);
  Store(L"Gone", 60);
  answers.Press(CLessonPlanConfirmDlg::kOtherCommand);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 2);
  plan = Plan();
  EXPECT_EQ(plan->GetTrackList()->GetCurSel(), 0);
  EXPECT_EQ(Texts(*plan->GetLessonList()), everything);

  // An own track with lessons gets its row, and a stored own track selects it.
  Learner().MarkTrack(0, 5, 0, L"03", TRUE);
  Store(L"My lessons", 60);
  answers.Press(CLessonPlanConfirmDlg::kOtherCommand);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 3);
  plan = Plan();
  EXPECT_EQ(Texts(*plan->GetTrackList()),
            (TextList{L"Complete curriculum", L"Travel", L"Everyday life", L"My lessons"}));
  EXPECT_EQ(plan->GetTrackList()->GetCurSel(), 3);
  EXPECT_EQ(Texts(*plan->GetLessonList()), (TextList{L"[Intermediate]", L"A trip to the city"}));
  EXPECT_TRUE(answers.Done());
}

// Leaving with a changed level asks once a visit; the second button keeps the stored plan, the
// first saves it; leaving unchanged asks nothing.
TEST_F(CanvasLessonPlanTest, LeavingWithChangesAsksOnceAVisit) {
  SignIn(L"Lena");
  DialogScript answers;
  CCanvasLessonPlan* plan = Plan();
  ASSERT_NE(plan, nullptr);
  const int stored = Stored().m_iAcceptanceLevel;
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 0);

  plan = Plan();
  plan->GetLevelBox()->SetCurSel(9);  // 75 %
  answers.Press(CLessonPlanConfirmDlg::kOtherCommand);
  plan->ShowCanvas(FALSE);
  EXPECT_EQ(answers.Opened(), 1);
  EXPECT_TRUE(plan->IsConfirmed());
  plan->ShowCanvas(FALSE);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 1);
  EXPECT_EQ(Stored().m_iAcceptanceLevel, stored);

  plan = Plan();
  SelectTrack(*plan, L"Travel");
  plan->GetLevelBox()->SetCurSel(9);
  answers.Press(CLessonPlanConfirmDlg::kAcceptCommand);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 2);
  EXPECT_EQ(Stored().m_iAcceptanceLevel, 75);
  EXPECT_EQ(Stored().m_strTrackName, L"Travel");
  plan = Plan();
  EXPECT_EQ(plan->GetTrackList()->GetCurSel(), 1);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 2);
  EXPECT_TRUE(answers.Done());
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// The confirm dialog: caption and message, the two buttons centred 20 pixels apart (widths 165
// in a client 420 wide: x = (420 - 350) / 2 = 35), IDOK for the first, IDCANCEL for the second.
TEST_F(CanvasLessonPlanTest, TheConfirmDialogCentresItsButtonsAndAnswers) {
  for (const auto& [command, result] : std::vector<std::pair<int, int>>{{1, IDOK}, {2, IDCANCEL}}) {
    DialogScript answers;
    RECT client{}, first{}, second{};
    std::wstring caption;
    answers.Then([&, command = command](HWND dialog) {
      auto* confirm = dynamic_cast<CLessonPlanConfirmDlg*>(plat::CWnd::FromHandle(dialog));
      ASSERT_NE(confirm, nullptr);
      confirm->GetClientRect(&client);
      first = RectIn(*confirm->GetAcceptButton()->GetParent(), *confirm);
      second = RectIn(*confirm->GetOtherButton()->GetParent(), *confirm);
      caption = plat::GetWindowTextW(dialog);
      plat::PostMessageW(dialog, WM_TOY_CLICKED, static_cast<WPARAM>(command), 0);
    });
    CLessonPlanConfirmDlg confirm(L"Lesson plan", Frame(), 165, 165, 80);
    confirm.SetMessage(L"Save?");
    confirm.SetAcceptText(L"Yes");
    confirm.SetOtherText(L"No");
    EXPECT_EQ(confirm.DoModal(), result);
    EXPECT_EQ(caption, L"Lesson plan");
    EXPECT_EQ(client.right, 420);
    EXPECT_EQ(client.bottom, 170);
    EXPECT_EQ(first.left, 35);
    EXPECT_EQ(first.right, 200);
    EXPECT_EQ(second.left, 220);
    EXPECT_EQ(second.right, 385);
    EXPECT_EQ(first.top, 170 - 52);
    EXPECT_EQ(second.bottom, 170 - 30);
  }
}

// Customize: every lesson under its level; the beginner lesson fixed (no box, its own style), the
// lessons shown on the screen ticked; toggles; the replace question's second button keeps the
// dialog and the old track; the first records the marked lessons with one write of the file.
TEST_F(CanvasLessonPlanTest, CustomizeTicksTogglesAndRecordsTheOwnTrack) {
  SignIn(L"Lena");
  CCanvasLessonPlan* plan = Plan();
  ASSERT_NE(plan, nullptr);
  SelectTrack(*plan, L"Everyday life");
  CLessonPlanCustomizeDlg dialog(Frame());
  dialog.SetShownLessons(plan->GetLessonList());
  ASSERT_TRUE(dialog.Create(CLessonPlanCustomizeDlg::kTemplate, Frame()));
  dialog.ShowWindow(SW_SHOW);
  Settle();
  RECT client{};
  dialog.GetClientRect(&client);
  EXPECT_EQ(client.right, 440);
  EXPECT_EQ(client.bottom, 460);
  LangEssentialListBox* list = dialog.GetLessonList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Texts(*list), (TextList{L"[Beginner]", L"Essentials", L"Pretest", L"Hello!", L"[Intermediate]",
                                 L"Caf\u00e9 & croissants", L"A trip to the city", L"At the market", L"[Advanced]"}));
  auto marks = [&] {
    std::vector<int> out;
    for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetItemId(i) != 0 ? 9 : list->GetItemValue(i, 0));
    return out;
  };
  EXPECT_EQ(marks(), (std::vector<int>{9, 1, 1, -1, 9, 0, 1, 0, 9}));
  EXPECT_EQ(dialog.GetMarkedCount(), 4);
  EXPECT_EQ(list->GetItemStyle(RowOf(*list, L"Hello!")), 95);
  EXPECT_EQ(list->GetItemStyle(RowOf(*list, L"Essentials")), 0xFFFF);
  // Toggles by selection: the café on and off and on, the beginner lesson and a heading never.
  for (const auto& [row, expected] : std::vector<std::pair<const wchar_t*, int>>{
           {L"Caf\u00e9 & croissants", 5}, {L"Caf\u00e9 & croissants", 4}, {L"Hello!", 4}, {L"[Beginner]", 4},
           {L"Essentials", 3}, {L"Caf\u00e9 & croissants", 4}}) {
    list->SetCurSel(RowOf(*list, row));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CLessonPlanCustomizeDlg::kListId, 1), 0);
    EXPECT_EQ(dialog.GetMarkedCount(), expected) << plat::ToUtf8(row);
  }
  EXPECT_EQ(marks(), (std::vector<int>{9, 0, 1, -1, 9, 1, 1, 0, 9}));

  // The replace question answered with its second button: nothing changes.
  Learner().MarkTrack(0, 4, 0, L"02", TRUE);
  DialogScript answers;
  answers.Press(CLessonPlanConfirmDlg::kOtherCommand);
  dialog.Save();
  EXPECT_EQ(answers.Opened(), 1);
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_EQ(OwnTrack(), (std::vector<DWORD>{4}));
  EXPECT_EQ(marks(), (std::vector<int>{9, 0, 1, -1, 9, 1, 1, 0, 9}));

  // Replaced: Pretest (2), Hello! (3), the café (4) and the trip (5), the file written once.
  FileWrites writes(plat::ToHostPath(GetInfoManager()->GetUserFilePath()));
  answers.Press(CLessonPlanConfirmDlg::kAcceptCommand);
  dialog.Save();
  EXPECT_EQ(answers.Opened(), 2);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(OwnTrack(), (std::vector<DWORD>{2, 3, 4, 5}));
  EXPECT_FALSE(Learner().HasUnsavedChanges());
  EXPECT_EQ(writes.Count(), 1);
}

// Customize from the screen: saved, the own track's row is added once and shown; the
// preferences keep the old track until Save, so leaving asks.
TEST_F(CanvasLessonPlanTest, ASavedCustomTrackIsShownAndLeavingAsksToSaveIt) {
  SignIn(L"Lena");
  CCanvasLessonPlan* plan = Plan();
  ASSERT_NE(plan, nullptr);
  const std::wstring storedTrack = Stored().m_strTrackName;
  SelectTrack(*plan, L"Everyday life");
  DialogScript answers;
  for (int round = 0; round < 2; ++round) {
    answers.Then([](HWND dialog) {
      auto* customize = dynamic_cast<CLessonPlanCustomizeDlg*>(plat::CWnd::FromHandle(dialog));
      ASSERT_NE(customize, nullptr);
      LangEssentialListBox* list = customize->GetLessonList();
      list->SetCurSel(RowOf(*list, L"Essentials"));
      customize->ToggleSelection();
      plat::PostMessageW(dialog, WM_TOY_CLICKED, CLessonPlanCustomizeDlg::kSaveCommand, 0);
    });
    answers.Press(CLessonPlanConfirmDlg::kAcceptCommand);
    plan->OnORVButtonUp(CCanvasLessonPlan::kCustomizeCommand, 0);
    EXPECT_TRUE(answers.Done()) << round;
  }
  EXPECT_EQ(answers.Opened(), 4);
  EXPECT_EQ(Texts(*plan->GetTrackList()),
            (TextList{L"Complete curriculum", L"Travel", L"Everyday life", L"My lessons"}));
  EXPECT_EQ(plan->GetTrackList()->GetCurSel(), 3);
  // The second round started from the own track shown (Essentials off), and turned it on again.
  EXPECT_EQ(Texts(*plan->GetLessonList()),
            (TextList{L"[Beginner]", L"Essentials", L"Pretest", L"Hello!", L"[Intermediate]", L"A trip to the city"}));
  // Cancel ends with no change.
  answers.Press(CLessonPlanCustomizeDlg::kCancelCommand);
  plan->OnORVButtonUp(CCanvasLessonPlan::kCustomizeCommand, 0);
  EXPECT_EQ(answers.Opened(), 5);
  EXPECT_EQ(plan->GetTrackList()->GetCount(), 4);

  EXPECT_EQ(Stored().m_strTrackName, storedTrack);
  answers.Press(CLessonPlanConfirmDlg::kAcceptCommand);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(answers.Opened(), 6);
  EXPECT_EQ(Stored().m_strTrackName, L"My lessons");
  EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
