/*
 * Lists the eight fields an exercise result is archived with. There is no text table, so the
 * record has no constructor that takes a text block.
 */
#include "data/CDATAUsrProgress.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAUsrProgress> {
  using R = CDATAUsrProgress;
  static constexpr int kVersion = 3;
  static constexpr StoredField<R> kStored[] = {
    StoreStr(&R::m_strChapter), StoreInt(&R::m_iExerciseType), StoreInt(&R::m_iActivityID),
    StoreStr(&R::m_strDateTime), StoreInt(&R::m_iItem), StoreInt(&R::m_iScore),
    StoreInt(&R::m_iKeyExtra), StoreInt(&R::m_iValueExtra, 3)};
};

template class TRecord<CDATAUsrProgress>;

IMPLEMENT_SERIAL(CDATAUsrProgress, CDATABase, 1)
