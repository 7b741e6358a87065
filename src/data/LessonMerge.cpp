// The merges of an installed chapter's vocabulary and verbs into the global lists.
#include <algorithm>

#include "data/CDATACHeadings.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGVerb.h"
#include "data/CDATAPhrase.h"
#include "data/InfoManager.h"
#include "platform/core/NumberParse.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"

namespace {

constexpr int kPhraseLinkBase = 1000000;

int LargestKey(const DataMap* map) {
  int largest = 0;
  if (!map) return largest;
  for (const auto& [id, record] : map->Ids()) largest = std::max(largest, static_cast<int>(id));
  return largest;
}

// The chapter's vocabulary words in sorted order.
std::vector<CDATACVocabulary*> SortedWords(DataMap* vocabulary) {
  std::vector<CDATACVocabulary*> words;
  if (!vocabulary) return words;
  DataMap::Position pos = vocabulary->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* record = nullptr;
    vocabulary->GetNextSorted(pos, id, record);
    if (auto* word = dynamic_cast<CDATACVocabulary*>(record)) words.push_back(word);
  }
  return words;
}

// Appends "NN|" to a chapter list that lacks it.
bool AddChapter(std::wstring& chapters, const std::wstring& chapter) {
  const std::wstring mark = chapter + L"|";
  if (chapters.find(mark) != std::wstring::npos) return false;
  chapters += mark;
  return true;
}

bool FillEmpty(std::wstring& target, const std::wstring& value) {
  if (!target.empty() || value.empty()) return false;
  target = value;
  return true;
}

// A heading's topic: "(12) Food" names topic 12 "Food"; any other name has topic 0.
void TopicOfHeading(const CDATACHeadings& heading, int& topicId, std::wstring& name) {
  name = heading.m_strName;
  plat::TrimLeft(name);
  topicId = 0;
  if (name.empty() || name[0] != L'(') return;
  const int close = plat::Find(name, L')');
  if (close < 2) return;
  topicId = plat::WToI(name.substr(1, static_cast<std::size_t>(close) - 1));
  name = name.substr(static_cast<std::size_t>(close) + 1);
  plat::TrimLeft(name);
}

std::wstring VerbName(const std::wstring& infinitive) {
  return infinitive.rfind(L"to ", 0) == 0 ? infinitive.substr(3) : infinitive;
}

}  // namespace

int InfoManager::MergeVocabularyIntoDictionary(const std::wstring& chapter) {
  DataListDesc* dictionaryDesc = m_globalData.FindList(L"Dictionary");
  DataListDesc* topicsDesc = m_globalData.FindList(L"DictionaryTopics");
  DataListDesc* assignDesc = m_globalData.FindList(L"DictionaryManager");
  DataMap* headings = m_chapterData.GetIdMap(L"Headings");
  if (!dictionaryDesc || !dictionaryDesc->m_pMap || !topicsDesc || !topicsDesc->m_pMap || !assignDesc ||
      !assignDesc->m_pList)
    return 0;
  DataMap& dictionary = *dictionaryDesc->m_pMap;
  DataMap& topics = *topicsDesc->m_pMap;
  int largestWord = LargestKey(&dictionary);
  int largestTopic = LargestKey(&topics);
  int largestAssignment = 0;
  for (const auto& entry : assignDesc->m_pList->Records())
    if (const auto* a = dynamic_cast<const CDATAGDictionaryManager*>(entry.get()))
      largestAssignment = std::max(largestAssignment, a->m_iID);

  bool changed = false;
  for (CDATACVocabulary* word : SortedWords(m_chapterData.GetIdMap(L"Vocabulary"))) {
    if (word->m_iValue2 == 0) continue;
    CDATAGDictionary* entry = nullptr;
    for (const auto& [id, record] : dictionary.Ids()) {
      auto* d = dynamic_cast<CDATAGDictionary*>(record);
      if (d && plat::CompareNoCase(d->m_strText2, word->m_strWord) == 0 &&
          (d->m_strText4.empty() || plat::CompareNoCase(d->m_strText4, word->m_strText2) == 0)) {
        entry = d;
        break;
      }
    }
    bool created = false;
    if (entry) {
      changed |= AddChapter(entry->m_strText5, chapter);
      changed |= FillEmpty(entry->m_strText6, word->m_strPictureName);
      changed |= FillEmpty(entry->m_strSoundName, word->m_strSoundName);
    } else {
      auto d = std::make_unique<CDATAGDictionary>();
      d->m_iID = ++largestWord;
      d->m_strText = word->m_strArticle;
      d->m_strText2 = word->m_strWord;
      d->m_strText3 = word->m_strText;
      d->m_strText4 = word->m_strText2;
      d->m_strText7 = word->m_strText4;
      d->m_strText5 = chapter + L"|";
      d->m_strText6 = word->m_strPictureName;
      d->m_strSoundName = word->m_strSoundName;
      entry = d.get();
      dictionaryDesc->Add(std::move(d), static_cast<DWORD>(largestWord));
      created = changed = true;
    }
    word->m_iValue5 = entry->m_iID;

    std::wstring pieces = word->m_strText3;
    plat::TrimRight(pieces);
    for (const std::wstring& piece : plat::SplitPathComponents(pieces, L",")) {
      const CDATABase* found = headings ? headings->Lookup(static_cast<DWORD>(plat::WToI(piece))) : nullptr;
      const auto* heading = dynamic_cast<const CDATACHeadings*>(found);
      if (!heading) continue;
      int topicId = 0;
      std::wstring name;
      TopicOfHeading(*heading, topicId, name);
      bool known = false;
      for (const auto& [key, record] : topics.Ids()) {
        const auto* topic = dynamic_cast<const CDATAGDictionaryTopics*>(record);
        if (static_cast<int>(key) == topicId ||
            (topic && plat::CompareNoCase(topic->m_strName, name) == 0)) {
          topicId = static_cast<int>(key);
          known = true;
          break;
        }
      }
      bool topicCreated = false;
      if (!known) {
        if (topicId == 0) topicId = largestTopic + 1;
        // The largest key only grows, so the next new topic never takes an existing key.
        largestTopic = std::max(largestTopic, topicId);
        auto topic = std::make_unique<CDATAGDictionaryTopics>();
        topic->m_iID = topicId;
        topic->m_strName = name;
        topic->m_strText = heading->m_strText;
        topicsDesc->Add(std::move(topic), static_cast<DWORD>(topicId));
        topicCreated = changed = true;
      }
      if (created || topicCreated) {
        auto assignment = std::make_unique<CDATAGDictionaryManager>();
        assignment->m_iID = ++largestAssignment;
        assignment->m_iWordID = entry->m_iID;
        assignment->m_iTopicID = topicId;
        assignment->m_iOrder = word->m_iOrder;
        assignDesc->Add(std::move(assignment), 0);
      }
    }
  }
  if (changed) m_globalData.SortLists({L"DictionaryTopics", L"Dictionary"});
  return changed ? 1 : 0;
}

int InfoManager::MergeVocabularyIntoPhrases(const std::wstring& chapter) {
  DataListDesc* phrasesDesc = m_globalData.FindList(L"Phrases");
  if (!phrasesDesc || !phrasesDesc->m_pMap) return 0;
  DataMap& phrases = *phrasesDesc->m_pMap;
  bool changed = false;
  for (CDATACVocabulary* word : SortedWords(m_chapterData.GetIdMap(L"Vocabulary"))) {
    if (word->m_iValue2 != 0) continue;
    std::wstring key1 = word->m_strArticle + L" " + word->m_strWord;
    std::wstring key2 = word->m_strText + L" " + word->m_strText2;
    plat::TrimLeft(key1);
    plat::TrimLeft(key2);
    CDATAPhrase* phrase = nullptr;
    for (const auto& [id, record] : phrases.Ids()) {
      auto* p = dynamic_cast<CDATAPhrase*>(record);
      if (p && plat::CompareNoCase(p->m_strText, key1) == 0 && plat::CompareNoCase(p->m_strText2, key2) == 0) {
        phrase = p;
        break;
      }
    }
    if (phrase) {
      changed |= AddChapter(phrase->m_strText6, chapter);
      changed |= FillEmpty(phrase->m_strText4, word->m_strPictureName);
      changed |= FillEmpty(phrase->m_strText5, word->m_strSoundName);
    } else {
      auto p = std::make_unique<CDATAPhrase>();
      p->m_iID = LargestKey(&phrases) + 1;
      p->m_strText = key1;
      p->m_strText2 = key2;
      p->m_strText3 = word->m_strText4;
      p->m_strText6 = chapter + L"|";
      p->m_strText4 = word->m_strPictureName;
      p->m_strText5 = word->m_strSoundName;
      phrase = p.get();
      const auto id = static_cast<DWORD>(p->m_iID);
      phrasesDesc->Add(std::move(p), id);
      changed = true;
    }
    word->m_iValue5 = phrase->m_iID + kPhraseLinkBase;
  }
  return changed ? 1 : 0;
}

int InfoManager::MergeVerbs(const std::wstring& chapter) {
  const OwningRecordList* own = m_chapterData.GetObjectList(L"Verbs");
  DataListDesc* global = m_globalData.FindList(L"Verbs");
  if (!own || !global || !global->m_pList) return 0;
  bool added = false;
  for (const auto& entry : own->Records()) {
    const auto* verb = dynamic_cast<const CDATAGVerb*>(entry.get());
    if (!verb) continue;
    const std::wstring name = VerbName(verb->m_strInfinitive);
    int largest = 0;
    bool known = false;
    for (const auto& g : global->m_pList->Records()) {
      const auto* existing = dynamic_cast<const CDATAGVerb*>(g.get());
      if (!existing) continue;
      largest = std::max(largest, existing->m_iID);
      if (plat::CompareNoCase(VerbName(existing->m_strInfinitive), name) == 0) known = true;
    }
    if (known) continue;
    auto copy = std::make_unique<CDATAGVerb>();
    copy->m_iID = largest + 1;
    copy->m_strInfinitive = verb->m_strInfinitive;
    copy->m_strText = verb->m_strText;
    copy->m_strText2 = verb->m_strText2;
    copy->m_strText3 = verb->m_strText3;
    copy->m_strText4 = verb->m_strText4;
    copy->m_iConjugation = verb->m_iConjugation;
    copy->m_strText5 = chapter;
    global->Add(std::move(copy), 0);
    added = true;
  }
  return added ? 1 : 0;
}
