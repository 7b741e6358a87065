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
#include "data/CDATACStaticPrompts.h"
#include "data/CDATACStoryAndActionCharacters.h"
#include "data/CDATACVocabWordByWord.h"
#include "data/CDATACVocabulary.h"
#include "data/DataManager.h"
#include "platform/core/Text.h"

namespace {

constexpr const char* kCourse = "en-us";  // the language taught
constexpr const char* kNative = "fr";     // the learner's own language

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
    }
  }

  bool Finish(std::vector<MediaItem>& items, std::string& error) {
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

  // The text with every run of underscores replaced.
  static std::wstring Filled(const std::wstring& text, const std::wstring& with) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] == L'_') {
        while (i < text.size() && text[i] == L'_') ++i;
        out += with;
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
