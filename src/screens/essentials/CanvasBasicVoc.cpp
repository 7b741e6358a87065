/*
 * Shows the words of one topic in a list, with picture, translation, waveforms and recorder for
 * the selected word, and acts as host for a drill over the rows. Activation runs ShowTopic, which
 * fills the list from the chapter's Vocabulary map, and SelectWord then loads everything that
 * belongs to the row. m_iTopic, counted from 0, steers the texts, the word filter and the
 * navigation. Sound and timer callbacks arrive on other threads and only post messages, which
 * OnMessage passes to the drill on the UI thread. The layout methods share m_rcPane, which
 * TitleRect or InstructionRect must refresh before the others are used.
 */
#include "screens/essentials/CanvasBasicVoc.h"

#include "app/ActivityMenuPanel.h"
#include "app/CourseItems.h"
#include "app/MainFrame.h"
#include "data/CDATACVocabulary.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPicture.h"
#include "framework/windows/TFrameWindow.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/core/MultimediaTimer.h"
#include "platform/draw/GdiTypes.h"
#include "platform/window/MessageApi.h"
#include "resources/SoundEvent.h"
#include "resources/TSound.h"
#include "screens/essentials/BasicVocListBox.h"
#include "speech/CSoundWaveComponent.h"
#include "speech/TSpeechRec.h"

IMPLEMENT_DYNCREATE(CCanvasBasicVoc, CCanvasBase)

namespace {

struct Topic {
  const wchar_t* title;
  const wchar_t* instruction;
};
// Indexed by m_iTopic. The last row, index 4, has no entry in the activity menu and is reached
// through OnSelect with parameter 5.
constexpr Topic kTopics[CCanvasBasicVoc::kTopicCount] = {
    {L"Basic_Vocabulary_Numbers", L"NUMBERS_INSTRUCTION"},   {L"Basic_Vocabulary_Time", L"TIME_INSTRUCTION"},
    {L"Basic_Vocabulary_Calendar", L"CALENDAR_INSTRUCTION"}, {L"Basic_Vocabulary_Colors", L"COLORS_INSTRUCTION"},
    {L"Basic_Vocabulary_Other", L"OTHER_INSTRUCTION"},
};
// The topic whose Next button is hidden: the activity menu's last topic.
constexpr int kLastMenuTopic = 3;
constexpr RECT kMainPane{5, 42, 795, 520};
// The value of LBS_DISABLENOSCROLL: a short list shows a disabled scroll bar instead of none.
constexpr DWORD kDisableNoScroll = 0x1000;
constexpr WORD kListStyles[] = {1, 3, 4, 5};
constexpr int kTranslationStyle = 49;
constexpr int kTitleStyle = 82;
constexpr int kInstructionStyle = 92;
constexpr int kDrillStyles[] = {89, 90, 90};
constexpr int kNextStyles[] = {89, 90, 91};
constexpr int kPreviousStyles[] = {89, 90, 90};
constexpr int kButtonSlices = 2;
constexpr int kLabelBelow = 2;
constexpr int kWordSoundFlags = 20;
// Differs from kWordSoundFlags by 32 alone (20 + 32 = 52); SelectWord uses it while the drill
// runs.
constexpr int kDrillSoundFlags = 52;
constexpr int kSoundLibrary = 3;
constexpr WORD kMenuStyles[] = {72, 73, 74, 86};
constexpr int kLastPronunciationScreen = 755;
constexpr int kPronunciationData = 5;
constexpr int kFirstPronunciationScreen = 751;

const CDATACVocabulary* RowRecord(const std::vector<const CDATACVocabulary*>& rows, int row) {
  // Gives null for a negative row, as with no selection, and for a row past the end, so callers
  // can pass a row unchecked.
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : nullptr;
}

}  // namespace

CCanvasBasicVoc::CCanvasBasicVoc() = default;

CCanvasBasicVoc::~CCanvasBasicVoc() {
  // Cleared first, so that a sound event arriving during the teardown finds no window to post to.
  m_hSoundTarget = nullptr;
  m_xDrill.Leave();
  ReleaseWordSound();
  ReleaseIntroSound();
  ReleaseFeedbackSound();
  if (m_pTranslation && m_pTranslation->m_hWnd) m_pTranslation->DestroyWindow();
  if (m_pList && m_pList->m_hWnd) m_pList->DestroyWindow();
}

std::wstring CCanvasBasicVoc::Join(const std::wstring& first, const std::wstring& second) {
  // An empty first part leaves no leading space: "" and "house" give "house", "the" and "house"
  // give "the house".
  return first.empty() ? second : first + L" " + second;
}

std::wstring CCanvasBasicVoc::RowText(const CDATACVocabulary& word) {
  // The list text differs from the phrase made by Join: two spaces follow the article, and a word
  // without one is indented by a single space.
  return word.m_strArticle.empty() ? L" " + word.m_strWord : word.m_strArticle + L"  " + word.m_strWord;
}

BOOL CCanvasBasicVoc::GetMainPaneRect(RECT& rc) {
  rc = kMainPane;
  return TRUE;
}

BOOL CCanvasBasicVoc::GetInfoPaneRect(RECT& rc) {
  // Left and top come from the fixed main pane, right and bottom from the client area. A client of
  // 800 by 600 gives 5, 42, 795, 570, and the 30 left below hold the Next and Previous buttons.
  GetMainPaneRect(rc);
  const RECT client = ClientRect();
  rc.right = client.right - 5;
  rc.bottom = client.bottom - 30;
  return TRUE;
}

// Layout ------------------------------------------------------------------------------------

RECT CCanvasBasicVoc::TitleRect() {
  // Refreshes the cached pane that the list, button, menu, wave and picture rectangles are
  // measured from, so this runs before them in both construction and resizing.
  GetInfoPaneRect(m_rcPane);
  const RECT& p = m_rcPane;
  return RECT{p.left + 8, p.top + 5, p.right - p.left - 8, p.top + 25};
}

RECT CCanvasBasicVoc::InstructionRect() {
  GetInfoPaneRect(m_rcPane);
  const RECT& p = m_rcPane;
  return RECT{p.left + 28, p.top + 26, p.right - p.left - 8, p.top + 61};
}

RECT CCanvasBasicVoc::ListRect() {
  const RECT& p = m_rcPane;
  // With the pane 5, 42, 795, 570 the list is 15, 107, 120, 523, which leaves room under it for
  // the Drill button.
  return RECT{p.left + 10, p.top + 65, p.right - 675, p.bottom - 47};
}

RECT CCanvasBasicVoc::NextRect() {
  const RECT& p = m_rcPane;
  // Lies below the pane, in the strip GetInfoPaneRect leaves free: 575 to 597 for a pane ending at
  // 570.
  return RECT{p.right - 90, p.bottom + 5, p.right - 10, p.bottom + 27};
}

RECT CCanvasBasicVoc::PreviousRect() {
  const RECT& p = m_rcPane;
  return RECT{p.right - 180, p.bottom + 5, p.right - 100, p.bottom + 27};
}

RECT CCanvasBasicVoc::MenuRect() {
  const RECT& p = m_rcPane;
  return RECT{p.right - 195, p.bottom - 120, p.right - 10, p.bottom - 10};
}

RECT CCanvasBasicVoc::WaveRect() {
  const RECT& p = m_rcPane;
  // Ends 10 to the left of the activity menu and has the same bottom edge. In the 795 by 570
  // example it is 268, 420, 590, 560.
  return RECT{p.right - 527, p.bottom - 150, p.right - 205, p.bottom - 10};
}

RECT CCanvasBasicVoc::RecordRect() {
  // Joined to the left edge of the waveform with the same height, so it follows any change made to
  // WaveRect.
  const RECT w = WaveRect();
  return RECT{w.left - 138, w.top, w.left, w.bottom};
}

RECT CCanvasBasicVoc::PictureRect() {
  const RECT& p = m_rcPane;
  const RECT w = WaveRect();
  // The picture is square: the width, pane height less 220, equals the height between top + 65 and
  // bottom - 155. For a pane from 42 to 570 both are 308, giving 130, 107, 438, 415.
  return RECT{w.left - 138, p.top + 65, w.left - 138 + (p.bottom - p.top - 220), p.bottom - 155};
}

RECT CCanvasBasicVoc::TranslationRect() {
  const RECT c = PictureRect();
  // Takes the lower third of the picture's height, to its right. With the picture at 130, 107,
  // 438, 415 that is 448, 313, 785, 415.
  return RECT{c.right + 10, c.bottom - (c.bottom - c.top) / 3, m_rcPane.right - 10, c.bottom};
}

RECT CCanvasBasicVoc::DrillRect() {
  const RECT& p = m_rcPane;
  // Half of what the pane width exceeds 755 by is added on the left: (790 - 755) / 2 = 17, so x is
  // 22 in a pane starting at 5.
  const int x = p.left + (p.right - p.left - 755) / 2;
  return RECT{x, p.bottom - 32, x + 70, p.bottom - 10};
}

void CCanvasBasicVoc::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  auto move = [](plat::CWnd* wnd, const RECT& rc) {
    // Position changes can arrive before the controls are created, so missing controls and windows
    // are skipped. The rectangle is worked out even then, which keeps m_rcPane current.
    if (wnd && wnd->m_hWnd) wnd->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  };
  move(m_pTitle.get(), TitleRect());
  move(m_pInstruction.get(), InstructionRect());
  move(m_pList.get(), ListRect());
  move(m_pNextButton.get(), NextRect());
  move(m_pPreviousButton.get(), PreviousRect());
  if (m_pMenu && m_pMenu->m_hWnd) {
    const RECT rc = MenuRect();
    m_pMenu->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
  }
  move(m_pWaves.get(), WaveRect());
  move(m_pRecorder.get(), RecordRect());
  move(m_pDrillButton.get(), DrillRect());
  move(m_pPicture.get(), PictureRect());
  move(m_pTranslation.get(), TranslationRect());
}

// Construction ------------------------------------------------------------------------------

void CCanvasBasicVoc::OnSelect(UINT, UINT parameter) {
  // The parameter counts topics from 1, and a value outside the table leaves the topic and its
  // texts unchanged.
  if (parameter < 1 || parameter > kTopicCount) return;
  SetTopicTexts(static_cast<int>(parameter) - 1);
}

void CCanvasBasicVoc::SetTopicTexts(int topic) {
  // The topic is stored before the range test, so an index outside the table still becomes current
  // while the title and instruction keep their old texts.
  m_iTopic = topic;
  if (topic < 0 || topic >= kTopicCount) return;
  m_strTitle = GetAppString(kTopics[topic].title);
  m_strInstruction = GetAppString(kTopics[topic].instruction);
}

void CCanvasBasicVoc::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // The chapter is opened before its data is asked for, because the Vocabulary map is looked up in
  // the chapter data below.
  if (CMainFrame* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->OpenChapter(GetEssentialChapterId(), TRUE);
  InfoManager* store = GetInfoManager();
  // Stays null without a store or a map. FillWordList then leaves the list empty.
  m_pVocabulary = store ? store->GetChapterDataManager().GetIdMap(L"Vocabulary") : nullptr;
  if (!m_pVocabulary) Trace(L"CCanvasBasicVoc: the essentials chapter has no Vocabulary map\n");
  m_hSoundTarget = m_hWnd;
  // The labels come first because their rectangles refresh m_rcPane, which the rectangles in
  // CreateControls read.
  CreateLabels();
  CreateControls();
}

void CCanvasBasicVoc::CreateLabels() {
  if (!m_pTitle) {
    const RECT rc = TitleRect();
    m_pTitle = std::make_unique<TButtonText>(0);
    m_pTitle->CreateLabel(kTitleStyle, L"", rc.left, rc.top, rc.right, rc.bottom, this);
    m_pTitle->ShowWindow(SW_SHOW);
  }
  if (!m_pInstruction) {
    const RECT rc = InstructionRect();
    m_pInstruction = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
    m_pInstruction->CreateLabel(kInstructionStyle, L"", rc.left, rc.top, rc.right, rc.bottom, this);
    m_pInstruction->ShowWindow(SW_SHOW);
  }
}

void CCanvasBasicVoc::CreateControls() {
  RECT rc = ListRect();
  m_pList = std::make_unique<CBasicVocListBox>();
  m_pList->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | kDisableNoScroll | plat::LBS_NOINTEGRALHEIGHT |
                      plat::LBS_HASSTRINGS | plat::LBS_OWNERDRAWVARIABLE | plat::LBS_NOTIFY,
                  rc, this, kListId, kListStyles[0], kListStyles[1], kListStyles[2], kListStyles[3]);
  AddFocusItem(m_pList.get(), CreateControlBorder(m_pList.get(), -1, 0, static_cast<COLORREF>(-1), TRUE));

  rc = WaveRect();
  m_pWaves = std::make_unique<CSoundWaveComponent>();
  if (!m_pWaves->CreateFromResource(0, WS_CHILD | WS_VISIBLE, rc, this, kWaveId, 0, L"ANI_SWGRAPH_SWGRAPHBKGROUND"))
    Trace(L"CCanvasBasicVoc: no waveform background\n");
  m_pWaves->ShowWindow(SW_SHOW);
  m_pWaves->CreateWaveWindows();

  rc = RecordRect();
  m_pRecorder = std::make_unique<TSpeechRec>();
  m_pRecorder->CreateRecWindow(this, kRecordId, &rc);
  m_pRecorder->Create(L"ANI_SRCONTROLS_BACKGROUND", L"ANI_SRCONTROLS_SRMETER", L"ANI_SRCONTROLS_RECORD",
                      L"ANI_SRCONTROLS_STOP", L"ANI_SRCONTROLS_PLAYBACK", L"ANI_SRCONTROLS_STOP");
  m_pRecorder->SetDuration(kMaxRecordMs);
  m_pRecorder->SetOption(1);
  m_pRecorder->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  m_pRecorder->ShowWindow(SW_SHOW);
  // Needs the recorder just created. ShowTopic opens the recognizer again on activation, since
  // OnCanvasKillActive closes its context.
  OpenRecognizer();

  rc = TranslationRect();
  m_pTranslation = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), GetAppColor(L"WHITE_BACKGROUND"), this);
  m_pTranslation->Create(WS_CHILD | plat::ES_READONLY, rc, this, kTranslationId);
  m_pTranslation->SetTextStyle(kTranslationStyle);
  m_pTranslation->SetBackColor(GetAppColor(L"WHITE"), FALSE);
  m_pTranslation->SetTextColor(GetAppColor(L"BLACK"), FALSE);
  AddFocusItem(m_pTranslation.get(),
               CreateControlBorder(m_pTranslation.get(), -1, 0, static_cast<COLORREF>(-1), TRUE));
  // The field is created without WS_VISIBLE, so with a setting of 1 it simply stays hidden.
  if (GetAppInt(L"FOREIGN_IS_NATIVE") != 1) m_pTranslation->ShowWindow(SW_SHOW);

  rc = PictureRect();
  m_pPicture = std::make_unique<TPicture>(0);
  // Created with a fixed resource name; SelectWord sets the picture of the selected word, or hides
  // the control if there is none.
  m_pPicture->CreateFromResource(L"_", rc.left, rc.top, rc.right, rc.bottom, this, this, 0, 0, 0);

  // The styles pointer must lead to at least three numbers. The rectangle is taken by value, so
  // its address can be handed to the button.
  auto push = [this](int command, const std::wstring& label, RECT place, const int* styles, const wchar_t* art) {
    auto button = std::make_unique<TButtonPush>();
    button->SetCommand(command);
    button->SetNotifyMode(0);
    button->CreateButtonInParent(label, this, &place, styles[0], styles[1], styles[2], art, kButtonSlices);
    return button;
  };
  m_pDrillButton = push(kDrill, GetAppString(L"BUTTON_DRILL"), DrillRect(), kDrillStyles, L"ANI_BUTTONS_PUSH");
  m_pDrillButton->ShowWindow(SW_SHOW);
  m_pNextButton = push(kNext, GetAppString(L"PRONC_BTN_NEXT"), NextRect(), kNextStyles, L"ANI_BUTTONS_NEXT");
  m_pNextButton->SetLabelPos(kLabelBelow);
  m_pNextButton->ShowWindow(m_iTopic == kLastMenuTopic ? SW_HIDE : SW_SHOW);
  m_pPreviousButton =
      push(kPrevious, GetAppString(L"PRONC_BTN_PREVIOUS"), PreviousRect(), kPreviousStyles, L"ANI_BUTTONS_PREVIOUS");
  m_pPreviousButton->SetLabelPos(kLabelBelow);
  m_pPreviousButton->ShowWindow(SW_SHOW);
}

void CCanvasBasicVoc::OpenRecognizer() {
  if (!m_pRecorder) return;
  m_pRecorder->OpenRecognizer(L"BasicVocab", 0);
  m_pRecorder->Activate();
}

// Activation --------------------------------------------------------------------------------

void CCanvasBasicVoc::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // Deactivation clears the target, so it is set again before the sounds of this visit can report
  // their end.
  m_hSoundTarget = m_hWnd;
  ShowTopic();
}

void CCanvasBasicVoc::OnCanvasKillActive() {
  CCanvasBase::OnCanvasKillActive();
  // From here on, events from the sound thread post nothing to a canvas that is no longer active.
  m_hSoundTarget = nullptr;
  ReleaseWordSound();
  ReleaseIntroSound();
  m_xDrill.Leave();
  if (m_pRecorder) {
    // Recording stops before the client's context is closed and the client is unregistered.
    // ShowTopic registers and activates the recorder again on the next visit.
    if (m_pRecorder->IsRecording()) m_pRecorder->StopRecording(0);
    if (CKVSpeechClient* client = m_pRecorder->GetClient()) client->CloseContext(0);
    m_pRecorder->Deactivate();
    m_pRecorder->UnregisterClient();
  }
  if (!m_pMenu) return;
  RemoveChild(m_pMenu);
  if (m_pMenu->m_hWnd) {
    // The panel belongs to the main frame's slot and is only borrowed. Windows destroys child
    // windows with their parent, so it goes back to the frame before this canvas can be destroyed,
    // and the next visit can reuse it.
    if (plat::CWnd* frame = GetParent()) m_pMenu->SetParent(frame);
    m_pMenu->ShowWindow(SW_HIDE);
  }
  m_pMenu = nullptr;
}

void CCanvasBasicVoc::ShowTopic() {
  m_xDrill.StopForNavigation();
  if (TWinApp* app = GetApp()) app->StopAll(3);
  // Previous on the first topic leads here, 0 - 1 = -1, and the user goes back to the last
  // pronunciation screen without the list being touched.
  if (m_iTopic == -1) {
    if (plat::CWnd* frame = GetParent())
      frame->PostMessage(WM_NAVIGATE, kLastPronunciationScreen, kPronunciationData);
    return;
  }
  if (m_pRecorder) {
    m_pRecorder->RegisterClient();
    m_pRecorder->Activate();
  }
  if (!m_pMenu) GetActivityMenu();
  if (m_pMenu) m_pMenu->ShowWindow(SW_SHOW);
  FillWordList();
  if (m_pList) m_pList->SetCurSel(0);
  // Loads the first word silently; a sound plays only when the first argument is true.
  SelectWord(false, false);
  OpenRecognizer();
  // The menu entries carry topics from 1, so topic 2 selects the entry with data 3.
  if (m_pMenu) m_pMenu->SelectEntry(kTopicEntry, m_iTopic + 1);
  if (m_pNextButton) m_pNextButton->ShowWindow(m_iTopic == kLastMenuTopic ? SW_HIDE : SW_SHOW);
  if (m_pTitle) m_pTitle->SetText(m_strTitle);
  if (m_pInstruction) m_pInstruction->SetText(m_strInstruction);
}

void CCanvasBasicVoc::FillWordList() {
  if (!m_pList) return;
  m_pList->ResetContent();
  // Cleared and filled together with the list: row n of the list must be element n here, since
  // SelectWord finds the record by row number.
  m_arrRows.clear();
  if (m_pVocabulary) {
    DataMap::Position pos = m_pVocabulary->GetStartPosition();
    while (pos) {
      DWORD id = 0;
      CDATABase* record = nullptr;
      m_pVocabulary->GetNextSorted(pos, id, record);
      const auto* word = dynamic_cast<const CDATACVocabulary*>(record);
      // Keeps records with heading 1 whose order number is the topic plus one; topic 2 takes order
      // 3. A record of another type, or a null one, fails the cast and is skipped.
      if (!word || word->m_iHeadingID != 1 || word->m_iOrder != m_iTopic + 1) continue;
      m_pList->AddItem(RowText(*word), 0xFFFF, 0, 0);
      // The pointer is borrowed from the map, and this canvas does not free it.
      m_arrRows.push_back(word);
    }
  }
  m_pList->SetCurSel(0);
}

void CCanvasBasicVoc::GetActivityMenu() {
  CMainFrame* frame = dynamic_cast<CMainFrame*>(GetParent());
  if (!frame) return;
  std::unique_ptr<ORVActivityMenuPanel>& slot = frame->GetEssentialWordsMenuSlot();
  // The panel is kept in the main frame across visits. A slot with no panel, or with a panel whose
  // window is gone, leads to a new one.
  if (slot && slot->m_hWnd) {
    // The new parent comes first, because the position set next is measured in the parent's client
    // area.
    slot->SetParent(this);
    const RECT rc = MenuRect();
    slot->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
    m_pMenu = slot.get();
    return;
  }
  CreateActivityMenu();
}

void CCanvasBasicVoc::CreateActivityMenu() {
  CMainFrame* frame = dynamic_cast<CMainFrame*>(GetParent());
  if (!frame) return;
  auto menu = std::make_unique<ORVActivityMenuPanel>();
  menu->m_iRowHeight = 18;
  menu->m_iIndent = 5;
  const RECT rc = MenuRect();
  menu->Create(0, WS_CHILD | WS_VISIBLE, rc, this, kMenuId);
  menu->SetBackColor(GetAppColor(L"ACTIVITY_MENU_BACKGROUND"));
  menu->SetSpacing(kMenuStyles[0], kMenuStyles[1], kMenuStyles[2], kMenuStyles[3]);
  menu->SetHeader(L"", 3, 81);
  menu->AddEntry(GetAppString(L"ACTIVITY_MENU_ESS_WORDS_PRON"), kPronunciation, 1);
  // The last argument comes back as data in OnORVButtonUp, which subtracts 1 to get the topic;
  // data 1 is topic 0.
  menu->AddEntry(GetAppString(L"ACTIVITY_MENU_ESS_WORDS_NUMBERS"), kTopicEntry, 1);
  menu->AddEntry(GetAppString(L"ACTIVITY_MENU_ESS_WORDS_TIME"), kTopicEntry, 2);
  menu->AddEntry(GetAppString(L"ACTIVITY_MENU_ESS_WORDS_CALENDAR"), kTopicEntry, 3);
  menu->AddEntry(GetAppString(L"ACTIVITY_MENU_ESS_WORDS_COLORS"), kTopicEntry, 4);
  menu->ClearSelection();
  menu->GetNextEntry();
  // The plain pointer is taken before the move empties the local owner. The frame's slot owns the
  // panel from then on.
  m_pMenu = menu.get();
  frame->GetEssentialWordsMenuSlot() = std::move(menu);
}

// Words -------------------------------------------------------------------------------------

void CCanvasBasicVoc::SelectWord(bool play, bool forward) {
  if (!m_pList) return;
  int row = m_pList->GetCurSel();
  m_pCurrent = RowRecord(m_arrRows, row);
  if (!m_pCurrent) {
    // When the row has no record, one neighbour is tried: from row 5 that is 6 going forward and 4
    // going back, and from row 0 or below going back it is row 1. If that fails too, m_pCurrent
    // stays null and the controls are left as they are.
    row = forward ? row + 1 : (row <= 0 ? 1 : row - 1);
    m_pCurrent = RowRecord(m_arrRows, row);
    if (!m_pCurrent) return;
    m_pList->SetCurSel(row);
  }
  const CDATACVocabulary& word = *m_pCurrent;
  // The picture is looked up in library 0, and library 1 is selected again right after it.
  SelectLibrary(0);
  if (m_pPicture) {
    if (word.m_strPictureName.empty() || !m_pPicture->SetResource(word.m_strPictureName, 1)) {
      Trace(L"CCanvasBasicVoc: no picture '%s'\n", word.m_strPictureName.c_str());
      m_pPicture->ShowWindow(SW_HIDE);
    } else {
      m_pPicture->ShowWindow(SW_SHOW);
      m_pPicture->Invalidate(FALSE);
    }
  }
  SelectLibrary(1);
  m_strTranslation = Join(word.m_strText, word.m_strText2);
  const std::wstring phrase = Join(word.m_strArticle, word.m_strWord);
  // The recorder gets article and word with one space between them, not the wider spacing of the
  // list row.
  if (m_pRecorder) m_pRecorder->SetPhrase(phrase);
  if (m_pTranslation && m_bTranslationShown) m_pTranslation->SetText(m_strTranslation);
  // A word without a sound stops here, with picture, phrase and translation already set.
  if (word.m_strSoundName.empty()) return;
  // A recording still running was started for the earlier selection, so it is ended before the
  // waveforms are cleared.
  if (m_pRecorder && m_pRecorder->IsRecording()) m_pRecorder->StopRecording(0);
  if (TWinApp* app = GetApp()) app->StopAll(1);
  ReleaseWordSound();
  // The words' sounds are the essentials chapter's, in the main frame's library.
  SelectLibrary(0);
  if (m_pWaves) {
    if (TSoundWave* native = m_pWaves->GetNativeWave()) {
      native->Clear();
      // The model's waveform comes from the word's sound. The user's half below is loaded with an
      // empty sound name and the phrase alone, so the previous take disappears.
      native->LoadFromSound(word.m_strSoundName, phrase);
      // While the drill runs, neither waveform is asked to repaint here.
      if (!m_xDrill.Running()) native->Invalidate(FALSE);
    }
    if (TSoundWave* user = m_pWaves->GetUserWave()) {
      user->Clear();
      user->LoadFromSound(L"", phrase);
      if (!m_xDrill.Running()) user->Invalidate(FALSE);
    }
  }
  if (play) {
    // Created while library 0 is still selected; the change back to library 1 waits until after
    // Play.
    m_pWordSound = std::make_unique<TSound>(word.m_strSoundName, kSoundLibrary,
                                            m_xDrill.Running() ? kDrillSoundFlags : kWordSoundFlags);
    // Attached before Play, so that the end of even a very short sound is reported.
    m_pWordSound->AddListener(TMemberCallback<CCanvasBasicVoc, SoundEvent>(this, &CCanvasBasicVoc::OnWordSoundEvent),
                              this);
    m_pWordSound->Play(0);
  }
  SelectLibrary(1);
  // This text is the sound name OnPlayModel plays later. It is left empty during the drill, where
  // OnPlayModel hands the request to the drill instead.
  if (m_pRecorder) m_pRecorder->SetText(m_xDrill.Running() ? std::wstring() : word.m_strSoundName);
}

LRESULT CCanvasBasicVoc::OnWordSelected() {
  ReleaseIntroSound();
  // No take of the newly chosen word exists yet; OnRecordScore turns playback on again after a
  // recording.
  if (m_pRecorder) m_pRecorder->SetPlayEnabled(0);
  SelectWord(true, true);
  return 1;
}

// Sounds ------------------------------------------------------------------------------------

void CCanvasBasicVoc::ReleaseWordSound() {
  if (!m_pWordSound) return;
  // The listener goes before Kill, so that stopping the sound does not report back as if the word
  // had finished.
  m_pWordSound->RemoveListener(this);
  m_pWordSound->Kill();
  m_pWordSound.reset();
}

void CCanvasBasicVoc::ReleaseIntroSound() {
  if (!m_pIntroSound) return;
  // No listener is attached to this sound, so there is none to remove.
  m_pIntroSound->Kill();
  m_pIntroSound.reset();
}

void CCanvasBasicVoc::ReleaseFeedbackSound() {
  if (!m_pFeedbackSound) return;
  m_pFeedbackSound->RemoveListener(this);
  m_pFeedbackSound->Kill();
  m_pFeedbackSound.reset();
}

// Sound thread: only a post through the window handle.
void CCanvasBasicVoc::OnWordSoundEvent(SoundEvent* event) {
  // The drill decides from the event code whether this counts as the end of the word; otherwise
  // nothing is posted.
  if (!event || !m_xDrill.ShouldPostWordEnd(event->m_iCode)) return;
  if (const HWND target = m_hSoundTarget.load()) plat::PostMessageW(target, WM_BASICVOC_DRILL_SOUND_DONE, 0, 0);
}

// Sound thread: only a post; the UI thread starts the next-row timer.
void CCanvasBasicVoc::OnFeedbackSoundEvent(SoundEvent* event) {
  if (!event || event->m_iCode != SoundEvent::Stopped) return;
  if (const HWND target = m_hSoundTarget.load()) plat::PostMessageW(target, WM_BASICVOC_FEEDBACK_DONE, 0, 0);
}

LRESULT CCanvasBasicVoc::OnIntroSound() {
  TFrameWindow* frame = dynamic_cast<TFrameWindow*>(GetParent());
  TCanvasEntry* entry = frame ? frame->FindCanvasEntry(static_cast<UINT>(GetCanvasId())) : nullptr;
  // The flag is kept in the frame's entry for this canvas id, not in this object, so the intro is
  // not repeated on later requests while the flag is set.
  if (entry && !(entry->m_dwFlags & TCanvasEntry::kIntroPlayed)) {
    ReleaseIntroSound();
    m_pIntroSound = std::make_unique<TSound>(GetIntroSoundName(), kSoundLibrary, kWordSoundFlags);
    m_pIntroSound->Play(0);
    entry->m_dwFlags |= TCanvasEntry::kIntroPlayed;
  }
  return 1;
}

// Recording ---------------------------------------------------------------------------------

LRESULT CCanvasBasicVoc::OnPlayModel() {
  if (m_xDrill.Running()) {
    m_xDrill.OnPlayModel();
    return 0;
  }
  // SelectWord stored the sound name of the current word here. With an empty text there is nothing
  // to play.
  const std::wstring model = m_pRecorder ? m_pRecorder->GetText() : std::wstring();
  if (model.empty()) return 0;
  ReleaseWordSound();
  TWinApp* app = GetApp();
  if (app) app->StopAll(1);
  // The model is found in library 0, as in SelectWord, and library 1 is restored once playing has
  // been requested.
  SelectLibrary(0);
  if (TFrameWindow* frame = dynamic_cast<TFrameWindow*>(GetParent())) frame->PlayFrameSound(model, 0, FALSE, TRUE);
  SelectLibrary(1);
  if (app) app->StopAll(3);
  return 0;
}

LRESULT CCanvasBasicVoc::OnRecordStarted(WPARAM code) {
  if (code != static_cast<WPARAM>(TRecordControl::kCmdRecord)) return 0;
  SelectLibrary(1);
  // Outside the drill the button is locked until OnRecordStopped or OnRecordScore enables it.
  // During the drill it stays usable, because the same button stops the drill.
  if (!m_xDrill.Running() && m_pDrillButton) m_pDrillButton->Enable(FALSE);
  return 1;
}

LRESULT CCanvasBasicVoc::OnRecordStopped(WPARAM code) {
  if (code != static_cast<WPARAM>(TRecordControl::kCmdStop)) return 0;
  if (m_pDrillButton) m_pDrillButton->Enable(TRUE);
  return 1;
}

LRESULT CCanvasBasicVoc::OnRecordScore(int score) {
  if (m_xDrill.Running()) {
    // Posted rather than handled on the spot, so the recorder's notification returns before the
    // drill acts on the score.
    PostMessage(WM_BASICVOC_DRILL_SCORE, static_cast<WPARAM>(score));
    return 0;
  }
  if (m_pWaves) {
    if (TSoundWave* user = m_pWaves->GetUserWave()) {
      user->Clear();
      // Outside the drill the score itself is not used. The message marks that the take is
      // complete, and its file replaces the cleared user waveform.
      user->LoadWave(UserDataFolder() + L"UsrVoice.wav", L"");
      user->Invalidate(FALSE);
    }
  }
  if (m_pDrillButton) m_pDrillButton->Enable(TRUE);
  if (m_pRecorder) m_pRecorder->SetPlayEnabled(1);
  return 0;
}

// Commands ----------------------------------------------------------------------------------

LRESULT CCanvasBasicVoc::OnORVButtonUp(WPARAM id, LPARAM data) {
  ReleaseIntroSound();
  const int command = static_cast<int>(id);
  switch (command) {
    case kPronunciation:
      StopDrillForNavigation();
      if (plat::CWnd* frame = GetParent()) frame->PostMessage(WM_NAVIGATE, kFirstPronunciationScreen, data);
      return 0;
    case kTopicEntry:
      StopDrillForNavigation();
      // Data 1 to 4 from the menu become topics 0 to 3. The texts must be set before ShowTopic,
      // which puts them into the labels.
      m_iTopic = static_cast<int>(data) - 1;
      if (m_iTopic >= 0 && m_iTopic <= kLastMenuTopic) SetTopicTexts(m_iTopic);
      ShowTopic();
      return 0;
    case kDrill: m_xDrill.Toggle(CBasicVocDrill::kStopButtonOrEnd); return 0;
    case kPrevious:
      StopDrillForNavigation();
      m_iTopic -= 1;
      // From topic 0 the step gives -1, which has no texts; ShowTopic turns it into a navigation
      // instead.
      if (m_iTopic >= 0 && m_iTopic <= kLastMenuTopic) SetTopicTexts(m_iTopic);
      ShowTopic();
      return 0;
    case kNext:
      StopDrillForNavigation();
      m_iTopic += 1;
      // A step from 2 to 3 reaches the last menu topic, and ShowTopic then hides the Next button.
      if (m_iTopic >= 1 && m_iTopic <= kLastMenuTopic) SetTopicTexts(m_iTopic);
      ShowTopic();
      return 0;
    default: ForwardCanvasCommand(id, data); return 0;
  }
}

bool CCanvasBasicVoc::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_BASICVOC_WORD_SELECTED: *result = OnWordSelected(); return true;
    case WM_RECORD_INSTEAD: *result = OnPlayModel(); return true;
    case MSG_RECOBJ_SCORE: *result = OnRecordScore(static_cast<int>(wParam)); return true;
    case WM_RECORD_REQUESTED: *result = OnRecordStarted(wParam); return true;
    case WM_RECORD_STOPPED: *result = OnRecordStopped(wParam); return true;
    case WM_CANVAS_INTRO_SOUND: *result = OnIntroSound(); return true;
    case WM_BASICVOC_DRILL_SOUND_DONE: *result = m_xDrill.OnWordSoundDone(); return true;
    case WM_BASICVOC_FEEDBACK_DONE: m_xDrill.OnFeedbackSoundEnded(); *result = 0; return true;
    case WM_BASICVOC_DRILL_SCORE: *result = m_xDrill.OnScore(static_cast<int>(wParam)); return true;
    // The number travels with the message so the drill can compare it with its own and recognise a
    // timer started for another run.
    case WM_BASICVOC_DRILL_NEXT: m_xDrill.OnNext(static_cast<unsigned>(wParam)); *result = 0; return true;
    default: return CCanvasBase::OnMessage(msg, wParam, lParam, result);
  }
}

// The drill's host --------------------------------------------------------------------------

int CCanvasBasicVoc::RowCount() { return m_pList ? m_pList->GetCount() : 0; }

int CCanvasBasicVoc::RowItemId(int row) { return m_pList ? m_pList->GetItemId(row) : 0; }

void CCanvasBasicVoc::SelectRow(int row, bool play) {
  if (!m_pList) return;
  // Setting the selection from code sends no selection notice in a Windows list box, so SelectWord
  // is called directly.
  m_pList->SetCurSel(row);
  SelectWord(play, true);
}

void CCanvasBasicVoc::SetDrillLabel(std::wstring_view variable, bool windowText) {
  if (!m_pDrillButton) return;
  const std::wstring label = GetAppString(variable);
  m_pDrillButton->SetText(label);
  // The text drawn on the button and the window's own text are separate, and the second changes
  // only on request.
  if (windowText) m_pDrillButton->SetWindowText(label.c_str());
}

void CCanvasBasicVoc::EnableRecordControl(bool enable) {
  if (m_pRecorder) m_pRecorder->Enable(enable ? 1 : 0);
}

void CCanvasBasicVoc::LockList(bool lock) {
  if (m_pList) m_pList->EnableWindow(lock ? FALSE : TRUE);
}

void CCanvasBasicVoc::SetPhraseOfCurrentWord() {
  if (m_pRecorder && m_pCurrent) m_pRecorder->SetPhrase(Join(m_pCurrent->m_strArticle, m_pCurrent->m_strWord));
}

void CCanvasBasicVoc::StopRecording() {
  // Asks first, so a call with no recording in progress does nothing.
  if (m_pRecorder && m_pRecorder->IsRecording()) m_pRecorder->StopRecording(0);
}

void CCanvasBasicVoc::StopAllSounds() {
  if (TWinApp* app = GetApp()) app->StopAll(1);
}

bool CCanvasBasicVoc::PumpPendingMessages() {
  TWinApp* app = GetApp();
  if (!app) return true;
  plat::MSG msg;
  // PM_NOREMOVE only looks; PumpMessage takes the message out and dispatches it. Handlers of this
  // canvas can therefore run inside this call, and the caller must expect changed state
  // afterwards. A false from PumpMessage ends the loop and is passed on.
  while (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
    if (!app->PumpMessage()) return false;
  return true;
}

void CCanvasBasicVoc::StartRecording() {
  if (m_pRecorder) m_pRecorder->StartRecording(0);
}

void CCanvasBasicVoc::PlayFeedback(std::wstring_view soundName) {
  // An earlier feedback sound loses its listener here, so its end is not mistaken for the end of
  // the new one.
  ReleaseFeedbackSound();
  // Feedback sounds are taken from library 1, unlike the words, which come from library 0.
  SelectLibrary(1);
  m_pFeedbackSound = std::make_unique<TSound>(std::wstring(soundName), kSoundLibrary, kWordSoundFlags);
  m_pFeedbackSound->AddListener(
      TMemberCallback<CCanvasBasicVoc, SoundEvent>(this, &CCanvasBasicVoc::OnFeedbackSoundEvent), this);
  m_pFeedbackSound->Play(0);
}

void CCanvasBasicVoc::OnTimer(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  // Runs on the multimedia timer's thread, so it reads the two values with load and leaves the
  // work to the UI thread. The pointer leads into the canvas, which must live until the timer has
  // fired or been killed.
  const auto* target = reinterpret_cast<const TimerTarget*>(user);
  if (const HWND hwnd = target->hwnd.load())
    plat::PostMessageW(hwnd, WM_BASICVOC_DRILL_NEXT, static_cast<WPARAM>(target->number.load()), 0);
}

unsigned CCanvasBasicVoc::StartOneShotTimer(unsigned delayMs, unsigned drillNumber) {
  // Both values are stored before the timer starts, since the callback can run on its own thread
  // as soon as the delay is over. There is one target per canvas, so a second timer started early
  // would overwrite the number of the first.
  m_xTimerTarget.hwnd = m_hWnd;
  m_xTimerTarget.number = drillNumber;
  // The second argument asks for a resolution of 1 ms. The result is the id that KillTimer
  // expects; 0 means that no timer was started.
  return plat::timeSetEvent(delayMs, 1, &CCanvasBasicVoc::OnTimer, reinterpret_cast<DWORD_PTR>(&m_xTimerTarget),
                            TIME_ONESHOT);
}

void CCanvasBasicVoc::KillTimer(unsigned id) { plat::timeKillEvent(id); }
