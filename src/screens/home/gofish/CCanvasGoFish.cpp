/*
 * Shows a card game's table and connects it to m_engine, which holds the state of play. Activation
 * opens a chapter, builds the picture window with its buttons, cards, labels and recogniser, and
 * posts the engine's first step; deactivation takes all that down, and a change of lesson runs
 * both. Clicks, hovers and speech scores come back as posted WM_GOFISH_ messages, which OnMessage
 * hands on, so they are handled outside the callback that noticed them. The picture window is the
 * parent of the table's controls, so it is made before them and destroyed after them.
 */
#include "screens/home/gofish/CCanvasGoFish.h"

#include "app/LessonComboBox.h"
#include "app/MainFrame.h"
#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGCourseItems.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/TTimer.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/text/TTextStyle.h"
#include "framework/windows/LayoutString.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/RectFunctions.h"
#include "platform/core/StringTable.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "resources/SoundEvent.h"
#include "resources/TMovieEvent.h"
#include "resources/TSound.h"
#include "screens/home/gofish/CGoFishArrowCursorWnd.h"
#include "screens/home/gofish/CGoFishPictureWnd.h"
#include "screens/home/gofish/GoFishAnswers.h"
#include "screens/home/gofish/GoFishLessons.h"
#include "screens/home/gofish/GoFishSegments.h"
#include "speech/CKVSpeechClient.h"
#include "speech/KVResult.h"

IMPLEMENT_DYNCREATE(CCanvasGoFish, CCanvasBase)

namespace {

// The bit in a vocabulary record's flags that lets the word into the game.
constexpr int kGameFlag = 8;
constexpr int kVocabularyGroup = 25;
constexpr int kGamesMenu = 640;
constexpr int kHelpCommand = 801;
// The value of m_iFlyOver while no button has its hover effect running.
constexpr UINT kNoFlyOver = 1624;
constexpr RECT kPictureRect{84, 117, 716, 547};
// The same 632 by 430 picture as above, 50 pixels higher, which leaves room under it for the close
// button at 502.
constexpr RECT kEmbeddedPictureRect{84, 67, 716, 497};
constexpr UINT kBlinkMs = 250;
constexpr int kMutedVolume = -1;

// The picture window's buttons: name, id, cursor, shown at first.
struct ButtonRow {
  const wchar_t* m_pszName;
  int m_iId;
  WORD m_wCursor;
  BOOL m_bShow;
};
// The order matters for the bottles: these intact ones must enter m_aButtons before the broken
// ones that share their ids, because ShootBottle tells the two apart by position.
constexpr ButtonRow kButtons[] = {
    {L"ANI_GOFISH_DOOR", 1614, 168, TRUE},         {L"ANI_GOFISH_SOUND", 1621, 303, TRUE},
    {L"ANI_GOFISH_SPEAK", 1622, 303, TRUE},        {L"ANI_GOFISH_SRMIKE", 1630, 303, FALSE},
    {L"ANI_GOFISH_EYES", 1619, 303, TRUE},         {L"ANI_GOFISH_PAINTING", 1620, 303, TRUE},
    {L"ANI_GOFISH_ARROWRIGHT", 1607, 168, FALSE},  {L"ANI_GOFISH_ARROWLEFT", 1608, 168, FALSE},
    {L"ANI_GOFISH_BOTTLE", 1615, 303, TRUE},       {L"ANI_GOFISH_BOTTLE", 1616, 303, TRUE},
    {L"ANI_GOFISH_BOTTLE", 1617, 303, TRUE},
};
constexpr int kBrokenBottle = 100;  // broken bottle i has the id 1615 + i + 100

CMainFrame* MainWindow() {
  TWinApp* app = GetApp();
  return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

}  // namespace

// The engine stays off until OnCanvasSetActive has a chapter to play, so button and hover messages
// are ignored before that.
CCanvasGoFish::CCanvasGoFish() { m_engine.SetActive(false); }

CCanvasGoFish::~CCanvasGoFish() {
  DestroyControls();
  // DestroyControls leaves the close button alone, so it lasts through a deactivation and its
  // window has to be destroyed here.
  if (m_pClose && m_pClose->m_hWnd) m_pClose->DestroyWindow();
}

// Must come before the activation, which reads m_bEmbedded to choose between the lesson chooser
// and the higher picture with a close button.
void CCanvasGoFish::OnSelect(UINT, UINT parameter) { m_bEmbedded = parameter == 1; }

BOOL CCanvasGoFish::GetMainPaneRect(RECT& rc) {
  rc = RECT{5, 42, 790, 542};
  return TRUE;
}

void CCanvasGoFish::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  m_pLabelFont = std::make_unique<TTextStyle>(9, L"Arial", 400, false, false, false, false, false, 0);
  m_pBoldLabelFont = std::make_unique<TTextStyle>(9, L"Arial", 700, false, false, false, false, false, 0);
  auto label = [this](UINT id, const RECT& rc, const std::wstring& text, TTextStyle* font) {
    auto edit = std::make_unique<TEdit>();
    // Created without WS_VISIBLE; CreateLessonChooser shows the labels, and hides the lesson label
    // again when the screen is embedded.
    edit->Create(WS_CHILD | plat::ES_READONLY | plat::ES_MULTILINE, rc, this, id);
    edit->SetFont(font->GetFont());
    edit->SetBackColor(GetAppColor(L"WHITE_BACKGROUND"), FALSE);
    edit->SetTextColor(GetAppColor(L"BLACK_TEXT"), FALSE);
    edit->SetText(text);
    return edit;
  };
  if (!m_pInstructionLabel)
    m_pInstructionLabel = label(11, RECT{10, 45, 610, 65}, GetAppString(L"GOFISH_INSTRUCTION"), m_pLabelFont.get());
  if (!m_pLessonLabel)
    m_pLessonLabel = label(12, RECT{10, 66, 310, 86}, GetAppString(L"GOFISH_COMBO_LABEL"), m_pBoldLabelFont.get());
}

// ---- Activation ---------------------------------------------------------------------------

bool CCanvasGoFish::OpenSelectedChapter() {
  // Fails without a chooser, without a selected lesson, when the frame is no CMainFrame, or when
  // the frame cannot open the chapter; the callers then fall back to the last lesson that did
  // open.
  CDATAGCourseItems* item = m_pChooser ? SelectedLesson(*m_pChooser) : nullptr;
  CMainFrame* frame = dynamic_cast<CMainFrame*>(GetFrame());
  return item && frame && frame->OpenChapter(item->m_strName, TRUE);
}

bool CCanvasGoFish::CreateLessonChooser() {
  // The chooser is built and filled once and kept through later activations, so the player's
  // selection survives the rebuilding of the table.
  if (!m_pChooser) {
    m_pChooser = std::make_unique<CORVLessonComboBox>(this);
    m_pChooser->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::CBS_DROPDOWNLIST,
                       RECT{10, 87, 260, 337}, this, kChooserId);
    GoFishChooser chooser{m_pChooser.get(), GetLessonTypeIntermediate()};
    FillGoFishLessonCombo(chooser, kTrackComplete);
    m_pChooser->SetCurSel(0);
  }
  m_pInstructionLabel->ShowWindow(SW_SHOW);
  // An embedded game opens no chapter of its own: it plays with the vocabulary already loaded, so
  // the result is true while m_bChapterOpen stays as it was.
  if (m_bEmbedded) {
    m_pChooser->ShowWindow(SW_HIDE);
    m_pLessonLabel->ShowWindow(SW_HIDE);
    return true;
  }
  m_pChooser->ShowWindow(SW_SHOW);
  m_pLessonLabel->ShowWindow(SW_SHOW);
  if (OpenSelectedChapter()) {
    m_iLastSelection = m_pChooser->GetCurSel();
    m_bChapterOpen = true;
    return true;
  }
  // The selected lesson did not open. If an earlier one did, it is selected and opened again, so
  // the combo box and the loaded chapter agree; without one the first lesson is selected but not
  // opened, and the result is false.
  m_bChapterOpen = false;
  if (m_iLastSelection >= 0) {
    m_pChooser->SetCurSel(m_iLastSelection);
    m_bChapterOpen = OpenSelectedChapter();
  } else {
    m_pChooser->SetCurSel(0);
  }
  return m_bChapterOpen;
}

void CCanvasGoFish::OnLessonSelChange() {
  const int selection = m_pChooser->GetCurSel();
  // Picking the lesson already in play does not restart the game.
  if (selection == m_iLastSelection) return;
  if (OpenSelectedChapter()) {
    m_iLastSelection = selection;
    m_bChapterOpen = true;
  } else {
    // If lesson 2 is in play and lesson 5 fails to open, the selection goes back to 2 and chapter
    // 2 is opened again. The game then restarts as well, since the test below asks only whether a
    // chapter is open.
    m_bChapterOpen = false;
    if (m_iLastSelection >= 0) {
      m_pChooser->SetCurSel(m_iLastSelection);
      m_bChapterOpen = OpenSelectedChapter();
    }
  }
  if (m_bChapterOpen) {
    // The old table has to go first: SetupGameScreen appends to m_aButtons, which DestroyControls
    // empties, and the new words need a new deck and recogniser.
    OnCanvasKillActive();
    OnCanvasSetActive();
  }
}

void CCanvasGoFish::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  CreateLessonChooser();
  // The chooser's result is not needed here: a lesson that failed to open leaves m_bChapterOpen
  // false, and the screen then stays without a table.
  if (!m_bChapterOpen && !m_bEmbedded) return;
  if (m_pSpeech) m_pSpeech->Register();
  // Must be on before SetupGameScreen, whose PumpMessages handles messages only while the engine
  // is active.
  m_engine.SetActive(true);
  m_engine.InitControls();
  if (m_bEmbedded && !m_pClose) {
    m_pClose = std::make_unique<TButtonPush>();
    m_pClose->SetCommand(kCloseCommand);
    m_pClose->SetNotifyMode(0);
    RECT rc{540, 502, 740, 524};
    m_pClose->CreateButton(GetAppString(L"BUTTON_CLOSE_WINDOW"), &rc, this, 89, 90, 90, L"ANI_BUTTONS_PUSH", 1);
    m_pClose->ShowWindow(SW_SHOW);
  }
  const RECT& place = m_bEmbedded ? kEmbeddedPictureRect : kPictureRect;
  m_pPicture = std::make_unique<CGoFishPictureWnd>();
  m_pPicture->CreateFromResource(L"ANI_GOFISH_GOFISH640", place.left, place.top, place.right, place.bottom, this, this,
                                 0, 0, 0);
  // Keeps the picture's own painting from drawing over the buttons, labels and movie that are its
  // child windows.
  m_pPicture->ModifyStyle(0, WS_CLIPCHILDREN, 0);
  m_pPicture->SetCards(&m_aCards);
  m_pPicture->ShowWindow(SW_SHOW);
  SetupGameScreen();
  // Posted rather than called, so the engine's first step waits for the message loop instead of
  // running inside the activation.
  PostAdvance();
}

void CCanvasGoFish::SetupGameScreen() {
  m_engine.ShowState(22);
  m_pScoreFont = std::make_unique<TTextStyle>(10, GetAppString(L"FISH_FACE_NAME"), 400, false, false, false, false,
                                              false, 0);
  m_pSmallFont = std::make_unique<TTextStyle>(7, GetAppString(L"FISH_FACE_NAME"), 400, false, false, false, false,
                                              false, 0);
  for (const ButtonRow& row : kButtons) m_aButtons.push_back(MakeButton(row.m_pszName, row.m_iId, row.m_wCursor, row.m_bShow));
  // Frame 1 shows a switch as on, frame 0 as off. Both switches start from the engine's settings,
  // and the microphone is visible just in speech mode.
  if (CGoFishAnimation* sound = GetButton(CGoFishEngine::kSoundSwitch)) sound->SetFrame(m_engine.IsSoundOn() ? 1 : 0);
  if (CGoFishAnimation* speak = GetButton(CGoFishEngine::kVoiceSwitch)) speak->SetFrame(m_engine.IsSpeechMode() ? 1 : 0);
  if (CGoFishAnimation* mike = GetButton(CGoFishEngine::kMicrophone))
    mike->ShowWindow(m_engine.IsSpeechMode() ? SW_SHOW : SW_HIDE);
  for (int i = 0; i < 3; ++i) {
    auto broken = std::make_unique<CGoFishAnimation>();
    RECT layout{};
    COLORREF c1 = 0;
    COLORREF c2 = 0;
    LoadLayoutString(static_cast<UINT>(1615 + i), layout, c1, c2, false, false);
    // Each broken bottle is created hidden and has the same id as its intact one, 1615 to 1617.
    // That is why GetButton prefers a visible window, and why the broken ones are added after the
    // intact ones.
    if (broken->Create(m_pPicture.get(), L"ANI_GOFISH_BOTTLEBROKEN", 1615 + i, 163, FALSE)) {
      // A click on it would carry the intact bottle's id and run ShootBottle again.
      broken->SetClickable(FALSE);
      m_aButtons.push_back(std::move(broken));
    }
  }
  // OnHover has an effect for these two alone: the eyes (1619) and the painting (1620).
  for (int id : {1619, 1620})
    if (CGoFishAnimation* hover = GetButton(id)) hover->SetHover(TRUE);
  m_pPrompt = MakeLabel(kPromptId);
  // MakeLabel makes read-only fields, but the player types answers into this one, so it is made
  // writable and can be reached with Tab.
  m_pPrompt->ModifyStyle(plat::ES_READONLY, WS_TABSTOP, 0);
  m_pPrompt->SetReadOnly(FALSE);
  m_pPrompt->SetFont(m_pSmallFont->GetFont());
  m_pPrompt->SetFocus();
  // Read after the chapter is open, because the words come from its data. The same list goes to
  // the engine and to the recogniser, so a word that can be asked can also be heard.
  m_aWords = GameWords();
  m_engine.InitData(m_aWords);
  std::wstring grammar;
  if (InfoManager* store = GetInfoManager()) store->GetChapterDataManager().GetGrammarName(grammar, kVocabularyGroup);
  SROpen(m_aWords, grammar);
  LockUpdates(true);
  m_apScores[0] = MakeLabel(1609);
  m_apScores[1] = MakeLabel(1610);
  for (auto& score : m_apScores) {
    score->SetFont(m_pScoreFont->GetFont());
    score->SetText(L"0");
  }
  m_pMessage = MakeLabel(1611);
  m_pMessage->SetFont(m_pSmallFont->GetFont());
  m_pDeckCounter = MakeLabel(1623);
  m_pDeckCounter->SetFont(m_pSmallFont->GetFont());
  // The label has to exist by now, since SetDeckCounter drops the text when there is none.
  m_engine.UpdateDeckCounter();
  for (int i = 0; i < CGoFishEngine::kSlots; ++i) m_aCards[static_cast<std::size_t>(i)].Init(m_pPicture.get(), i);
  m_aHotSpots.clear();
  // Places in the picture that react without a button window of their own. One whose layout string
  // cannot be loaded is left out and takes no clicks.
  for (int id : {1629, 1627, 1612}) {
    RECT rc{};
    COLORREF c1 = 0;
    COLORREF c2 = 0;
    if (LoadLayoutString(static_cast<UINT>(id), rc, c1, c2, false, false)) m_aHotSpots.push_back({rc, id});
  }
  Invalidate(FALSE);
  LockUpdates(false);
  // Handles the waiting messages, paints among them, so the table can appear before the game takes
  // its first step.
  PumpMessages();
}

std::unique_ptr<CGoFishAnimation> CCanvasGoFish::MakeButton(const wchar_t* name, int id, WORD cursor, BOOL show) {
  auto button = std::make_unique<CGoFishAnimation>();
  // A failure is traced and the object still joins the list; GetButton passes over entries that
  // have no window.
  if (!button->Create(m_pPicture.get(), name, id, cursor, show)) Trace(L"CCanvasGoFish: no %s\n", name);
  return button;
}

std::unique_ptr<TEdit> CCanvasGoFish::MakeLabel(UINT id, const COLORREF*) {
  RECT rc{};
  COLORREF background = 0xFFFFFF;
  COLORREF text = 0;
  LoadLayoutString(id, rc, background, text, false, false);
  auto edit = std::make_unique<TEdit>();
  edit->Create(WS_CHILD | WS_VISIBLE | plat::ES_MULTILINE | plat::ES_READONLY, rc, m_pPicture.get(), id);
  edit->SetReadOnly(TRUE);
  edit->SetBackColor(background, FALSE);
  edit->SetTextColor(text, FALSE);
  return edit;
}

// Finds a button by id in two passes. The first wants a visible window, so that for a bottle id it
// returns whichever of the intact and broken ones is showing; the second accepts a hidden one,
// without which the arrows and the microphone could not be found in order to show them. Callers
// must expect null.
CGoFishAnimation* CCanvasGoFish::GetButton(int id) const {
  for (const auto& button : m_aButtons)
    if (button && button->m_hWnd && button->GetCommandId() == id && button->IsWindowVisible() == TRUE) return button.get();
  for (const auto& button : m_aButtons)
    if (button && button->m_hWnd && button->GetCommandId() == id) return button.get();
  return nullptr;
}

std::vector<GoFishWord> CCanvasGoFish::GameWords() const {
  std::vector<GoFishWord> words;
  InfoManager* store = GetInfoManager();
  DataMap* list = store ? store->GetChapterDataManager().GetIdMap(L"Vocabulary") : nullptr;
  if (!list) return words;
  DataMap::Position pos = list->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* record = nullptr;
    list->GetNextSorted(pos, id, record);
    const auto* word = dynamic_cast<const CDATACVocabulary*>(record);
    // The cast gives null for a record of another kind, which is skipped. The flag is tested as a
    // bit: flags of 12 (8 + 4) let a word in, flags of 4 do not.
    if (!word || !(word->m_iFlags & kGameFlag)) continue;
    words.push_back({word->m_iID, gofish::MakeAnswerText(word->m_strArticle, word->m_strWord),
                     gofish::MakeAnswerText(word->m_strText, word->m_strText2), word->m_strSoundName,
                     word->m_strPictureName});
  }
  return words;
}

// Pauses and resumes a game whose table stays in place, unlike OnCanvasSetActive and
// OnCanvasKillActive, which build and destroy it. The idle timer stops too, so time spent away
// from the screen does not count as idling.
void CCanvasGoFish::ActivateCanvas(BOOL activate) {
  CCanvasBase::ActivateCanvas(activate);
  if (activate) {
    m_engine.OnActivated();
    if (m_pIdleTimer) m_pIdleTimer->StartTimer();
  } else {
    m_engine.OnDeactivated();
    if (m_pIdleTimer) m_pIdleTimer->StopTimer();
  }
}

void CCanvasGoFish::OnCanvasKillActive() {
  // Listening ends before the context closes, and both happen while the client still exists,
  // because DestroyControls deletes it.
  if (m_pSpeech) {
    m_engine.SRStop();
    m_pSpeech->CloseContext(0);
    m_pSpeech->Unregister();
  }
  // Switched off before the windows go, so that a click or hover message still in the queue finds
  // an inactive engine and is dropped.
  m_engine.SetActive(false);
  ShowCharBar(false);
  DestroyControls();
  CCanvasBase::OnCanvasKillActive();
}

void CCanvasGoFish::DetachSound() {
  // The sound belongs to someone else and can outlast the table, so the listener has to be removed
  // or a later end of the sound would call into a screen that is gone.
  if (m_pListenedSound) {
    m_pListenedSound->RemoveListener(this);
    m_pListenedSound = nullptr;
  }
}

// Runs at deactivation and again in the destructor, so each step must cope with things already
// gone. What can call back goes first (sound, timers, recogniser, movie), then the controls and
// cards, and last the picture window they live in.
void CCanvasGoFish::DestroyControls() {
  DetachSound();
  m_pIdleTimer.reset();
  m_pBlinkTimer.reset();
  m_pSpeech.reset();
  if (m_pMovie) {
    m_pMovie->Close();
    if (m_pMovie->m_hWnd) m_pMovie->DestroyWindow();
    m_pMovie.reset();
  }
  m_pRules.reset();
  m_aButtons.clear();
  m_pPrompt.reset();
  m_pMessage.reset();
  for (auto& score : m_apScores) score.reset();
  m_pDeckCounter.reset();
  for (CGoFishCard& card : m_aCards) card.Clear();
  m_aHotSpots.clear();
  if (m_pPicture) {
    if (m_pPicture->m_hWnd) m_pPicture->DestroyWindow();
    m_pPicture.reset();
  }
  m_engine.InitControls();
}

// ---- Messages -----------------------------------------------------------------------------

bool CCanvasGoFish::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // wParam carries the button id of a click or a hover, or the score of a spoken answer. The other
  // two messages carry nothing.
  switch (msg) {
    case WM_GOFISH_ADVANCE:
      m_engine.OnAdvance();
      *result = 0;
      return true;
    case WM_GOFISH_IDLE:
      m_engine.OnIdle();
      *result = 0;
      return true;
    case WM_GOFISH_CLICK:
      OnButton(static_cast<int>(wParam));
      *result = 0;
      return true;
    case WM_GOFISH_HOVER:
      OnHover(static_cast<int>(wParam));
      *result = 0;
      return true;
    case WM_GOFISH_SCORE:
      m_engine.OnSpeechScore(static_cast<int>(wParam));
      *result = 0;
      return true;
    default:
      break;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

void CCanvasGoFish::OnLButtonUp(UINT flags, POINT pt) {
  if (m_pPicture) {
    OnPictureButtonUp(pt);
    return;
  }
  CCanvasBase::OnLButtonUp(flags, pt);
}

BOOL CCanvasGoFish::OnSetCursor(HWND hwnd, UINT hitTest, UINT message) {
  // With a table on screen this sets the cursor itself and returns TRUE, which stops the default
  // handling from putting another one in its place.
  if (!m_bChapterOpen && !m_bEmbedded) return CCanvasBase::OnSetCursor(hwnd, hitTest, message);
  OnSetCursorMessage(hwnd);
  return TRUE;
}

BOOL CCanvasGoFish::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the control's id and the high word its notification code; other
  // notices of the chooser go to the base class.
  if ((wParam & 0xFFFF) == kChooserId && ((wParam >> 16) & 0xFFFF) == plat::CBN_SELCHANGE) {
    OnLessonSelChange();
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

LRESULT CCanvasGoFish::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (id == kHelpCommand) {
    if (CMainFrame* main = MainWindow()) main->PostMessage(WM_NAVIGATE, kHelpCommand, data);
    return 0;
  }
  if (id == static_cast<WPARAM>(kCloseCommand)) {
    // Posted, so the window closes after the button's own handler has returned.
    if (GetFrame()) GetFrame()->PostMessage(WM_CLOSE, 0, 0);
    return 0;
  }
  return CCanvasBase::OnORVButtonUp(id, data);
}

// Gives the command of the first spot that holds the point, or 0 for none, so no hot spot may have
// the id 0. The point must be in the picture window's coordinates.
int CCanvasGoFish::HotSpotAt(POINT pt) const {
  for (const HotSpot& spot : m_aHotSpots)
    if (plat::PtInRect(&spot.m_rc, pt)) return spot.m_iCommand;
  return 0;
}

void CCanvasGoFish::OnPictureButtonUp(POINT pt) {
  if (m_engine.IsBusy() || !m_pPicture) return;
  // Hot spots come before the cards, so a spot lying over a card gets the click.
  if (const int spot = HotSpotAt(pt)) {
    PostMessage(WM_GOFISH_CLICK, static_cast<WPARAM>(spot), 0);
    return;
  }
  for (int slot = 0; slot < CGoFishEngine::kSlots; ++slot) {
    const CGoFishCard& card = m_aCards[static_cast<std::size_t>(slot)];
    if (card.IsShown() && plat::PtInRect(&card.GetRect(), pt)) {
      // Slot 2 posts kFirstCommand + 2. An empty slot posts nothing, as a card must be shown to
      // count.
      PostMessage(WM_GOFISH_CLICK, static_cast<WPARAM>(CGoFishCard::kFirstCommand + slot), 0);
      return;
    }
  }
}

void CCanvasGoFish::OnButton(int id) {
  // The engine is tested again although the sender may have done so: the click was posted, and the
  // engine can have become busy or inactive before it arrived.
  if (!m_engine.IsActive() || m_engine.IsBusy()) return;
  switch (id) {
    case 1614:
      ConfirmExit();
      return;
    case 1615:
    case 1616:
    case 1617:
      ShootBottle(id - 1615);
      return;
    case 1627:
      ShowRules();
      return;
    case CGoFishEngine::kSoundSwitch:
      // The engine changes the setting first; the frame is then set from its new state, so the
      // picture cannot disagree with the engine.
      m_engine.OnCommand(id);
      if (CGoFishAnimation* sound = GetButton(id)) sound->SetFrame(m_engine.IsSoundOn() ? 1 : 0);
      return;
    case CGoFishEngine::kVoiceSwitch:
      m_engine.OnCommand(id);
      if (CGoFishAnimation* speak = GetButton(id)) speak->SetFrame(m_engine.IsSpeechMode() ? 1 : 0);
      if (CGoFishAnimation* mike = GetButton(CGoFishEngine::kMicrophone))
        mike->ShowWindow(m_engine.IsSpeechMode() ? SW_SHOW : SW_HIDE);
      return;
    default:
      // Card slots, arrows and the remaining hot spots are the engine's business.
      m_engine.OnCommand(id);
      return;
  }
}

void CCanvasGoFish::OnHover(int id) {
  // An id equal to m_iFlyOver is already showing its effect; without this test the eyes would
  // start over with each hover message.
  if (!m_engine.IsActive() || m_engine.IsBusy() || id == m_iFlyOver) return;
  m_iFlyOver = id;
  if (id == 1619) PlayEyes();
  if (id == 1620)
    if (CGoFishAnimation* painting = GetButton(1620)) painting->SetFrame(1);
}

void CCanvasGoFish::OnSetCursorMessage(HWND hwnd) {
  // The pointer over the bare picture or the screen itself means that it has left the buttons: the
  // painting goes back to frame 0, the eyes stop, and the next hover can start an effect again.
  if ((m_pPicture && hwnd == m_pPicture->m_hWnd) || hwnd == m_hWnd) {
    if (m_iFlyOver != static_cast<int>(kNoFlyOver)) {
      if (CGoFishAnimation* painting = GetButton(1620)) painting->SetFrame(0);
      if (CGoFishAnimation* eyes = GetButton(1619)) eyes->Stop();
      m_iFlyOver = kNoFlyOver;
    }
  }
  // While the rules are open or the engine is busy a click on the table does not play, so the
  // plain arrow below is used even over cards and hot spots.
  if (!m_pRules && !m_engine.IsBusy() && m_pPicture) {
    POINT pt{};
    plat::GetCursorPos(&pt);
    m_pPicture->ScreenToClient(&pt);
    if (const int spot = HotSpotAt(pt)) {
      // Spot 1629 shows the "no" cursor, the other spots the hand.
      plat::SetCursor(spot == 1629 ? plat::LoadCursorW(nullptr, IDC_NO) : plat::LoadCursorW(nullptr, IDC_HAND));
      return;
    }
    for (const CGoFishCard& card : m_aCards)
      if (card.IsShown() && plat::PtInRect(&card.GetRect(), pt)) {
        plat::SetCursor(plat::LoadCursorW(nullptr, IDC_HAND));
        return;
      }
  }
  plat::SetCursor(plat::LoadCursorW(nullptr, IDC_ARROW));
}

// Sees keys and clicks before the control they are meant for. The order decides who gets them:
// first the engine's OnPress, then the open rules, then the answer prompt and the arrow keys; what
// nobody takes goes on to the base class.
BOOL CCanvasGoFish::PreTranslateMessage(plat::MSG* msg) {
  if (!m_engine.IsActive()) return CCanvasBase::PreTranslateMessage(msg);
  // A mouse move is reported to the engine as well, but the answer is dropped, so moves still
  // reach their window.
  if (msg->message == WM_MOUSEMOVE) m_engine.OnPress() ? void() : void();
  if (msg->message != WM_KEYDOWN && msg->message != WM_LBUTTONDOWN) return CCanvasBase::PreTranslateMessage(msg);
  if (m_engine.OnPress()) return TRUE;
  if (m_pRules) {
    // The key or click that closes the rules is used up, so it does not also play a card or type a
    // letter.
    HideRules();
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN) return CCanvasBase::PreTranslateMessage(msg);
  const int state = m_engine.GetState();
  // Enter hands in the typed answer just when the engine is in state 4, speech mode is off and the
  // prompt has the focus.
  if (msg->wParam == VK_RETURN && !m_engine.IsSpeechMode() && state == 4 && m_pPrompt && msg->hwnd == m_pPrompt->m_hWnd) {
    m_engine.ProcessAnswer(m_pPrompt->GetWindowText());
    return TRUE;
  }
  // The arrow keys stand for the two arrow buttons when the hand has more cards than there are
  // slots. In other states they pass through, so in state 4 they still move the caret in the
  // prompt.
  if ((msg->wParam == VK_RIGHT || msg->wParam == VK_LEFT) && (state == 3 || state == 7) &&
      m_engine.GetHand(CGoFishEngine::kPlayer).size() > CGoFishEngine::kSlots) {
    PostMessage(WM_GOFISH_CLICK, msg->wParam == VK_RIGHT ? CGoFishEngine::kRightArrow : CGoFishEngine::kLeftArrow, 0);
    return TRUE;
  }
  return CCanvasBase::PreTranslateMessage(msg);
}

void CCanvasGoFish::ShowRules() {
  if (!m_pRules) {
    m_pRules = std::make_unique<CGoFishAnimation>();
    m_pRules->Create(m_pPicture.get(), L"ANI_GOFISH_RULES", 1613, 165, TRUE);
  }
  // With a null window to insert after and both size and position kept, this just raises the rules
  // above the other children of the picture.
  if (m_pRules->m_hWnd) m_pRules->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (m_pMessage) m_pMessage->ShowWindow(SW_HIDE);
}

void CCanvasGoFish::HideRules() {
  if (m_pMessage) m_pMessage->ShowWindow(SW_SHOW);
  // A null m_pRules is what PreTranslateMessage and OnSetCursorMessage read as "no rules open", so
  // the object must go, not merely be hidden.
  m_pRules.reset();
}

void CCanvasGoFish::ConfirmExit() {
  CGoFishAnimation* door = GetButton(1614);
  // The door shows frame 1 for as long as the question is open and goes back to frame 0 whatever
  // the answer.
  if (door) door->SetFrame(1);
  const int answer = plat::MessageBox(m_hWnd, GetAppString(L"GoFish_Verify_Exit"), L"", MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES) {
    if (m_bEmbedded) {
      if (GetFrame()) GetFrame()->PostMessage(WM_CLOSE, 0, 0);
    } else if (GetFrame()) {
      // Posted, so this screen is still there when the door is set back below. An embedded game
      // closes its frame instead of returning to the menu.
      GetFrame()->PostMessage(WM_NAVIGATE, kGamesMenu, 0);
    }
  }
  if (door) door->SetFrame(0);
}

// Swaps an intact bottle for its broken one. Index 1 means id 1616, which two buttons have: the
// first in m_aButtons is the intact one and is hidden, the second is shown. GetButton would find
// just one of them, hence the loop.
void CCanvasGoFish::ShootBottle(int index) {
  m_engine.PlaySound(L"SND_GOFISH_GUNSHOT", false);
  int seen = 0;
  for (const auto& button : m_aButtons) {
    if (!button || button->GetCommandId() != 1615 + index) continue;
    button->ShowWindow(seen == 0 ? SW_HIDE : SW_SHOW);
    ++seen;
  }
}

// ---- The table's side of the rules --------------------------------------------------------

std::wstring CCanvasGoFish::Text(const wchar_t* variable) { return GetAppString(variable); }

void CCanvasGoFish::PostAdvance() {
  // The step runs when OnMessage receives the message on the window's thread, so it may be
  // requested from another thread, such as the one that reports the end of a sound.
  if (m_hWnd) plat::PostMessageW(m_hWnd, WM_GOFISH_ADVANCE, 0, 0);
}

void CCanvasGoFish::PostIdle() {
  if (m_hWnd) PostMessage(WM_GOFISH_IDLE, 0, 0);
}

// Goes from id to times in two steps: the string table gives the name of an app string, and that
// string holds the start and end. False means that no segment is playing, so the caller must not
// wait for its end.
bool CCanvasGoFish::StartSegment(int segmentId) {
  std::wstring variable;
  if (!plat::LoadString(static_cast<UINT>(segmentId), variable)) return false;
  long start = 0;
  long end = 0;
  if (!gofish::ParseSegmentTimes(GetAppString(variable), start, end)) return false;
  if (!m_pMovie || m_pMovie->GetState() == TMovieWnd::kStateNone) return false;
  // Comes after the checks, so a segment that cannot be played stops nothing.
  if (TWinApp* app = GetApp()) app->StopAll(2);
  m_pMovie->PlaySegment(static_cast<int>(start), static_cast<int>(end), L"");
  return m_pMovie->Play() != FALSE;
}

void CCanvasGoFish::StopMovie() {
  if (m_pMovie && m_pMovie->GetState() != TMovieWnd::kStateNone) m_pMovie->Stop();
}

void CCanvasGoFish::MuteMovie(bool mute) {
  if (!m_pMovie) return;
  if (mute) {
    // A volume of 200 is muted as -200 and later set back to 200; a volume of 0 or less has no
    // negative to use, so -1 stands in. Unmuting restores what the last mute saved, so mute once
    // and then unmute: a second mute would save the muted value.
    m_iSavedVolume = m_pMovie->GetVolume();
    m_pMovie->SetVolume(m_iSavedVolume > 0 ? -m_iSavedVolume : kMutedVolume);
  } else {
    m_pMovie->SetVolume(m_iSavedVolume);
  }
}

void CCanvasGoFish::StopAll(int what) {
  if (TWinApp* app = GetApp()) app->StopAll(what);
}

IGoFishTable::SoundStart CCanvasGoFish::StartSound(const std::wstring& name, bool notify) {
  // One sound at most is listened to, so the end of an earlier sound cannot be taken for the end
  // of this one.
  DetachSound();
  TSound* sound = GetFrame() ? GetFrame()->PlayFrameSound(name, 0, TRUE, TRUE) : nullptr;
  if (!sound) return SoundStart::kNotCreated;
  if (!notify) return SoundStart::kPlaying;
  // Added before the status is read: in the other order the sound could end between the two and
  // nobody would be told.
  sound->AddListener(TMemberCallback<CCanvasGoFish, SoundEvent>(this, &CCanvasGoFish::SoundDone), this);
  m_pListenedSound = sound;
  // A sound that stopped before its listener was there is done.
  return sound->GetStatus() == TSound::Playing ? SoundStart::kPlaying : SoundStart::kStopped;
}

void CCanvasGoFish::SoundDone(SoundEvent* event) {
  // The sound timer's thread: only the engine's atomic end and a posted step.
  if (event && event->m_iCode == SoundEvent::Stopped) m_engine.SoundDone();
}

void CCanvasGoFish::SetMessage(const std::wstring& text) {
  if (m_pMessage) m_pMessage->SetText(text);
}

void CCanvasGoFish::SetPrompt(const std::wstring& text) {
  if (m_pPrompt) m_pPrompt->SetText(text);
}

void CCanvasGoFish::FocusPrompt(bool selectAll) {
  if (!m_pPrompt) return;
  // 0 to -1 selects the whole text, so the next key typed replaces the old answer.
  if (selectAll) m_pPrompt->SetSel(0, -1);
  m_pPrompt->SetFocus();
}

void CCanvasGoFish::ShowAnswerHint(const std::wstring& text, int from, int to) {
  // The part from from to to is selected before the box opens, so the player sees it behind the
  // message; a negative from leaves the selection alone. The box takes the focus, which is given
  // back afterwards.
  if (m_pPrompt && from >= 0) m_pPrompt->SetSel(from, to);
  plat::MessageBox(m_hWnd, text, GetAppString(L"GoFish_Wrong_Answer_Caption").c_str(), MB_OK | MB_ICONERROR);
  if (m_pPrompt) m_pPrompt->SetFocus();
}

void CCanvasGoFish::SetScore(int who, int score) {
  // Label 1 is for kRusty; any other value of who goes to label 0.
  if (auto& label = m_apScores[static_cast<std::size_t>(who == CGoFishEngine::kRusty ? 1 : 0)])
    label->SetText(std::to_wstring(score));
}

void CCanvasGoFish::SetDeckCounter(int pairsLeft, int cardsLeft) {
  // Five pairs and twelve cards left read "5-12".
  if (m_pDeckCounter) m_pDeckCounter->SetText(std::to_wstring(pairsLeft) + L"-" + std::to_wstring(cardsLeft));
}

void CCanvasGoFish::LockUpdates(bool) {}

void CCanvasGoFish::ClearSlots() {
  for (CGoFishCard& card : m_aCards) card.Clear();
}

void CCanvasGoFish::LoadSlot(int slot, const GoFishWord& word) {
  // The slot is not checked here, unlike in the two methods below, so it must lie from 0 to kSlots
  // - 1.
  m_aCards[static_cast<std::size_t>(slot)].Load(word.m_iId, word.m_strPicture, word.m_strCaption);
}

void CCanvasGoFish::HighlightSlot(int slot, bool on) {
  // A slot outside the table, such as -1, is ignored.
  if (slot >= 0 && slot < CGoFishEngine::kSlots) m_aCards[static_cast<std::size_t>(slot)].SetHighlight(on);
}

void CCanvasGoFish::FlashSlot(int slot) {
  if (slot >= 0 && slot < CGoFishEngine::kSlots) m_aCards[static_cast<std::size_t>(slot)].Flash();
}

void CCanvasGoFish::ShowArrows(bool show) {
  for (int id : {CGoFishEngine::kRightArrow, CGoFishEngine::kLeftArrow})
    if (CGoFishAnimation* arrow = GetButton(id)) arrow->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CCanvasGoFish::PlayEyes() {
  if (CGoFishAnimation* eyes = GetButton(1619)) eyes->PlayAll(0);
}

// ---- Movie --------------------------------------------------------------------------------

void CCanvasGoFish::SetupMovie() {
  // Needs the picture window as parent and does nothing when a movie object exists.
  if (m_pMovie || !m_pPicture) return;
  m_pMovie = std::make_unique<CGoFishArrowCursorWnd>();
  const TMemberCallback<CCanvasGoFish, TMovieEvent> done(this, &CCanvasGoFish::MovieSegmentDone);
  const TMemberCallback<CCanvasGoFish, TMovieEvent> click(this, &CCanvasGoFish::OnMovieClick);
  const TMemberCallback<CCanvasGoFish, TMovieEvent> move(this, &CCanvasGoFish::OnMovieMouseMove);
  m_pMovie->SetOnSegmentDone(&done);
  m_pMovie->SetOnClick(&click);
  m_pMovie->SetOnMouseMove(&move);
  if (!m_pMovie->Open(GetMoviePath(L"GoFish.MOV"))) {
    // The object is kept after a failure, so later calls return at the first line and do not try
    // the file again until DestroyControls has dropped it.
    TraceError(L"CCanvasGoFish: the movie GoFish.MOV cannot be played\n");
    return;
  }
  RECT rc{};
  COLORREF c1 = 0;
  COLORREF c2 = 0;
  LoadLayoutString(kMovieId, rc, c1, c2, false, false);
  plat::OffsetRect(&rc, 0, -1);
  m_pMovie->Create(L"", rc, m_pPicture.get(), static_cast<int>(kMovieId), FALSE, TRUE, FALSE);
  m_pMovie->ShowWindow(SW_SHOW);
}

void CCanvasGoFish::MovieSegmentDone(TMovieEvent*) { m_engine.MovieSegmentDone(); }

void CCanvasGoFish::OnMovieClick(TMovieEvent* event) {
  if (!event || !m_pMovie || !m_pPicture || m_engine.IsBusy()) return;
  // The event packs x in the low word and y in the high word: 0x0014000A is x 10, y 20. The casts
  // to short keep the sign, so 0xFFFF becomes -1 and not 65535.
  POINT pt{static_cast<short>(event->m_iValue & 0xFFFF), static_cast<short>((event->m_iValue >> 16) & 0xFFFF)};
  // Hot spots are in picture coordinates and the event is in the movie's, so the point goes by way
  // of the screen.
  m_pMovie->ClientToScreen(&pt);
  m_pPicture->ScreenToClient(&pt);
  if (const int spot = HotSpotAt(pt)) PostMessage(WM_GOFISH_CLICK, static_cast<WPARAM>(spot), 0);
}

void CCanvasGoFish::OnMovieMouseMove(TMovieEvent* event) {
  if (!event || !m_pMovie || !m_pPicture) return;
  POINT pt{static_cast<short>(event->m_iValue & 0xFFFF), static_cast<short>((event->m_iValue >> 16) & 0xFFFF)};
  m_pMovie->ClientToScreen(&pt);
  m_pPicture->ScreenToClient(&pt);
  const int spot = HotSpotAt(pt);
  // The movie window is told about the two spots that have a cursor of their own, and the cursor
  // is also set at once. Unlike a click, this goes on while the engine is busy.
  m_pMovie->SetOverHotSpots(spot == 1629, spot == 1612);
  if (spot == 1629) plat::SetCursor(plat::LoadCursorW(nullptr, IDC_NO));
  if (spot == 1612) plat::SetCursor(plat::LoadCursorW(nullptr, IDC_HAND));
}

// ---- Speech -------------------------------------------------------------------------------

void CCanvasGoFish::SROpen(const std::vector<GoFishWord>& words, const std::wstring& grammar) {
  Trace(L"CCanvasGoFish::SROpen( %s )\n", grammar);
  // A client left from an earlier table is stopped and closed first, so two never listen at once.
  if (m_pSpeech) {
    m_engine.SRStop();
    m_pSpeech->CloseContext(0);
    m_pSpeech.reset();
  }
  m_pSpeech = std::make_unique<CKVSpeechClient>(1, &CCanvasGoFish::SRResult, &CCanvasGoFish::SRState, this);
  int error = m_pSpeech->OpenTempContext(L"tempo");
  if (error == 0) {
    // The microphone rests while the vocabulary is filled, and resumes even if a word was refused.
    // The first refused word ends the filling, and the launch below is then skipped.
    m_pSpeech->PauseMic();
    for (const std::wstring& word : gofish::RecogniserWords(words)) {
      error = m_pSpeech->AddWord(L"Word", word);
      if (error != 0) break;
    }
    m_pSpeech->ResumeMic();
  }
  if (error == 0) {
    m_pSpeech->SetActivate(1, 0);
    error = m_pSpeech->Launch();
  }
  if (error != 0) {
    TraceError(L"Speech Rec Not Started -- Err: %d\n", error);
    // Without a client HasRecogniser is false and MicOn gives -1, which tells the engine that
    // there is no speech; the table itself is set up regardless.
    m_pSpeech.reset();
  }
}

bool CCanvasGoFish::HasRecogniser() { return m_pSpeech != nullptr; }

int CCanvasGoFish::MicOn() { return m_pSpeech ? m_pSpeech->SetMicOn(1) : -1; }

void CCanvasGoFish::MicOff() {
  if (m_pSpeech) m_pSpeech->SetMicOff();
}

void CCanvasGoFish::ShowMicrophone(int state, bool blinking) {
  if (CGoFishAnimation* mike = GetButton(CGoFishEngine::kMicrophone)) mike->SetFrame(state);
  if (!blinking) {
    m_pBlinkTimer.reset();
    return;
  }
  // A timer already running is kept, so repeated calls while blinking do not restart the interval.
  if (!m_pBlinkTimer) {
    m_pBlinkTimer = std::make_unique<TTimer>(kBlinkMs, TRUE);
    const TMemberCallback<CCanvasGoFish, void> tick(this, &CCanvasGoFish::OnBlinkTick);
    m_pBlinkTimer->SetCallback(&tick);
    m_pBlinkTimer->StartTimer();
  }
}

void CCanvasGoFish::OnBlinkTick(void*) { m_engine.OnBlinkTick(); }

// Static because the client calls a plain function; the screen comes back through the user pointer
// given in SROpen. Results that arrive without a client are ignored.
int CCanvasGoFish::SRResult(const KVResult* result, void* user) {
  auto* screen = static_cast<CCanvasGoFish*>(user);
  if (!result || !screen || !screen->m_pSpeech) return 0;
  std::vector<gofish::RecognitionEntry> nbest;
  KVResult entry;
  // A return of 0 means that an entry was filled in, so the loop gathers the recogniser's
  // alternatives until the first other value.
  if (screen->m_pSpeech->GetFirstResult(entry) == 0) {
    do {
      nbest.push_back({entry.strText, entry.wScore});
    } while (screen->m_pSpeech->GetNextResult(entry) == 0);
  }
  // With no answer expected there is nothing to compare with, so the result is dropped and no
  // score is posted.
  if (screen->m_engine.GetExpectedAnswer().empty()) return 0;
  const int score = screen->m_engine.ScoreResult({result->strText, result->wScore}, nbest);
  screen->PostMessage(WM_GOFISH_SCORE, static_cast<WPARAM>(score), 0);
  return 0;
}

void CCanvasGoFish::SRState(WORD state, WORD, void* user) {
  auto* screen = static_cast<CCanvasGoFish*>(user);
  if (!screen) {
    TraceError(L"Could not get a valid view\n");
    return;
  }
  screen->m_engine.OnRecogniserState(state);
}

// ---- Frame services -----------------------------------------------------------------------

void CCanvasGoFish::PumpMessages() {
  TWinApp* app = GetApp();
  plat::MSG msg;
  // The peek leaves the message in the queue for PumpMessage to take. The engine is tested each
  // time round because a handled message may have ended the game.
  while (app && m_engine.IsActive() && plat::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!app->PumpMessage()) {
      // PumpMessage has taken the quit message out of the queue; it is posted again so that the
      // outer loop ends too.
      plat::PostQuitMessage(0);
      return;
    }
  }
}

void CCanvasGoFish::ShowCharBar(bool show) {
  CMainFrame* frame = dynamic_cast<CMainFrame*>(GetFrame());
  if (!frame) return;
  if (show)
    frame->ShowCharBar(TRUE, &m_ptCharBar);
  else
    m_ptCharBar = frame->ShowCharBar(FALSE, nullptr);
}

void CCanvasGoFish::StartIdleTimer() {
  // Replaces any earlier timer, so the idle count has one source of ticks; ActivateCanvas stops
  // and restarts this one.
  m_pIdleTimer = std::make_unique<TTimer>(CGoFishEngine::kIdleTickMs, TRUE);
  const TMemberCallback<CCanvasGoFish, void> tick(this, &CCanvasGoFish::OnIdleTick);
  m_pIdleTimer->SetCallback(&tick);
  m_pIdleTimer->StartTimer();
}

void CCanvasGoFish::OnIdleTick(void*) { m_engine.OnIdleTick(); }
