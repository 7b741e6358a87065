// The exercise screen's menu: the list, its column of controls, the sub-menu and the grammar
// modes' category entries under the lesson's activity menu.
#include "app/ActivityMenuEntry.h"
#include "app/ActivityMenuPanel.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/controls/TButtonText.h"
#include "screens/lessons/exercise/CanvasExercise.h"

namespace {

constexpr int kRowHeight = 22;
constexpr int kRowLeft = 5;
constexpr int kHeadingStyles[] = {61, 60};
constexpr int kRadioStyles[] = {59, 60};
constexpr int kRadioStates = 6;
constexpr WORD kSubMenuStyles[] = {72, 73, 74, 86};
constexpr int kSubMenuRowHeight = 18;
constexpr int kSubMenuIndent = 25;
constexpr int kSubMenuId = 99;
constexpr int kPanelHeaderHeight = 36;
constexpr int kPanelHeaderStyle = 87;
// BuildGrammarMenu gives this type to rows that open a grammar page, while exercises have a type
// above zero.
constexpr int kTopicType = 0;

}  // namespace

// Replacing the list destroys the old rows together with the label controls they hold, and row
// positions start again from 0. Command numbers worked out from the old list no longer apply.
void CCanvasExercise::BuildExerciseList() { m_menu = exmenu::BuildExerciseMenuFromChapter(m_iOptionWord); }

// Leaves an empty panel for the callers to fill. When GetSubMenuRect refuses, the old panel is
// already gone and m_pSubMenu stays null, which is why its users test it first.
void CCanvasExercise::BuildSubMenuPanel() {
  if (m_pSubMenu) {
    RemoveChild(m_pSubMenu.get());
    m_pSubMenu.reset();
  }
  RECT rc;
  if (!GetSubMenuRect(rc)) return;
  auto menu = std::make_unique<ORVActivityMenuPanel>();
  menu->m_iRowHeight = kSubMenuRowHeight;
  menu->m_iIndent = kSubMenuIndent;
  menu->Create(0, WS_CHILD | WS_VISIBLE, rc, this, kSubMenuId);
  menu->SetBackColor(GetAppColor(L"ACTIVITY_MENU_BACKGROUND"));
  menu->SetSpacing(kSubMenuStyles[0], kSubMenuStyles[1], kSubMenuStyles[2], kSubMenuStyles[3]);
  m_pSubMenu = std::move(menu);
}

// The title is kept in m_strPanelTitle even without a panel. Topics mode shows the text as it is,
// and the other modes set it into the EXERCISE_PANEL_TITLE string.
void CCanvasExercise::SetPanelTitle(const std::wstring& text) {
  if (m_iOptionWord & kGrammarTopicsMode) {
    m_strPanelTitle = text;
  } else {
    std::wstring formatted;
    FormatReorderedText(formatted, GetAppString(L"EXERCISE_PANEL_TITLE"), text);
    m_strPanelTitle = formatted;
  }
  if (m_pSubMenu) m_pSubMenu->SetHeader(m_strPanelTitle, kPanelHeaderHeight, kPanelHeaderStyle);
}

// Turns m_menu into controls, so BuildExerciseList has to run first. One pass creates the labels,
// the sub-menu entries and, in the two grammar modes, the category children of the lesson menu.
// The selections follow once all entries exist.
void CCanvasExercise::BuildExerciseButtons() {
  SelectLibrary(1);
  ORVActivityMenuPanel* lessonMenu = GetActivityMenu();
  const bool practice = (m_iOptionWord & kGrammarPracticeMode) != 0;
  const bool topics = (m_iOptionWord & kGrammarTopicsMode) != 0;
  ActivityMenuEntry* categories = nullptr;
  if (lessonMenu && (practice || topics)) categories = lessonMenu->FindEntry(practice ? 514 : 513, 0);
  const int categoryId = practice ? 514 : 513;
  bool addingChildren = false;
  // Children left from an earlier visit are kept while the chapter is the same. Otherwise they are
  // removed first, so that adding the headings below does not list them twice.
  if (categories && (!categories->HasChildren() || GetLastChapter() != GetPreviousChapter())) {
    lessonMenu->RemoveChildEntries(categories);
    addingChildren = true;
  }
  // Read once here because the flag is cleared further down, before the category selection needs
  // it again.
  const bool stepBack = lessonMenu && lessonMenu->m_bStepBack;
  int top = m_rcExerciseArea.top;
  // Counts every row, headings included, so a command is also the row's index in m_arrItems. With
  // a heading at 0, the first exercise has command 1 and sub-menu id 11001.
  int command = 0;
  for (auto& owned : m_menu.m_arrItems) {
    CExerciseMenuItem& item = *owned;
    const bool heading = item.m_iExerciseType == CExerciseMenuItem::kHeadingType;
    if (heading) {
      item.m_ctrlLabel.CreateButton(kHeadingStyles[0], item.m_strTitle, kRowLeft, top, m_rcExerciseArea.left,
                                    top + kRowHeight, this, 1, kHeadingStyles[1], 0, L"");
    } else {
      // The column ends where the exercise area begins: its left edge is the right edge of the
      // labels.
      item.m_ctrlLabel.CreateButton(kRadioStyles[0], item.m_strTitle, kRowLeft, top, m_rcExerciseArea.left,
                                    top + kRowHeight, this, kRadioStates, kRadioStyles[1], 1, L"ANI_BUTTONS_RADIO");
      item.m_ctrlLabel.SetNotifyMode(0);
    }
    item.m_ctrlLabel.SetCommand(command);
    item.m_ctrlLabel.SetParam(0);
    top += kRowHeight;
    if (heading) {
      if (categories) {
        if (addingChildren)
          lessonMenu->AddChildEntry(categories, item.m_strTitle, categoryId, kCategoryBase + item.m_iSubID);
        const std::wstring title = topics ? GetAppString(L"Grammar_Topics") : item.m_strTitle;
        // With a filter set, only the matching heading titles the panel. Without one, the heading
        // reached while the category count is 1 becomes the filter, so the exercises after it are
        // matched against its sub-id.
        if (m_iCategoryFilter != 0) {
          if (item.m_iSubID == m_iCategoryFilter) SetPanelTitle(title);
        } else if (lessonMenu->GetEntryCount(categories) == 1) {
          SetPanelTitle(title);
          m_iCategoryFilter = item.m_iSubID;
        }
      } else if (m_pSubMenu && !practice && !topics) {
        SetPanelTitle(item.m_strTitle);
      }
    } else if (m_pSubMenu) {
      bool add = true;
      // Practice lists just the filtered category. Topics mode also accepts filter 0, which the
      // topics built from grammar actions need: their heading has sub-id 0 but their own sub-ids
      // start at 1000000.
      if (practice) add = item.m_iSubID == m_iCategoryFilter;
      if (topics) add = m_iCategoryFilter == 0 || item.m_iSubID == m_iCategoryFilter;
      if (add) m_pSubMenu->AddEntry(item.m_strTitle, kSubMenuBase + command, 0);
    }
    ++command;
  }
  m_bButtonsBuilt = TRUE;
  if (m_pSubMenu) {
    m_pSubMenu->ClearSelection();
    if (stepBack) {
      m_pSubMenu->SelectFirst();
      // Posted, not sent, so the entry is handled after this method has finished building the
      // menus.
      if (ActivityMenuEntry* current = m_pSubMenu->GetCurrent())
        PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(current->m_iID), current->m_iData);
      lessonMenu->m_bStepBack = FALSE;
    } else {
      m_pSubMenu->GetNextEntry();
    }
    m_pSubMenu->ShowWindow(SW_SHOW);
    if (ActivityMenuEntry* root = m_pSubMenu->GetRoot(); root && root->HasChildren())
      m_strExerciseTitle = root->m_arrChildren.front()->m_strText;
  }
  if (categories && categories->HasChildren()) {
    ActivityMenuEntry* chosen = nullptr;
    for (auto& child : categories->m_arrChildren) {
      // Filter 0 takes the first category. Otherwise the data must match: filter 7 looks for
      // 11207. Stepping back overrides both with the last category and posts its command as well.
      if (m_iCategoryFilter == 0 || child->m_iData == kCategoryBase + m_iCategoryFilter) {
        chosen = child.get();
        break;
      }
    }
    if (stepBack) chosen = categories->m_arrChildren.back().get();
    if (chosen) {
      lessonMenu->SelectEntry(chosen->m_iID, chosen->m_iData);
      if (stepBack) PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(chosen->m_iID), chosen->m_iData);
    }
  }
}

// The index is a row position, so headings are passed over but still counted. The chosen button is
// disabled and cannot be pressed again until another row is chosen.
void CCanvasExercise::UpdateExerciseButtons(int index) {
  int command = 0;
  for (auto& item : m_menu.m_arrItems) {
    if (item->m_ctrlLabel.m_hWnd && item->m_iExerciseType != CExerciseMenuItem::kHeadingType) {
      const bool checked = command == index;
      item->m_ctrlLabel.ShowState(checked ? 3 : 0, TRUE);
      item->m_ctrlLabel.Enable(checked ? FALSE : TRUE);
    }
    ++command;
  }
}

// Reverses the id given when the entry was added: 11003 becomes row 3. Ids outside the list are
// ignored. The plain row number is posted, while the title and subtitle change at once.
void CCanvasExercise::SelectSubMenuEntry(int id) {
  const int command = id - kSubMenuBase;
  if (command < 0 || command >= static_cast<int>(m_menu.m_arrItems.size())) return;
  const CExerciseMenuItem& item = *m_menu.m_arrItems[static_cast<std::size_t>(command)];
  PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(command), 0);
  m_strExerciseTitle = item.m_strTitle;
  SetSubtitle(GetSubtitleText());
}

// The parameter is a category child's data, so 11207 sets the filter to 7. The sub-menu is rebuilt
// from the existing m_menu, and the exercise labels are left as they are.
void CCanvasExercise::ShowCategory(int param) {
  m_iCategoryFilter = param - kCategoryBase;
  BuildSubMenuPanel();
  bool posted = false;
  int command = 0;
  for (auto& item : m_menu.m_arrItems) {
    if (item->m_iSubID == m_iCategoryFilter) {
      if (item->m_iExerciseType == CExerciseMenuItem::kHeadingType) {
        SetPanelTitle(item->m_strTitle);
      } else if (m_pSubMenu) {
        m_pSubMenu->AddEntry(item->m_strTitle, kSubMenuBase + command, 0);
        // Only the category's first exercise is posted, so one exercise opens however many are
        // listed.
        if (!posted) PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(kSubMenuBase + command), 0);
        posted = true;
      }
    }
    ++command;
  }
  if (!m_pSubMenu) return;
  m_pSubMenu->ClearSelection();
  ORVActivityMenuPanel* lessonMenu = GetActivityMenu();
  if (lessonMenu && lessonMenu->m_bStepBack) {
    m_pSubMenu->SelectFirst();
  } else {
    m_pSubMenu->GetNextEntry();
  }
  m_pSubMenu->ShowWindow(SW_SHOW);
}

// Works as ShowCategory does, but takes only topic rows. Headings and exercises with the same
// sub-id are passed over, and the title is the fixed Grammar_Topics string.
void CCanvasExercise::ShowGrammarCategory(int param) {
  m_iCategoryFilter = param - kCategoryBase;
  BuildSubMenuPanel();
  bool posted = false;
  int command = 0;
  for (auto& item : m_menu.m_arrItems) {
    if (item->m_iSubID == m_iCategoryFilter && item->m_iExerciseType == kTopicType) {
      SetPanelTitle(GetAppString(L"Grammar_Topics"));
      if (m_pSubMenu) {
        m_pSubMenu->AddEntry(item->m_strTitle, kSubMenuBase + command, 0);
        if (!posted) PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(kSubMenuBase + command), 0);
        posted = true;
      }
    }
    // Rows that are not listed count too, which keeps each sub-menu id tied to its index in
    // m_arrItems.
    ++command;
  }
  if (!m_pSubMenu) return;
  m_pSubMenu->ClearSelection();
  ORVActivityMenuPanel* lessonMenu = GetActivityMenu();
  if (lessonMenu && lessonMenu->m_bStepBack) {
    m_pSubMenu->SelectFirst();
  } else {
    m_pSubMenu->GetNextEntry();
  }
  m_pSubMenu->ShowWindow(SW_SHOW);
}
