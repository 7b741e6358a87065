// The merges of a chapter's vocabulary and verbs into the global lists, on lists filled in
// memory.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "data/CDATACHeadings.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGVerb.h"
#include "data/CDATAPhrase.h"
#include "data/StoreTestSupport.h"

namespace {

// Global() is the course that gets merged into, Chapter() the lesson being merged. The helpers add
// records to one or the other under their own ID as key, and a test then runs a merge and looks at
// both sides, because a merge also writes links back into the chapter's words.
class LessonMerge : public ::testing::Test {
 protected:
  DataManager& Global() { return m_store->GetGlobalDataManager(); }
  DataManager& Chapter() { return m_store->GetChapterDataManager(); }

  void Topic(int id, const wchar_t* name) {
    auto topic = std::make_unique<CDATAGDictionaryTopics>();
    topic->m_iID = id;
    topic->m_strName = name;
    Global().FindList(L"DictionaryTopics")->Add(std::move(topic), static_cast<DWORD>(id));
  }
  // The text is made from the name, so that a topic created from a heading can be seen to have
  // taken its text along as well.
  void Heading(int id, const wchar_t* name) {
    auto heading = std::make_unique<CDATACHeadings>();
    heading->m_iID = id;
    heading->m_strName = name;
    heading->m_strText = std::wstring(L"about ") + name;
    Chapter().FindList(L"Headings")->Add(std::move(heading), static_cast<DWORD>(id));
  }
  // The headings are a comma-separated list of heading IDs. A dictionary value of 1 sends the word
  // to the dictionary merge, 0 to the phrase merge. Article and texts are filled so that "cat"
  // gives the phrase keys "the cat" and "le cat-fr".
  CDATACVocabulary* Word(int id, const wchar_t* word, const wchar_t* headings, int dictionary = 1) {
    auto v = std::make_unique<CDATACVocabulary>();
    v->m_iID = id;
    v->m_iOrder = id;
    v->m_strArticle = L"the";
    v->m_strWord = word;
    v->m_strText = L"le";
    v->m_strText2 = std::wstring(word) + L"-fr";
    v->m_strText3 = headings;
    v->m_iValue2 = dictionary;
    // Taken before the move, which leaves v null. The list owns the word from then on, so the
    // pointer holds only as long as the list keeps the record.
    CDATACVocabulary* raw = v.get();
    Chapter().FindList(L"Vocabulary")->Add(std::move(v), static_cast<DWORD>(id));
    return raw;
  }
  // Null both for a missing key and for a record of another type, so callers assert on it before
  // they read a field.
  const CDATAGDictionaryTopics* TopicAt(int id) {
    return dynamic_cast<const CDATAGDictionaryTopics*>(Global().GetIdMap(L"DictionaryTopics")->Lookup(id));
  }

  // gtest builds a new fixture for each test, so no test sees another's records. Assigning a new
  // store inside a test drops the old lists and the records they own.
  std::unique_ptr<InfoManager> m_store = MakeStore();
};

// A topic's key comes from the number in brackets, else from a topic of the same name, else it is
// the largest key plus one. Here the largest is 4: Animals takes its own 2 and leaves 4 as it is,
// then Colours, Sports and "(9 Broken" get 5, 6 and 7.
TEST_F(LessonMerge, TopicIdsComeFromHeadingsAndTheLargestKeyOnlyGrows) {
  Topic(1, L"Food");
  Topic(4, L"Town");
  Heading(1, L"(2) Animals");  // a numbered topic below the largest key
  Heading(2, L"Colours");      // unnumbered: the next key
  Heading(3, L"Sports");       // unnumbered: the one after, not Town's 4
  Heading(4, L"  (4) Streets");  // key 4 exists: it is Town
  Heading(5, L"food");         // by name, ignoring case
  Heading(6, L"(9 Broken");    // no ")": the whole name, a new key
  // One word a merge, so that each new key follows the one before.
  Word(1, L"cat", L"1");
  // The blanks around the IDs must not matter: 4 leads to Town (4) and 5, by its name, to Food
  // (1).
  Word(2, L"road", L"4, 5 ");
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 1);
  Word(3, L"red", L"2");
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 1);
  Word(4, L"ball", L"3");
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 1);
  Word(5, L"stone", L"6,x,99");  // "x" and 99 name no heading
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 1);

  // Key 3 stays free: new keys follow the largest one and do not fill gaps.
  const struct {
    int id;
    const wchar_t* name;
  } expected[] = {{1, L"Food"}, {2, L"Animals"}, {4, L"Town"}, {5, L"Colours"}, {6, L"Sports"}, {7, L"(9 Broken"}};
  // The count shows that "x" and 99 created no topic of their own.
  EXPECT_EQ(Global().GetIdMap(L"DictionaryTopics")->GetCount(), std::size(expected));
  for (const auto& e : expected) {
    ASSERT_NE(TopicAt(e.id), nullptr) << e.id;
    EXPECT_EQ(TopicAt(e.id)->m_strName, e.name) << e.id;
  }
  EXPECT_EQ(TopicAt(5)->m_strText, L"about Colours");

  // Every new word is assigned to each of its topics.
  std::set<std::pair<std::wstring, int>> assignments;
  // Assignments hold word IDs. They are turned back into the words, so that the comparison does
  // not depend on which IDs the merge gave out.
  const DataMap* dictionary = Global().GetIdMap(L"Dictionary");
  for (const auto& entry : Global().GetObjectList(L"DictionaryManager")->Records()) {
    const auto* a = dynamic_cast<const CDATAGDictionaryManager*>(entry.get());
    const auto* word = dynamic_cast<const CDATAGDictionary*>(dictionary->Lookup(static_cast<DWORD>(a->m_iWordID)));
    ASSERT_NE(word, nullptr);
    assignments.emplace(word->m_strText2, a->m_iTopicID);
  }
  EXPECT_EQ(assignments, (std::set<std::pair<std::wstring, int>>{
                             {L"cat", 2}, {L"road", 4}, {L"road", 1}, {L"red", 5}, {L"ball", 6}, {L"stone", 7}}));
}

// "CAT" finds entry 12 although the case differs. Chapter 41 is appended to its chapter list, the
// sound already there wins over the word's own, and the picture, which the entry was not given, is
// filled from the word. The ID of the entry is written back to m_iValue5 of the chapter's word.
TEST_F(LessonMerge, AKnownWordGetsTheChapterAndKeepsItsSoundAndPicture) {
  auto d = std::make_unique<CDATAGDictionary>();
  d->m_iID = 12;
  d->m_strText2 = L"cat";
  d->m_strText4 = L"";
  d->m_strText5 = L"12|";
  d->m_strSoundName = L"SND_CAT";
  Global().FindList(L"Dictionary")->Add(std::move(d), 12);
  CDATACVocabulary* cat = Word(1, L"CAT", L"");
  cat->m_strSoundName = L"SND_OTHER";
  cat->m_strPictureName = L"ANI_CAT";
  // With the article cleared too, neither part of the word can match entry 12, so it gets the next
  // ID, 13.
  CDATACVocabulary* empty = Word(2, L"", L"");
  empty->m_strArticle.clear();
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 1);
  const auto* entry = dynamic_cast<const CDATAGDictionary*>(Global().GetIdMap(L"Dictionary")->Lookup(12));
  EXPECT_EQ(entry->m_strText5, L"12|41|");
  EXPECT_EQ(entry->m_strSoundName, L"SND_CAT");
  EXPECT_EQ(entry->m_strText6, L"ANI_CAT");
  EXPECT_EQ(cat->m_iValue5, 12);
  EXPECT_EQ(empty->m_iValue5, 13);  // an empty word is merged like any other
  // A second merge finds everything in place.
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 0);
}

// A phrase's first key is article, blank and word, its second the two translated parts joined the
// same way. Word 1 gives "the cat" and "le cat-fr" and so finds phrase 3. The link is the phrase
// ID plus 1,000,000, which tells it from a dictionary ID in the same field: 3 becomes 1000003.
TEST_F(LessonMerge, PhrasesAreMatchedOnBothKeysAndLinkedAboveAMillion) {
  auto p = std::make_unique<CDATAPhrase>();
  p->m_iID = 3;
  p->m_strText = L"the cat";
  p->m_strText2 = L"le cat-fr";
  Global().FindList(L"Phrases")->Add(std::move(p), 3);
  CDATACVocabulary* known = Word(1, L"cat", L"", 0);
  CDATACVocabulary* added = Word(2, L"dog", L"", 0);
  // Without an article the first key would start with the joining blank.
  added->m_strArticle.clear();
  Word(3, L"tree", L"", 1);  // a dictionary word: not a phrase
  EXPECT_EQ(m_store->MergeVocabularyIntoPhrases(L"41"), 1);
  EXPECT_EQ(known->m_iValue5, 1000003);
  EXPECT_EQ(added->m_iValue5, 1000004);
  const auto* dog = dynamic_cast<const CDATAPhrase*>(Global().GetIdMap(L"Phrases")->Lookup(4));
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->m_strText, L"dog");  // key 1 trimmed on the left
  EXPECT_EQ(dog->m_strText6, L"41|");
  EXPECT_EQ(Global().GetIdMap(L"Phrases")->GetCount(), 2u);
}

// The leading "to" is left out for the comparison only: "to go" finds "go" and adds nothing, while
// "to Plan" is new and is stored with its "to".
TEST_F(LessonMerge, VerbsMatchWithoutTheirLeadingTo) {
  const auto verb = [](int id, const wchar_t* infinitive) {
    auto v = std::make_unique<CDATAGVerb>();
    v->m_iID = id;
    v->m_strInfinitive = infinitive;
    v->m_strText = L"translation";
    v->m_iConjugation = 3;
    return v;
  };
  // Verbs go in under key 0, and their IDs are read from m_iID; the test therefore reads them by
  // position through Records().
  Global().FindList(L"Verbs")->Add(verb(7, L"go"), 0);
  Chapter().FindList(L"Verbs")->Add(verb(1, L"to go"), 0);
  EXPECT_EQ(m_store->MergeVerbs(L"41"), 0);
  Chapter().FindList(L"Verbs")->Add(verb(2, L"to Plan"), 0);
  EXPECT_EQ(m_store->MergeVerbs(L"41"), 1);
  const auto& records = Global().GetObjectList(L"Verbs")->Records();
  ASSERT_EQ(records.size(), 2u);
  const auto* plan = dynamic_cast<const CDATAGVerb*>(records[1].get());
  // The next ID after the global 7, not the 2 the verb has in its chapter.
  EXPECT_EQ(plan->m_iID, 8);
  EXPECT_EQ(plan->m_strInfinitive, L"to Plan");
  EXPECT_EQ(plan->m_strText, L"translation");
  EXPECT_EQ(plan->m_iConjugation, 3);
  // Here the chapter stands without the closing bar that the dictionary and phrase lists carry.
  EXPECT_EQ(plan->m_strText5, L"41");
}

// A bad number costs its heading the topic, but neither the word nor the merge. The skipped
// numbers must not count as the largest key either: Colours gets 4, the key after Food's 3.
TEST_F(LessonMerge, ATopicNumberThatIsNoIdSkipsItsHeading) {
  Topic(3, L"Food");
  Heading(1, L"(2147483647) Huge");  // INT_MAX: no key would be left after it
  Heading(2, L"(99999999999) Huger");
  Heading(3, L"(-4) Negative");
  Heading(4, L"Colours");  // unnumbered: the key after 3
  Word(1, L"cat", L"1,2,3,4");
  // Created before the merge, so that it catches the lines the merge traces.
  TraceLines trace;
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 1);
  const DataMap* topics = Global().GetIdMap(L"DictionaryTopics");
  EXPECT_EQ(topics->GetCount(), 2u);
  ASSERT_NE(TopicAt(4), nullptr);
  EXPECT_EQ(TopicAt(4)->m_strName, L"Colours");
  EXPECT_TRUE(trace.Contains(L"(2147483647) Huge\" skipped"));
  EXPECT_TRUE(trace.Contains(L"(99999999999) Huger\" skipped"));
  EXPECT_TRUE(trace.Contains(L"(-4) Negative\" skipped"));
  // The word itself is merged, assigned only to the topic that was kept.
  const auto& assignments = Global().GetObjectList(L"DictionaryManager")->Records();
  ASSERT_EQ(assignments.size(), 1u);
  EXPECT_EQ(dynamic_cast<const CDATAGDictionaryManager*>(assignments[0].get())->m_iTopicID, 4);
}

// 2147483646 is accepted because one key is still left after it. Last then takes that key,
// although a heading that asks for INT_MAX by number is skipped.
TEST_F(LessonMerge, TheLargestTopicNumberStillLeavesOneKeyAndThenNone) {
  Heading(1, L"(2147483646) Edge");
  Heading(2, L"Last");   // INT_MAX, the last key there is
  Heading(3, L"Beyond");  // none left
  // Heading 3 is not named yet. The first merge succeeds because a topic is looked for only when a
  // word names its heading.
  Word(1, L"cat", L"1,2");
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), 1);
  ASSERT_NE(TopicAt(INT_MAX), nullptr);
  EXPECT_EQ(TopicAt(INT_MAX)->m_strName, L"Last");
  Word(2, L"dog", L"3");
  EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), -1);
}

// The new ID is the largest plus one, which must still fit an int; otherwise the merge returns -1.
// For phrases the link must fit as well: 2147000000 + 1000000 is 2148000000, above INT_MAX, so
// even a known phrase is refused.
TEST_F(LessonMerge, AMergeWithoutAFreeIdIsRefused) {
  // A dictionary, phrase or verb list whose largest ID is INT_MAX (or a key beyond it).
  const struct {
    const char* what;
    DWORD largest;
    int dictionary;
  } keys[] = {{"dictionary at INT_MAX", 0x7fffffff, 1}, {"dictionary key beyond", 0x80000005, 1},
              {"phrases at INT_MAX", 0x7fffffff, 0}, {"phrases with no link above a million", 2147000000, 0}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.what);
    // A fresh store for each case, or the large key of the case before would still be there.
    m_store = MakeStore();
    if (k.dictionary) {
      auto d = std::make_unique<CDATAGDictionary>();
      // For 0x80000005 the ID turns negative (-2147483643) while the key stays large, so this case
      // is refused on account of the key.
      d->m_iID = static_cast<int>(k.largest);
      d->m_strText2 = L"old";
      Global().FindList(L"Dictionary")->Add(std::move(d), k.largest);
      Word(1, L"cat", L"");
      EXPECT_EQ(m_store->MergeVocabularyIntoDictionary(L"41"), -1);
    } else {
      auto p = std::make_unique<CDATAPhrase>();
      p->m_iID = static_cast<int>(k.largest);
      p->m_strText = L"the cat";
      p->m_strText2 = L"le cat-fr";
      Global().FindList(L"Phrases")->Add(std::move(p), k.largest);
      // The known phrase's link, or a new phrase's ID, does not fit.
      Word(1, k.largest == 0x7fffffff ? L"dog" : L"cat", L"", 0);
      EXPECT_EQ(m_store->MergeVocabularyIntoPhrases(L"41"), -1);
    }
  }
  m_store = MakeStore();
  auto verb = std::make_unique<CDATAGVerb>();
  // The key is 0 here, so the refusal must come from the ID in the record.
  verb->m_iID = INT_MAX;
  verb->m_strInfinitive = L"go";
  Global().FindList(L"Verbs")->Add(std::move(verb), 0);
  auto own = std::make_unique<CDATAGVerb>();
  own->m_strInfinitive = L"to plan";
  Chapter().FindList(L"Verbs")->Add(std::move(own), 0);
  EXPECT_EQ(m_store->MergeVerbs(L"41"), -1);
}

}  // namespace
