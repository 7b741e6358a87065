/*
 * Stores and parses the links between words and topics, and sorts them by topic and then within
 * the topic. Sorting relies on the positions of CDATAGDictionaryTopics and CDATAGDictionary, not
 * just on the link's own fields.
 */
#include "data/CDATAGDictionaryManager.h"

#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGDictionaryManager> {
  using R = CDATAGDictionaryManager;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iWordID), StoreInt(&R::m_iTopicID), StoreInt(&R::m_iOrder)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iWordID), TextU(&R::m_iTopicID), TextD(&R::m_iOrder)};
};

template class TRecord<CDATAGDictionaryManager>;

IMPLEMENT_SERIAL(CDATAGDictionaryManager, CDATABase, 1)

CDATAGDictionaryManager::CDATAGDictionaryManager(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// An order of 0 means none is set, and the word ID takes its place: topic 3, word 57, order 0
// gives {3, 57}, while order 2 gives {3, 2}.
int CDATAGDictionaryManager::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iTopicID), static_cast<DWORD>(m_iOrder ? m_iOrder : m_iWordID)};
  return 2;
}

int CDATAGDictionaryManager::CompareSortKeys(const CDATABase& other) const {
  CDWordArray ka, kb;
  // Without two keys from both records they count as equal.
  if (!FetchNumericKeys(*this, other, 2, ka, kb)) return 0;
  const int topicA = CDATAGDictionaryTopics::GetPosition(static_cast<int>(ka[0]));
  const int topicB = CDATAGDictionaryTopics::GetPosition(static_cast<int>(kb[0]));
  if (topicA != topicB) return topicA - topicB;
  if (m_iOrder != 0) return KeyDifference(ka[1], kb[1]);
  // Here the second key is a word ID, so the dictionary position decides.
  return CDATAGDictionary::GetPosition(static_cast<int>(ka[1])) -
         CDATAGDictionary::GetPosition(static_cast<int>(kb[1]));
}
