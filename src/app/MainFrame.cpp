/*
 * Runs the program's frame window, as the main frame or as an embedded one with a parent frame.
 * OnCreate registers the screens from one table, takes over the parent's lesson when embedded, and
 * switches to the first screen; later changes of screen can arrive as WM_NAVIGATE. A main frame
 * also builds the menu bar, the header picture and the browser link, stores the window placement
 * on closing and ends the message loop. An embedded frame reports its end to the parent, which
 * then enables itself again. The thread start flag and the cached store are shared by the whole
 * process.
 */
#include "app/MainFrame.h"

#include "app/ActivityMenuPanel.h"
#include "app/MainMenuBar.h"
#include "app/ORVApp.h"
#include "app/UserPreferences.h"
#include "app/download/TInternetManager.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/windows/BrowserHost.h"
#include "framework/windows/TCanvas.h"
#include "framework/drawing/TResourceBackDrop.h"
#include "framework/text/TTextManager.h"
#include "framework/base/Trace.h"
#include "platform/core/FileSystem.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

IMPLEMENT_DYNAMIC(CMainFrame, TFrameWindow)

namespace {

// One table row: the canvas id, the runtime class looked up by name, and the flags handed to
// RegisterCanvas. A class may serve several ids, as CCanvasExercise does for 509, 511 and 512.
struct ScreenRow {
  UINT m_nCanvasId;
  const char* m_pszClass;
  DWORD m_dwFlags;
};

// The program's screens in registration order; rows 1 to 5 belong to every frame.
constexpr ScreenRow kScreens[] = {
    {642, "CCanvasGoFish", 0x818},
    {644, "CCanvasGoFishSmall", 0x40818},
    {561, "CCanvasConversationSmall", 0x40818},
    {560, "CCanvasConversationIntro", 0x40058},
    {515, "CCanvasConversation", 0x40058},
    {640, "CCanvasGameHome", 0x60},
    {641, "CCanvasCrossword", 0x800},
    {701, "CCanvasOptions", 0x800},
    {500, "CCanvasHome", 0x41},
    {501, "CCanvasLessonHome", 0x800},
    {507, "CCanvasLessonOverview", 0x60},
    {508, "CCanvasVocabulary", 0x79},
    {509, "CCanvasExercise", 0x68},
    {510, "CCanvasStory", 0x59},
    {511, "CCanvasExercise", 0x68},
    {512, "CCanvasExercise", 0x68},
    {513, "CCanvasGrammarExercise", 0x60},
    {514, "CCanvasGrammarExercise", 0x60},
    {551, "CBasicGram", 0x20060},
    {550, "CBasicCom", 0x68},
    {751, "CPronCanvas", 0x24048},
    {752, "CPronCanvas", 0x24048},
    {753, "CPronCanvas", 0x24048},
    {754, "CPronCanvas", 0x24048},
    {755, "CPronCanvas", 0x24048},
    {504, "CCanvasPreTest", 0x48},
    {526, "CCanvasBasicSimsMenu", 0x4059},
    {527, "CCanvasBasicSims", 0x819},
    {700, "CCanvasOrientation", 0x20060},
    {326, "CCanvasLessonsDownload", 0x4041},
    {720, "CCanvasLessonPlan", 0x800},
    {653, "CCanvasLessonObjective", 0x800},
    {520, "CCanvasWorkshopHome", 0x800},
    {524, "CCanvasWorkshopVocabulary", 0x800},
    {522, "CCanvasWorkshopPron", 0x800},
    {525, "CCanvasStory", 0x811},
    {521, "CCanvasWorkshopGrammar", 0x800},
    {523, "CCanvasWorkshopConjugation", 0x800},
    {703, "CCanvasCredits", 0x4060},
    {502, "CCanvasEssentialHome", 0x40},
    {503, "CCanvasLangEssenOverview", 0x40},
    {603, "CCanvasNewsAndOnlineRsr", 0x40},
    {651, "CCanvasCompletion", 0x40},
    {654, "CCanvasLessonFeedback", 0x40},
    {702, "CCanvasDictionary", 0x40},
    {506, "CCanvasBasicVoc", 0x24048},
    {601, "CCanvasCulturalMovie", 0x40},
    {600, "CCanvasMediaHome", 0x40},
    {602, "CCanvasMP3", 0x40},
};
// This count and the row index below depend on the order of kScreens, so inserting or moving rows
// means adjusting them.
constexpr std::size_t kEmbeddedRows = 5;
constexpr std::size_t kDownloadRow = 29;  // row 30: registered only when TUVORAAVAILABLE is "TRUE"
// Windows parks a minimised window at this coordinate.
constexpr int kMinimisedPosition = -32000;

// The one-shot start of the initialisation thread by the main frame, and the store reference
// filled once per process.
bool g_bStartInitThread = true;
bool g_bInfoManagerFilled = false;
InfoManager* g_pInfoManager = nullptr;

}  // namespace

// The first canvas id is just stored; OnCreate shows it once the screens are registered.
CMainFrame::CMainFrame(CMainFrame* parent, int embedded, UINT firstCanvasId)
    : m_pParentFrame(parent), m_iEmbedded(embedded), m_nCurrentCanvasId(firstCanvasId) {
  SetEmbedded(embedded != 0);
  m_strContentKey.clear();
}

CMainFrame::~CMainFrame() {
  DestroyEmbeddedFrame();
  // The browser query belongs to the main frame, so a closing embedded frame must leave it in
  // place.
  if (!m_pParentFrame && m_bCreated) SetBrowserHostQuery({});
  m_pHomeCanvas = nullptr;
  m_pCompActivityMenu.reset();
  m_pBasicActivityMenu.reset();
  m_pEssentialWordsMenu.reset();
  if (m_pMenuBar && m_pMenuBar->m_hWnd) m_pMenuBar->DestroyWindow();
  // Posted, so the parent handles it after this destructor has returned; it ends the state begun
  // by BeginModalState.
  if (m_iEmbedded && m_pParentFrame && m_pParentFrame->m_hWnd)
    plat::PostMessageW(m_pParentFrame->m_hWnd, WM_EMBEDDED_FRAME_CLOSED, 0, 0);
}

// The handle is cleared before the window is destroyed, so code that runs during the destruction
// finds no embedded frame. IsWindow covers a frame that has closed by itself.
void CMainFrame::DestroyEmbeddedFrame() {
  const HWND embedded = GetEmbeddedFrame();
  SetEmbeddedFrame(nullptr);
  if (embedded && plat::IsWindow(embedded)) plat::DestroyWindow(embedded);
}

// Disables this frame while an embedded one is open; WM_EMBEDDED_FRAME_CLOSED in OnMessage undoes
// it.
void CMainFrame::BeginModalState() {
  m_bModalState = TRUE;
  EnableWindow(FALSE);
}

// The last call a window gets, so the object may delete itself; no member may be touched
// afterwards.
void CMainFrame::PostNcDestroy() {
  if (m_bDeleteWithWindow) delete this;
}

// Lets a later main frame in the same process start the thread again and fetch the store afresh.
void CMainFrame::ForgetProcessState() {
  g_bStartInitThread = true;
  g_bInfoManagerFilled = false;
  g_pInfoManager = nullptr;
}

void CMainFrame::GetCreateParams(CreateParams& params) {
  params.m_strTitle = GetAppString(L"TITLE");
  params.m_hIcon = GetFrameIcon();
}

HICON CMainFrame::GetFrameIcon() {
  const TWinApp* app = GetApp();
  if (!app) return nullptr;
  const std::wstring path = app->GetHelpFolder() + L"\\QZ" + GetAppString(L"LanguagePrefix") +
                            std::to_wstring(GetAppInt(L"ORV_VERSION")) + L".ICO";
  return plat::LoadIconFile(path);
}

void CMainFrame::OnLButtonDown(UINT flags, POINT pt) {
  // Both commands are posted, so the base class handles the click before the frame minimises or
  // closes.
  if (plat::PtInRect(&m_rcMinimize, pt)) PostMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  if (plat::PtInRect(&m_rcClose, pt)) PostMessage(WM_CLOSE, 0, 0);
  TFrameWindow::OnLButtonDown(flags, pt);
}

void CMainFrame::CloseSpeechDatabase() {
  Trace(L"CMainFrame::CloseSpeechDatabase\n");
  Trace(L"CMainFrame::CloseSpeechDatabase done\n");
}

void CMainFrame::OnCanvasActivating(TCanvas* canvas) {
  if (!canvas) return;
  if (canvas->GetCanvasId() == 500) m_pHomeCanvas = canvas;
  canvas->SetBackDropOffset(0);
}

// The store is fetched at the first call by whichever frame asks; that answer, null included, is
// reused until ForgetProcessState. The frame's own reference is refreshed from it at each call.
InfoManagerRef& CMainFrame::GetInfoManagerRef() {
  if (!g_bInfoManagerFilled) {
    g_pInfoManager = GetInfoManager();
    g_bInfoManagerFilled = true;
  }
  m_infoManager.m_pStore = g_pInfoManager;
  return m_infoManager;
}

// Changes the store's file path without saving or loading, so callers save the old user's data
// first.
void CMainFrame::SetCurrentUser(const std::wstring& name) {
  m_strUserName = name;
  if (InfoManager* store = GetInfoManager()) store->SetUserFile(UserDataFolder() + name + L".usr");
}

void CMainFrame::SetMoviePalette(int number) {
  m_iMovieNumber = number;
  std::wstring digits = std::to_wstring(number);
  // Single digits get a leading zero: 7 gives CM07 after the prefix, 12 gives CM12.
  if (number >= 0 && number <= 9) digits = L"0" + digits;
  m_strMoviePalette = GetAppString(L"LanguagePrefix") + L"CM" + digits;
}

void CMainFrame::PreCreateWindow(plat::CREATESTRUCTW& cs) {
  TFrameWindow::PreCreateWindow(cs);
  // Cleared after the base class has filled in the styles, so that it can't put the sunken edge
  // back.
  cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kMenuFirst && id <= kMenuLast) {
    OnMenuCommand(id);
    return TRUE;
  }
  return TFrameWindow::OnCommand(wParam, lParam);
}

bool CMainFrame::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_NAVIGATE) {
    *result = ActivateCanvasDef(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
    return true;
  }
  if (msg == WM_EMBEDDED_FRAME_CLOSED) {
    // Undoes BeginModalState. The embedded frame is already going, so its handle is forgotten
    // here, not destroyed.
    m_bModalState = FALSE;
    EnableWindow(TRUE);
    m_bEmbeddedOpen = FALSE;
    m_hEmbeddedFrame = nullptr;
    ShowWindow(SW_RESTORE);
    *result = 0;
    return true;
  }
  return TFrameWindow::OnMessage(msg, wParam, lParam, result);
}

// With true it registers the rows that belong to every frame, with false the rest; a main frame
// needs both calls. A class that can't be found by name is traced and left out, and the others
// still register.
void CMainFrame::RegisterScreens(bool embedded) {
  const bool download = GetAppString(L"TUVORAAVAILABLE") == L"TRUE";
  const std::size_t first = embedded ? 0 : kEmbeddedRows;
  const std::size_t last = embedded ? kEmbeddedRows : std::size(kScreens);
  for (std::size_t row = first; row < last; ++row) {
    if (row == kDownloadRow && !download) continue;
    const ScreenRow& screen = kScreens[row];
    const plat::CRuntimeClass* rtc = plat::CRuntimeClass::FromName(screen.m_pszClass);
    if (!rtc) {
      Trace(L"CMainFrame: no screen for canvas %d (%S)\n", static_cast<int>(screen.m_nCanvasId), screen.m_pszClass);
      continue;
    }
    RegisterCanvas(rtc, screen.m_nCanvasId, screen.m_dwFlags, L"BCK_CANVAS");
  }
}

// Creating the window may already have run OnCreate; m_bCreated shows whether it did, so the setup
// runs once.
BOOL CMainFrame::Create(UINT helpId) {
  if (!TFrameWindow::Create(helpId)) return FALSE;
  if (!m_bCreated && OnCreate(nullptr) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

int CMainFrame::OnCreate(plat::CREATESTRUCTW* cs) {
  if (m_bCreated) return 0;
  m_bCreated = TRUE;
  if (TFrameWindow::OnCreate(cs) == -1) return -1;
  RegisterScreens(true);
  CORVApp* app = GetORVApp();
  if (m_pParentFrame) {
    // The parent's lesson and library: the embedded screens show the lesson the parent opened.
    m_strContentKey = m_pParentFrame->GetContentKey();
    SetLibraryPath(m_pParentFrame->GetLibraryPath());
    LayoutChildren();
    SwitchToCanvas(m_nCurrentCanvasId, 0);
    if (app) app->StartInitThread();
    return 0;
  }
  RegisterScreens(false);
  // The shared browser's navigations go to the screen that shows it.
  SetBrowserHostQuery([] {
    TInternetManager* manager = GetInternetManager();
    return manager ? manager->GetHostCanvas() : nullptr;
  });
  LayoutChildren();
  SwitchToCanvas(m_nCurrentCanvasId, 0);
  if (g_bStartInitThread && app) {
    app->StartInitThread();
    g_bStartInitThread = false;
  }
  CreateMenuBar();
  m_pHeader = std::make_unique<TResourceBackDrop>(L"BCK_LANGUAGE_" + GetAppString(L"Language") + L"_HEADER");
  SetMoviePalette(1);
  // Centred on the screen.
  RECT rc{};
  GetWindowRect(&rc);
  const SIZE screen = plat::GetScreenSize();
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  // On a screen 1920 wide, a window 800 wide gets (1920 - 800) / 2 = 560 as its left edge. The
  // zero sizes are ignored because of SWP_NOSIZE.
  SetWindowPos(nullptr, (screen.cx - width) / 2, (screen.cy - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetFocus();
  return 0;
}

// The frame's creation goes on without a menu bar: on failure a half-made window is destroyed and
// m_pMenuBar stays null. On success the children are laid out a second time, now with the bar in
// place.
void CMainFrame::CreateMenuBar() {
  std::wstring name = GetAppString(L"DEFAULT");
  if (name.empty()) name = L"DEFAULT";
  auto bar = std::make_unique<MainMenuBar>();
  if (!bar->Create(name, this)) {
    Trace(L"CMainFrame: no menu bar (%s)\n", name);
    if (bar->m_hWnd) bar->DestroyWindow();
    return;
  }
  bar->ShowWindow(SW_SHOW);
  m_pMenuBar = std::move(bar);
  LayoutChildren();
}

void CMainFrame::OnPaint() {
  plat::PAINTSTRUCT ps;
  HDC hdc = plat::BeginPaint(m_hWnd, &ps);
  plat::CDC dc;
  dc.Attach(hdc);
  RECT band{};
  GetClientRect(&band);
  band.bottom = kBandBottom;
  const TTextManager* text = GetApp() ? GetApp()->GetTextManagerOfApp() : nullptr;
  const bool styled = text && const_cast<TTextManager*>(text)->GetStyle(26) != nullptr;
  // The mask keeps the red, green and blue bytes; a set high byte would change how GDI reads the
  // colour.
  const COLORREF colour = styled ? (kBandColour & 0x00FFFFFF) : (GetAppColor(L"CANVAS_TRANSITION_FILL") & 0x00FFFFFF);
  dc.SetBkMode(plat::OPAQUE);
  HBRUSH brush = plat::CreateSolidBrush(colour);
  plat::FillRect(hdc, &band, brush);
  plat::DeleteObject(brush);
  // Painting can come before OnCreate has made the header, so null is allowed.
  if (m_pHeader && m_pHeader->HasPixels() && (m_pHeader->m_iDepth == 8 || m_pHeader->m_iDepth == 24)) {
    m_pHeader->Draw(&dc, 0, 0, m_pHeader->m_iWidth, m_pHeader->m_iHeight, 0, 0, m_pHeader->m_iWidth,
                    m_pHeader->m_iHeight);
  }
  // The context belongs to EndPaint, so the wrapper must give it up first.
  dc.Detach();
  plat::EndPaint(m_hWnd, &ps);
  if (!m_bFirstPaintTraced) {
    m_bFirstPaintTraced = TRUE;
    Trace(L"CMainFrame: first paint\n");
  }
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  TFrameWindow::OnSize(type, cx, cy);
  RECT band{};
  GetClientRect(&band);
  // Repaints just the top band, without erasing, since OnPaint fills it.
  band.bottom = kBandInvalidateBottom;
  InvalidateRect(&band, FALSE);
}

void CMainFrame::OnActivate(UINT state, HWND other, BOOL minimized) {
  TFrameWindow::OnActivate(state, other, minimized);
  Trace(L"Frame Activate (%d)\n", static_cast<int>(state));
}

void CMainFrame::OnKeyUp(UINT vk, UINT repeat, UINT flags) {
  // Acts on release, so holding the key down navigates once.
  if (vk == VK_F1) PostMessage(WM_NAVIGATE, 801, 0);
  TFrameWindow::OnKeyUp(vk, repeat, flags);
}

// Does nothing without a user name, a store, a file path or changes to save. A failed save is
// traced; the caller isn't told.
void CMainFrame::SaveUserData() {
  if (m_strUserName.empty()) return;
  InfoManager* store = GetInfoManager();
  if (!store || store->GetUserFilePath().empty()) return;
  UserDataManager& user = store->GetUserDataManager();
  if (user.HasUnsavedChanges() && !user.SaveAll()) Trace(L"CMainFrame: the user data could not be saved\n");
}

void CMainFrame::OnClose() {
  if (!m_iEmbedded && !m_strUserName.empty()) {
    auto preferences = std::make_unique<CDATAUsrPreferences>();
    if (GetUserPreferences(preferences.get())) {
      RECT rc{};
      GetWindowRect(&rc);
      if (rc.left == kMinimisedPosition || rc.top == kMinimisedPosition || plat::IsIconic(m_hWnd)) {
        // A minimised window keeps the last stored placement; the rest of the data is saved.
        SaveUserData();
      } else {
        // The last two fields hold width and height, not edges: a window from 100, 50 to 900, 650
        // is stored as 100, 50, 800, 600. It is set before SaveUserData, so that the save includes
        // it.
        preferences->m_rcWindow = RECT{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
        SetUserPreferences(std::move(preferences));
        SaveUserData();
      }
    }
  }
  // The screen gets its closing call while the frame's window still exists.
  if (m_pCurrentCanvas) m_pCurrentCanvas->OnCanvasKillActive();
  m_pCurrentCanvas = nullptr;
  if (m_iEmbedded && m_pParentFrame) {
    DestroyWindow();  // deletes this frame
    return;
  }
  DestroyEmbeddedFrame();
  DestroyWindow();
  // EndRun reads a member after the window is gone, so a main frame must not have
  // m_bDeleteWithWindow set.
  EndRun();
}

// Closing an embedded frame must leave the message loop running.
void CMainFrame::EndRun() {
  if (!m_iEmbedded) plat::PostQuitMessage(0);
}

CanvasSoundMap::CanvasSoundMap()
    : m_map{
      {500, L"HomeSound"},
      {513, L"LessonGrammarSound"},
      {527, L"WorkshopInsideSimSound"},
      {501, L"LessonHomeSound"},
      {514, L"LessonGrammarPractSound"},
      {600, L"MediaCenterSound"},
      {502, L"LangEssentialHomeSound"},
      {560, L"LessonConvIntroSound"},
      {601, L"CulturalMovieSound"},
      {503, L"LangOverviewSound"},
      {515, L"LessonConvSound"},
      {602, L"Mp3AudioSound"},
      {504, L"PretestSound"},
      {561, L"LessonConvSmallSound"},
      {640, L"GameHomeSound"},
      {751, L"PronunABCSound"},
      {550, L"LessonBasicCommSound"},
      {641, L"GameCrosswordSound"},
      {752, L"PronunVowelSound"},
      {654, L"LessonFeedbackSound"},
      {642, L"GameGoFishSound"},
      {753, L"PronunVowelCombSound"},
      {520, L"WorkshopHomeSound"},
      {644, L"GameGoFishSmallSound"},
      {754, L"PronunConSound"},
      {521, L"WorkshopGrammarSound"},
      {653, L"ProgressObjectivesSound"},
      {755, L"PronunConCombSound"},
      {522, L"WorkshopPronunSound"},
      {651, L"ProgressActCompSound"},
      {506, L"BasicWordsSound"},
      {523, L"WorkshopConjSound"},
      {720, L"LessonPlanSound"},
      {507, L"LessonOverviewSound"},
      {524, L"WorkshopVocabSound"},
      {700, L"OrientationSound"},
      {508, L"LessonVocabSound"},
      {525, L"WorkshopConvSound"},
      {701, L"OptionsSound"},
      {509, L"LessonVocabPractSound"},
      {526, L"WorkshopSimSound"},
      {702, L"DictionarySound"},
      {510, L"LessonStorySound"},
      {512, L"LessonReadingMenuSound"},
      {703, L"CreditsSound"},
      {511, L"LessonDialogSound"},
      } {
}

// An id without an entry, such as 326, gives 0 and leaves name as it was; 500 gives 1 and
// HomeSound.
int CanvasSoundMap::Lookup(UINT canvasId, std::wstring& name) const {
  const auto it = m_map.find(canvasId);
  if (it == m_map.end()) return 0;
  name = it->second;
  return 1;
}

// Built at the first call and shared by later callers.
CanvasSoundMap& GetCanvasSoundMap() {
  static CanvasSoundMap map;
  return map;
}
