/*
 * Gives a learning tip its field tables and instantiates the record code.
 */
#include "data/CDATAGLearningTips.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGLearningTips> {
  using R = CDATAGLearningTips;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strChapter), StoreStr(&R::m_strText),
    StoreStr(&R::m_strText2)};
  // The chapter is read as text, not as a number, and comes straight after the ID, as in kStored.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strChapter), TextS(&R::m_strText), TextS(&R::m_strText2)};
};

template class TRecord<CDATAGLearningTips>;

IMPLEMENT_SERIAL(CDATAGLearningTips, CDATABase, 1)

CDATAGLearningTips::CDATAGLearningTips(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
