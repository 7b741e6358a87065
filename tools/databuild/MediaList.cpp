#include "MediaList.h"

#include <algorithm>
#include <map>

#include "data/CDATACDialogManager.h"
#include "data/CDATACDragAndMatch.h"
#include "data/CDATACDragManager.h"
#include "data/CDATACDraggablePrompts.h"
#include "data/CDATACHowDoYouSay.h"
#include "data/CDATACIntroduction.h"
#include "data/CDATACMatchItExersizes.h"
#include "data/CDATACQuestions.h"
#include "data/CDATACSimAOSRC.h"
#include "data/CDATACSimSTATE.h"
#include "data/CDATACSimUTTER.h"
#include "data/CDATACStaticPrompts.h"
#include "data/CDATACStoryAndActionCharacters.h"
#include "data/CDATACVocabWordByWord.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGGlobalSounds.h"
#include "data/DataManager.h"
#include "platform/core/Text.h"
#include "sims/BasicSimsText.h"
#include "sims/CConvSimsManager.h"
#include "sims/SimRecordFields.h"

namespace {

constexpr const char* kCourse = "en-us";  // the language taught
constexpr const char* kNative = "fr";     // the learner's own language
constexpr const wchar_t* kLanguagePrefix = L"EN";  // the course's language prefix variable
// A simulation whose id is above this is a Basic simulation, numbered from it.
constexpr int kBasicSimBase = 510;
// The Basic panels' numbers: the simulation chapter 51, "0" and the situation.
constexpr int kBasicPanelBase = 5100;

class Collector {
 public:
  void Sound(const std::wstring& name, const char* voice, const std::wstring& text) {
    Add("Sound", name, voice, text);
  }
  void Picture(const std::wstring& name, const std::wstring& text) { Add("Animation", name, "-", text); }

  void Record(const CDATABase& record) {
    if (const auto* r = dynamic_cast<const CDATACVocabulary*>(&record)) {
      Sound(r->m_strSoundName, kCourse, Joined(r->m_strArticle, r->m_strWord));
      Picture(r->m_strPictureName, r->m_strWord);
    } else if (const auto* r = dynamic_cast<const CDATACVocabWordByWord*>(&record)) {
      Sound(r->m_strSoundName, kCourse, r->m_strText);
      Sound(r->m_strSoundName2, kNative, r->m_strText2);
    } else if (const auto* r = dynamic_cast<const CDATACDialogManager*>(&record)) {
      Sound(r->m_strSoundName, kCourse, r->m_strText);
      Picture(r->m_strPictureName, r->m_strText);
    } else if (const auto* r = dynamic_cast<const CDATACDragAndMatch*>(&record)) {
      Sound(r->m_strSoundName, kCourse, r->m_strText);
    } else if (const auto* r = dynamic_cast<const CDATACDragManager*>(&record)) {
      Sound(r->m_strSoundName, kCourse, r->m_strText);
    } else if (const auto* r = dynamic_cast<const CDATACDraggablePrompts*>(&record)) {
      Picture(r->m_strPictureName, r->m_strText);
    } else if (const auto* r = dynamic_cast<const CDATACStaticPrompts*>(&record)) {
      Sound(r->m_strSoundName, kNative, r->m_strText);
      Picture(r->m_strPictureName, r->m_strText);
    } else if (const auto* r = dynamic_cast<const CDATACHowDoYouSay*>(&record)) {
      Picture(r->m_strPictureName, r->m_strText2);
      Sound(r->m_strSoundName, kCourse, r->m_strText);
      Sound(r->m_strSoundName2, kCourse, r->m_strText2);
    } else if (const auto* r = dynamic_cast<const CDATACIntroduction*>(&record)) {
      Sound(r->m_strSoundName, kCourse, r->m_strText);
    } else if (const auto* r = dynamic_cast<const CDATACMatchItExersizes*>(&record)) {
      Sound(r->m_strSoundName, kCourse, r->m_strText);
      Picture(r->m_strPictureName, r->m_strText);
      Sound(r->m_strSoundName2, kCourse, r->m_strText6);
      Picture(r->m_strPictureName2, r->m_strText6);
    } else if (const auto* r = dynamic_cast<const CDATACQuestions*>(&record)) {
      // The question is read with a pause at its blank, the answer sound reads it whole.
      Sound(r->m_strSoundName, kCourse, Filled(r->m_strText, L"..."));
      Sound(r->m_strSoundName2, kCourse, Filled(r->m_strText, r->m_strText2));
    } else if (const auto* r = dynamic_cast<const CDATACStoryAndActionCharacters*>(&record)) {
      Picture(r->m_strPictureName, r->m_strName);
    } else if (const auto* r = dynamic_cast<const CDATAGDictionary*>(&record)) {
      // An entry may name a chapter's own sound of the word instead (SND_01_VC01S0004): that one is
      // the chapter library's. The dictionary's own sounds carry its key, DI (SND_00_DI00S0001).
      if (r->m_strSoundName.compare(7, 2, L"DI") == 0) Sound(r->m_strSoundName, kCourse, r->m_strText2);
    } else if (const auto* r = dynamic_cast<const CDATAGGlobalSounds*>(&record)) {
      Sound(r->m_strSoundName, kCourse, r->m_strText);
    } else if (const auto* r = dynamic_cast<const CDATACSimSTATE*>(&record)) {
      m_states.push_back(r);
    } else if (const auto* r = dynamic_cast<const CDATACSimUTTER*>(&record)) {
      m_utterances.push_back(r);
    } else if (const auto* r = dynamic_cast<const CDATACSimAOSRC*>(&record)) {
      const int number = BasicNumber(simrec::SimId(*r));
      Picture(number > 0 ? GetResID(0, simrec::AoId(*r), L"", kLanguagePrefix)
                         : CConvSimsManager::GetResID(0, simrec::AoId(*r)),
              L"object " + std::to_wstring(simrec::AoId(*r)));
    }
  }

  bool Finish(std::vector<MediaItem>& items, std::string& error) {
    for (const CDATACSimSTATE* state : m_states) SimState(*state);
    if (!m_error.empty()) {
      error = m_error;
      return false;
    }
    items.clear();
    for (auto& [name, item] : m_items) items.push_back(item);
    return true;
  }

 private:
  static std::wstring Joined(const std::wstring& a, const std::wstring& b) {
    if (a.empty()) return b;
    return b.empty() ? a : a + L" " + b;
  }

  // The text with every run of underscores and every closed bracket ("[right;other]") replaced;
  // with nothing to put in, a bracket reads as its first alternative.
  static std::wstring Filled(const std::wstring& text, const std::wstring& with) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t close = text[i] == L'[' ? text.find(L']', i) : std::wstring::npos;
      if (text[i] == L'_') {
        while (i < text.size() && text[i] == L'_') ++i;
        out += with;
      } else if (close != std::wstring::npos && text.find(L'[', i + 1) > close) {
        const std::wstring bracket = text.substr(i + 1, close - i - 1);
        out += with.empty() ? bracket.substr(0, bracket.find(L';')) : with;
        i = close + 1;
      } else {
        out += text[i++];
      }
    }
    return out;
  }

  void Add(const char* kind, const std::wstring& name, const char* voice, const std::wstring& text) {
    if (name.empty()) return;
    MediaItem item{kind, plat::ToUtf8(name), voice, plat::ToUtf8(text)};
    std::replace(item.text.begin(), item.text.end(), '\n', ' ');
    std::replace(item.text.begin(), item.text.end(), '\t', ' ');
    if (item.text.empty()) item.text = item.name;
    auto [at, added] = m_items.emplace(item.name, item);
    if (!added && (at->second.text != item.text || at->second.voice != item.voice) && m_error.empty())
      m_error = item.name + " names both \"" + at->second.text + "\" and \"" + item.text + "\"";
  }

  // The Basic simulation's number of a simulation id, 0 for a conversation.
  static int BasicNumber(int simId) { return simId > kBasicSimBase ? simId - kBasicSimBase : 0; }

  // A simulation state's background, shown by every state but the silent and branching ones
  // (state 1 always), and a Basic state's response sounds.
  void SimState(const CDATACSimSTATE& state) {
    const int number = BasicNumber(simrec::SimId(state));
    const int type = simrec::Type(state);
    const bool shown = simrec::StateId(state) == 1 || (type != 4 && type != 7 && type != 8 && type != 9);
    const int background = simrec::Background(state);
    if (shown && number == 0) Picture(CConvSimsManager::GetResID(2, background), L"background " + std::to_wstring(background));
    if (number == 0) return;
    // A Basic state's background number ends with its frame: one animation per situation, and
    // the situation's answer and hint panels beside it.
    if (shown) Picture(GetResID(2, background / 10, L"", kLanguagePrefix), L"background " + std::to_wstring(background / 10));
    Picture(L"ANI_BSIMS_ANSWER_" + std::to_wstring(kBasicPanelBase + number), L"answers " + std::to_wstring(number));
    Picture(L"ANI_BSIMS_HELP_" + std::to_wstring(kBasicPanelBase + number), L"hints " + std::to_wstring(number));
    for (const CDATACSimUTTER* utterance : m_utterances)
      if (simrec::SimId(*utterance) == simrec::SimId(state) && simrec::UtterGroup(*utterance) == simrec::UtterId(state))
        ResponseSounds(*utterance, number, simrec::Label(state));
  }

  // The sound of every response a Basic state can offer: the first field split at "\n" when
  // the others are empty, else each field that is not empty, by its field number.
  void ResponseSounds(const CDATACSimUTTER& utterance, int number, const std::wstring& label) {
    bool single = true;
    for (int i = 1; i < simrec::kResponseCount; ++i) single = single && simrec::Response(utterance, i).empty();
    std::vector<std::pair<std::wstring, int>> responses;
    if (single) {
      std::wstring rest = simrec::Response(utterance, 0);
      for (int field = 1; !rest.empty() && field <= kBasicResponseMax; ++field) {
        const std::size_t cut = field < kBasicResponseMax ? rest.find(L"\\n") : std::wstring::npos;
        responses.emplace_back(rest.substr(0, cut), field);
        rest = cut == std::wstring::npos ? L"" : rest.substr(cut + 2);
      }
    } else {
      for (int i = 0; i < simrec::kResponseCount; ++i)
        if (!simrec::Response(utterance, i).empty()) responses.emplace_back(simrec::Response(utterance, i), i + 1);
    }
    for (auto& [text, field] : responses) {
      std::wstring suffix = ResponseSoundSuffix(label, field);
      if (const std::size_t at = text.find(L"##"); at != std::wstring::npos) {
        suffix = text.substr(at + 2);
        text.resize(at);
      }
      text.erase(0, text.find_first_not_of(L' '));
      Sound(GetResID(1, number, suffix, kLanguagePrefix), kCourse, text);
    }
  }

  std::vector<const CDATACSimSTATE*> m_states;
  std::vector<const CDATACSimUTTER*> m_utterances;
  std::map<std::string, MediaItem> m_items;
  std::string m_error;
};

}  // namespace

bool CollectMedia(DataManager& manager, std::vector<MediaItem>& items, std::string& error) {
  Collector collector;
  for (const auto& desc : manager.Lists()) {
    if (desc->m_pList)
      for (const auto& record : desc->m_pList->Records()) collector.Record(*record);
    if (desc->m_pMap)
      for (const auto& [id, record] : desc->m_pMap->Ids()) collector.Record(*record);
  }
  return collector.Finish(items, error);
}
