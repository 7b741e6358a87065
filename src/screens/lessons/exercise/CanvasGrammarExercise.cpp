/*
 * Fills the exercise screen with the chapter's grammar list and finds what its topics and links
 * lead to. The base class builds the controls from the m_menu set here, and each row's sub-id
 * later tells TopicPage which record holds the page. ShowCategoryPage sends that page to the
 * browser, and OnLink turns a link on it into a sound. TopicPage, ReferencePageName and LinkSound
 * use no screen state.
 */
#include "screens/lessons/exercise/CanvasGrammarExercise.h"

#include "app/CoursePaths.h"
#include "data/CDATACGrammarAction.h"
#include "data/CDATAGGrammar.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "exercises/CExerciseDlg.h"
#include "framework/base/WinApp.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/core/StringOps.h"

IMPLEMENT_DYNCREATE(CCanvasGrammarExercise, CCanvasExercise)

namespace {

constexpr int kStopMicrophoneAndMovies = 1;
constexpr std::size_t kSoundNameLength = 11;

// The grammar record's page reference: its fourth text, or its fifth when the fourth is empty.
const std::wstring& PageReference(const CDATAGGrammar& record) {
  return record.m_strText3.empty() ? record.m_strText4 : record.m_strText3;
}

}  // namespace

CCanvasGrammarExercise::CCanvasGrammarExercise() {
  m_pContentPage = nullptr;
  m_strLessonKey = L"00";
}

CCanvasGrammarExercise::~CCanvasGrammarExercise() = default;

void CCanvasGrammarExercise::BuildExerciseList() { m_menu = exmenu::BuildGrammarMenuFromChapter(m_iOptionWord); }

// Library 1 is selected after the base call so that it is the one left in force, whatever the base
// selected.
void CCanvasGrammarExercise::OnCanvasSetActive() {
  CCanvasExercise::OnCanvasSetActive();
  SelectLibrary(1);
}

void CCanvasGrammarExercise::OnCanvasKillActive() {
  CloseExercisePlayer();
  CCanvasExercise::OnCanvasKillActive();
}

// The sub-id's range decides the source: 1000007 means the grammar action with value 7, a smaller
// number is a key of the global grammar map.
std::wstring CCanvasGrammarExercise::TopicPage(int subId) {
  InfoManager* store = GetInfoManager();
  if (!store) return {};
  if (subId >= exmenu::kTopicBase) {
    const OwningRecordList* actions = store->GetChapterDataManager().GetObjectList(L"GrammarAction");
    if (!actions) return {};
    for (const auto& base : actions->Records()) {
      const auto* action = dynamic_cast<const CDATACGrammarAction*>(base.get());
      if (!action || action->m_iValue + exmenu::kTopicBase != subId) continue;
      // An action's text holds the page name before its first semicolon. TopicTitle takes the
      // title from the field after it.
      const std::size_t end = action->m_strText.find(L';');
      const std::wstring name = end == std::wstring::npos ? action->m_strText : action->m_strText.substr(0, end);
      // The name comes from the course data: only a plain name in the HTML folder is opened.
      if (!IsPlainName(name)) return {};
      return GetDataPath() + L"\\HTML\\" + name;
    }
    return {};
  }
  const DataMap* grammar = store->GetGlobalDataManager().GetIdMap(L"Grammar");
  const auto* record = grammar ? dynamic_cast<const CDATAGGrammar*>(grammar->Lookup(static_cast<DWORD>(subId))) : nullptr;
  if (!record) return {};
  const std::wstring name = ReferencePageName(PageReference(*record));
  return name.empty() ? std::wstring() : GetGrammarHtmlPath(name);
}

// For example, "File:verbs.htm" gives "VERBS.HTM".
std::wstring CCanvasGrammarExercise::ReferencePageName(const std::wstring& reference) {
  const std::wstring upper = plat::UpperCase(reference);
  if (upper.find(L"FILE:") == std::wstring::npos) return {};
  return upper.substr(upper.find(L':') + 1);
}

void CCanvasGrammarExercise::ShowCategoryPage(int subId) {
  if (!m_pContentPage) return;
  const std::wstring page = TopicPage(subId);
  // A topic without a page leaves the browser on the page it already shows.
  if (!page.empty()) m_pContentPage->Navigate(page);
}

std::wstring CCanvasGrammarExercise::LinkSound(const std::wstring& link) {
  const std::size_t at = link.find(L"sound=");
  if (at == std::wstring::npos) return {};
  // The 6 skips "sound=" itself. A link with fewer than 11 characters left gives what there is.
  return L"SND_VS_" + link.substr(at + 6, kSoundNameLength);
}

BOOL CCanvasGrammarExercise::OnLink(const std::wstring& link) {
  const std::wstring sound = LinkSound(link);
  // Returns before anything is stopped, so other links do not disturb what is playing.
  if (sound.empty()) return FALSE;
  if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
  SelectLibrary(0);
  if (auto* frame = dynamic_cast<TFrameWindow*>(GetMainFrame())) frame->PlayFrameSound(sound, 0, TRUE, TRUE);
  return TRUE;
}
