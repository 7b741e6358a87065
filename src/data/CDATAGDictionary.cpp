#include "data/CDATAGDictionary.h"

#include <typeinfo>

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

namespace {

// An explicit sound name in the last field replaces the derived one when its flag is set.
void ExplicitSoundStep(CDATAGDictionary& rec, TextScratch& scratch) {
  if (scratch.flag != 0) rec.m_strSoundName = scratch.text;
}

}  // namespace

template <>
struct RecordLayout<CDATAGDictionary> {
  using R = CDATAGDictionary;
  static constexpr int kVersion = 3;
  static constexpr StoredField<R> kStored[] = {
      StoreInt(&R::m_iID),         StoreStr(&R::m_strText),     StoreStr(&R::m_strText2),
      StoreStr(&R::m_strText3),    StoreStr(&R::m_strText4),    StoreStr(&R::m_strSoundName),
      StoreStr(&R::m_strText5, 2), StoreStr(&R::m_strText6, 3), StoreStr(&R::m_strText7, 3)};
  static constexpr TextField<R> kText[] = {TextU(&R::m_iID),
                                           TextS(&R::m_strText),
                                           TextS(&R::m_strText2),
                                           TextS(&R::m_strText3),
                                           TextS(&R::m_strText4),
                                           TextSound(&R::m_strSoundName),
                                           TextDrop<R>(TextKind::ScratchFlag),
                                           TextDrop<R>(TextKind::ScratchText),
                                           TextStep<R>(&ExplicitSoundStep)};
};

template class TRecord<CDATAGDictionary, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATAGDictionary, CDATABase, 1)

CDATAGDictionary::CDATAGDictionary(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

int CDATAGDictionary::GetSortKeys(CDWordArray*, CStringArray* pText) const {
  if (!pText) return 0;
  *pText = {m_strText2};
  return 1;
}

bool CDATAGDictionary::AppendFoldedSortText(std::wstring& out) const {
  for (const wchar_t c : m_strText2) out.push_back(FoldCase(c));
  return true;
}

int CDATAGDictionary::CompareSortKeys(const CDATABase& other) const {
  // Two entries compare their words in place: a sort of the dictionary makes no copies.
  // The exact class is checked first, which costs less than the cast a sort would repeat.
  if (typeid(other) == typeid(CDATAGDictionary))
    return CompareTextNoCase(m_strText2, static_cast<const CDATAGDictionary&>(other).m_strText2);
  if (const auto* entry = dynamic_cast<const CDATAGDictionary*>(&other))
    return CompareTextNoCase(m_strText2, entry->m_strText2);
  return CompareTextKeys(*this, other, 1);
}
