// The merges of an installed chapter's vocabulary and verbs into the global lists.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "data/CDATACHeadings.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGVerb.h"
#include "data/CDATAPhrase.h"
#include "data/FoldedTextIndex.h"
#include "data/InfoManager.h"
#include "data/NextId.h"
#include "platform/core/CharClass.h"
#include "platform/core/NumberParse.h"
#include "platform/core/StringOps.h"

namespace {

constexpr int kPhraseLinkBase = 1000000;

std::int64_t LargestKey(const DataMap* map) {
  std::int64_t largest = 0;
  if (!map) return largest;
  for (const auto& [id, record] : map->Ids()) largest = std::max<std::int64_t>(largest, id);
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

// The non-empty pieces between the commas of a word's heading numbers, without the
// white space at their end.
void SplitHeadingNumbers(std::wstring_view text, std::vector<std::wstring_view>& pieces) {
  pieces.clear();
  while (!text.empty() && plat::IsSpace(text.back())) text.remove_suffix(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L',', start);
    if (end == std::wstring_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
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

// A heading's topic: "(12) Food" names topic 12 "Food"; any other name has topic 0. False
// for a topic number that is no ID: below 0, or INT_MAX and above (no ID after it).
bool TopicOfHeading(const CDATACHeadings& heading, int& topicId, std::wstring& name) {
  name = heading.m_strName;
  plat::TrimLeft(name);
  topicId = 0;
  if (name.empty() || name[0] != L'(') return true;
  const int close = plat::Find(name, L')');
  if (close < 2) return true;
  // The platform's long is 32 bits: a larger number reads as LONG_MAX and is refused too.
  const LONG number = plat::WcsToL(name.substr(1, static_cast<std::size_t>(close) - 1));
  if (number < 0 || number >= INT_MAX) return false;
  topicId = static_cast<int>(number);
  name = name.substr(static_cast<std::size_t>(close) + 1);
  plat::TrimLeft(name);
  return true;
}

// The heading of a number, its topic as TopicOfHeading reads it (with the name in lower case)
// and the topic index's answer for it, which stands while the index holds the same topics.
struct HeadingTopic {
  const CDATACHeadings* heading = nullptr;  // none of that number
  bool valid = false;
  int topicId = 0;
  std::wstring name;
  std::wstring foldedName;
  std::size_t foundAtSize = SIZE_MAX;  // the index's size at the last lookup
  bool known = false;
  int knownKey = 0;
};

// The topics by key and by compared name, each with its place in the map's walk, so a
// lookup finds the topic the walk would find first.
class TopicIndex {
 public:
  explicit TopicIndex(const DataMap& topics) {
    for (const auto& [key, record] : topics.Ids()) Add(static_cast<int>(key), record);
  }
  void Add(int key, const CDATABase* record) {
    const std::size_t place = m_next++;
    m_byKey.emplace(key, place);
    if (const auto* topic = dynamic_cast<const CDATAGDictionaryTopics*>(record))
      m_byName.emplace(plat::LowerCase(topic->m_strName), std::make_pair(place, key));
  }
  // The entries added so far: a lookup's answer stays the same until the next Add.
  std::size_t Size() const { return m_next; }
  // The key of the first topic whose key is `id` or whose name compares as the lower-case
  // `foldedName`; false when none.
  bool Find(int id, const std::wstring& foldedName, int& key) const {
    std::size_t best = SIZE_MAX;
    if (const auto k = m_byKey.find(id); k != m_byKey.end()) {
      best = k->second;
      key = id;
    }
    if (const auto n = m_byName.find(foldedName); n != m_byName.end() && n->second.first < best) {
      best = n->second.first;
      key = n->second.second;
    }
    return best != SIZE_MAX;
  }

 private:
  std::unordered_map<int, std::size_t> m_byKey;
  std::unordered_map<std::wstring, std::pair<std::size_t, int>> m_byName;
  std::size_t m_next = 0;
};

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
  std::int64_t largestWord = LargestKey(&dictionary);
  std::int64_t largestTopic = LargestKey(&topics);
  std::int64_t largestAssignment = 0;
  for (const auto& entry : assignDesc->m_pList->Records())
    if (const auto* a = dynamic_cast<const CDATAGDictionaryManager*>(entry.get()))
      largestAssignment = std::max<std::int64_t>(largestAssignment, a->m_iID);
  const std::vector<CDATACVocabulary*> words = SortedWords(m_chapterData.GetIdMap(L"Vocabulary"));
  // The entries by their compared word, in the map's walk order. The index looks at the
  // entries' own words, which no step below changes.
  TFoldedTextIndex<CDATAGDictionary> byWord(dictionary.GetCount() + words.size());
  // Room for an entry per word; the maps' walk orders do not depend on it.
  dictionary.Reserve(words.size());
  dictionary.Order().Reserve(dictionary.Order().GetCount() + words.size());
  for (const auto& [id, record] : dictionary.Ids())
    if (auto* d = dynamic_cast<CDATAGDictionary*>(record)) byWord.Append(byWord.Enter(FoldedKey(d->m_strText2)), d);
  TopicIndex topicIndex(topics);

  // Each heading number's heading and topic are read once: the headings do not change here.
  std::unordered_map<int, HeadingTopic> headingTopics;
  bool changed = false;
  std::vector<std::wstring_view> pieces;
  for (CDATACVocabulary* word : words) {
    if (word->m_iValue2 == 0) continue;
    CDATAGDictionary* entry =
        byWord.FirstWhere(byWord.Find(FoldedKey(word->m_strWord)), [word](const CDATAGDictionary& d) {
          return d.m_strText4.empty() || plat::CompareNoCase(d.m_strText4, word->m_strText2) == 0;
        });
    bool created = false;
    if (entry) {
      changed |= AddChapter(entry->m_strText5, chapter);
      changed |= FillEmpty(entry->m_strText6, word->m_strPictureName);
      changed |= FillEmpty(entry->m_strSoundName, word->m_strSoundName);
    } else {
      int id = 0;
      if (!TakeNextId(largestWord, id)) return -1;
      auto d = std::make_unique<CDATAGDictionary>();
      d->m_iID = id;
      d->m_strText = word->m_strArticle;
      d->m_strText2 = word->m_strWord;
      d->m_strText3 = word->m_strText;
      d->m_strText4 = word->m_strText2;
      d->m_strText7 = word->m_strText4;
      d->m_strText5 = chapter + L"|";
      d->m_strText6 = word->m_strPictureName;
      d->m_strSoundName = word->m_strSoundName;
      entry = d.get();
      byWord.Append(byWord.Enter(FoldedKey(entry->m_strText2)), entry);
      dictionaryDesc->Add(std::move(d), static_cast<DWORD>(id));
      created = changed = true;
    }
    word->m_iValue5 = entry->m_iID;

    SplitHeadingNumbers(word->m_strText3, pieces);
    for (const std::wstring_view piece : pieces) {
      const int number = plat::WToI(piece);
      auto [read, first] = headingTopics.try_emplace(number);
      HeadingTopic& parsed = read->second;
      if (first) {
        const CDATABase* found = headings ? headings->Lookup(static_cast<DWORD>(number)) : nullptr;
        parsed.heading = dynamic_cast<const CDATACHeadings*>(found);
        if (parsed.heading) {
          parsed.valid = TopicOfHeading(*parsed.heading, parsed.topicId, parsed.name);
          parsed.foldedName = plat::LowerCase(parsed.name);
        }
      }
      const CDATACHeadings* heading = parsed.heading;
      if (!heading) continue;
      int topicId = parsed.topicId;
      const std::wstring& name = parsed.name;
      if (!parsed.valid) {
        Log(L"MergeVocabularyIntoDictionary: chapter " + chapter + L": heading \"" + heading->m_strName +
                L"\" skipped: its topic number is outside 1 to 2147483646",
            kLogStore);
        continue;
      }
      if (parsed.foundAtSize != topicIndex.Size()) {
        parsed.knownKey = topicId;
        parsed.known = topicIndex.Find(topicId, parsed.foldedName, parsed.knownKey);
        parsed.foundAtSize = topicIndex.Size();
      }
      const bool known = parsed.known;
      if (known) topicId = parsed.knownKey;
      bool topicCreated = false;
      if (!known) {
        // The largest key only grows, so the next new topic never takes an existing key.
        if (topicId == 0) {
          if (!TakeNextId(largestTopic, topicId)) return -1;
        } else {
          largestTopic = std::max<std::int64_t>(largestTopic, topicId);
        }
        auto topic = std::make_unique<CDATAGDictionaryTopics>();
        topic->m_iID = topicId;
        topic->m_strName = name;
        topic->m_strText = heading->m_strText;
        topicIndex.Add(topicId, topic.get());
        topicsDesc->Add(std::move(topic), static_cast<DWORD>(topicId));
        topicCreated = changed = true;
      }
      if (created || topicCreated) {
        int id = 0;
        if (!TakeNextId(largestAssignment, id)) return -1;
        auto assignment = std::make_unique<CDATAGDictionaryManager>();
        assignment->m_iID = id;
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
  std::int64_t largest = LargestKey(&phrases);
  const std::vector<CDATACVocabulary*> words = SortedWords(m_chapterData.GetIdMap(L"Vocabulary"));
  // The first phrase of the map's walk for each compared pair of keys. The index looks at
  // the phrases' own keys, which no step below changes.
  TFoldedTextIndex<CDATAPhrase> byKeys(phrases.GetCount() + words.size());
  phrases.Reserve(words.size());
  phrases.Order().Reserve(phrases.Order().GetCount() + words.size());
  for (const auto& [id, record] : phrases.Ids()) {
    auto* p = dynamic_cast<CDATAPhrase*>(record);
    if (!p) continue;
    const std::size_t group = byKeys.Enter(FoldedKey(p->m_strText, p->m_strText2));
    if (!byKeys.First(group)) byKeys.Append(group, p);
  }
  bool changed = false;
  std::wstring key1, key2;  // built anew for each word in the same buffers
  for (CDATACVocabulary* word : words) {
    if (word->m_iValue2 != 0) continue;
    key1.assign(word->m_strArticle).append(1, L' ').append(word->m_strWord);
    key2.assign(word->m_strText).append(1, L' ').append(word->m_strText2);
    plat::TrimLeft(key1);
    plat::TrimLeft(key2);
    CDATAPhrase* phrase = byKeys.First(byKeys.Find(FoldedKey(key1, key2)));
    if (phrase) {
      changed |= AddChapter(phrase->m_strText6, chapter);
      changed |= FillEmpty(phrase->m_strText4, word->m_strPictureName);
      changed |= FillEmpty(phrase->m_strText5, word->m_strSoundName);
    } else {
      int id = 0;
      if (!TakeNextId(largest, id)) return -1;
      auto p = std::make_unique<CDATAPhrase>();
      p->m_iID = id;
      p->m_strText = key1;
      p->m_strText2 = key2;
      p->m_strText3 = word->m_strText4;
      p->m_strText6 = chapter + L"|";
      p->m_strText4 = word->m_strPictureName;
      p->m_strText5 = word->m_strSoundName;
      phrase = p.get();
      byKeys.Append(byKeys.Enter(FoldedKey(phrase->m_strText, phrase->m_strText2)), phrase);
      phrasesDesc->Add(std::move(p), static_cast<DWORD>(id));
      changed = true;
    }
    // The link is the ID above a million: an ID too large for that leaves no link.
    const std::int64_t link = std::int64_t{phrase->m_iID} + kPhraseLinkBase;
    if (link > INT_MAX) return -1;
    word->m_iValue5 = static_cast<int>(link);
  }
  return changed ? 1 : 0;
}

int InfoManager::MergeVerbs(const std::wstring& chapter) {
  const OwningRecordList* own = m_chapterData.GetObjectList(L"Verbs");
  DataListDesc* global = m_globalData.FindList(L"Verbs");
  if (!own || !global || !global->m_pList) return 0;
  std::int64_t largest = 0;
  std::unordered_set<std::wstring> known;
  for (const auto& g : global->m_pList->Records()) {
    const auto* existing = dynamic_cast<const CDATAGVerb*>(g.get());
    if (!existing) continue;
    largest = std::max<std::int64_t>(largest, existing->m_iID);
    known.insert(plat::LowerCase(VerbName(existing->m_strInfinitive)));
  }
  bool added = false;
  for (const auto& entry : own->Records()) {
    const auto* verb = dynamic_cast<const CDATAGVerb*>(entry.get());
    if (!verb) continue;
    if (known.count(plat::LowerCase(VerbName(verb->m_strInfinitive))) != 0) continue;
    int id = 0;
    if (!TakeNextId(largest, id)) return -1;
    known.insert(plat::LowerCase(VerbName(verb->m_strInfinitive)));
    auto copy = std::make_unique<CDATAGVerb>();
    copy->m_iID = id;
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
