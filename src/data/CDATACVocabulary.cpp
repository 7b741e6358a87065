/*
 * Reads vocabulary words, settles their picture names and sorts them by heading position, order
 * and ID. While a text record is read, the table fills the members and a scratch text, and its
 * last entry uses both to correct the picture name. Sorting has two paths, a direct one for plain
 * vocabulary words and one through the key arrays, and both must apply the same keys in the same
 * sequence.
 */
#include "data/CDATACVocabulary.h"

#include <typeinfo>

#include "data/CDATACHeadings.h"
#include "data/DataMessageBox.h"
#include "data/RecordCompare.h"
#include "data/RecordImpl.h"
#include "platform/core/Format.h"
#include "platform/core/NumberParse.h"

namespace {

// The picture name derived from the keys gives way to a coded picture identifier; words of
// the expanded vocabulary (kinds 2 and 4) outside chapters 0 to 30 get a "P" picture.
void PictureNameStep(CDATACVocabulary& rec, TextScratch& scratch) {
  // A word without a picture name stays without one, even if the scratch text holds a coded
  // identifier.
  if (rec.m_strPictureName.empty()) return;
  const std::wstring& id = scratch.text;
  // A coded identifier wins over the rule for kinds 2 and 4, whatever the kind of the word.
  if (!id.empty() && id.front() == kCodedIdMarker && id.back() == kCodedIdMarker) {
    if (!DecodeCodedId(id, L"ANI_", rec.m_strPictureName))
      ShowDataMessage(
          plat::Format(L"%s - incorrect picture ID for word: %s", rec.m_strPictureName, rec.m_strText2));
    StripCodedIdMarkers(rec.m_strPictureName);
  } else if (rec.m_iValue == 2 || rec.m_iValue == 4) {
    std::wstring& name = rec.m_strPictureName;
    // The chapter is read from the two characters at index 9, and the size test keeps substr from
    // throwing on a shorter name. With "12" there the name is left alone; with "31", or with a
    // first character that is no digit, index 13 becomes P. A name too short to have a chapter
    // also counts as having no digit, but the test for 14 characters then leaves it unchanged.
    const std::wstring chapter = name.size() > 9 ? name.substr(9, 2) : std::wstring();
    const bool digit = !chapter.empty() && chapter[0] >= L'0' && chapter[0] <= L'9';
    if ((plat::WToI(chapter) > 30 || !digit) && name.size() >= 14) name[13] = L'P';
  }
}

}  // namespace

template <>
struct RecordLayout<CDATACVocabulary> {
  using R = CDATACVocabulary;
  static constexpr int kVersion = 2;
  // m_iValue5 is the one entry with a second argument, 2, which equals kVersion. It has no entry
  // in the text table, so reading a text record does not set it.
  static constexpr StoredField<R> kStored[] = {
      StoreInt(&R::m_iID),     StoreInt(&R::m_iValue),       StoreInt(&R::m_iHeadingID),
      StoreInt(&R::m_iOrder),  StoreStr(&R::m_strArticle),   StoreStr(&R::m_strWord),
      StoreStr(&R::m_strText), StoreStr(&R::m_strText2),     StoreStr(&R::m_strText3),
      StoreInt(&R::m_iValue2), StoreStr(&R::m_strSoundName), StoreStr(&R::m_strPictureName),
      StoreInt(&R::m_iFlags),  StoreStr(&R::m_strText4),     StoreInt(&R::m_iValue3),
      StoreInt(&R::m_iValue4), StoreInt(&R::m_iValue5, 2)};
  // The four flag entries share m_iFlags, one bit each: the first and third set give 1 + 4 = 5.
  // The scratch text must come directly before use by PictureNameStep, and that step must stay
  // behind the kind and the picture name, which it also reads.
  static constexpr TextField<R> kText[] = {TextU(&R::m_iID),
                                           TextU(&R::m_iValue),
                                           TextU(&R::m_iHeadingID),
                                           TextD(&R::m_iOrder),
                                           TextS(&R::m_strArticle),
                                           TextS(&R::m_strWord),
                                           TextS(&R::m_strText),
                                           TextS(&R::m_strText2),
                                           TextS(&R::m_strText3),
                                           TextFlag(&R::m_iValue2),
                                           TextSound(&R::m_strSoundName),
                                           TextPicture(&R::m_strPictureName),
                                           TextFlagBit(&R::m_iFlags, 1),
                                           TextFlagBit(&R::m_iFlags, 2),
                                           TextFlagBit(&R::m_iFlags, 4),
                                           TextFlagBit(&R::m_iFlags, 8),
                                           TextS(&R::m_strText4),
                                           TextU(&R::m_iValue3),
                                           TextU(&R::m_iValue4),
                                           TextDrop<R>(TextKind::ScratchText),
                                           TextStep<R>(&PictureNameStep)};
};

template class TRecord<CDATACVocabulary>;

IMPLEMENT_SERIAL(CDATACVocabulary, CDATABase, 1)

CDATACVocabulary::CDATACVocabulary(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// The order is used as it is, even when 0; the ID as third key separates words with equal heading
// and order.
int CDATACVocabulary::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iHeadingID), static_cast<DWORD>(m_iOrder), static_cast<DWORD>(m_iID)};
  return 3;
}

int CDATACVocabulary::CompareSortKeys(const CDATABase& other) const {
  // Headings rank by their position, not by their ID. ID 0 means no heading and gets position 0
  // without a lookup.
  const auto pos = [](DWORD id) { return id == 0 ? 0 : CDATACHeadings::GetPosition(static_cast<int>(id)); };
  // Two words of exactly this class compare their keys in place: a sort of the vocabulary
  // fetches no key arrays.
  if (typeid(*this) == typeid(CDATACVocabulary) && typeid(other) == typeid(CDATACVocabulary)) {
    // The cast is valid because the exact type was just checked. A derived class does not come
    // this way, since it may override GetSortKeys.
    const auto& word = static_cast<const CDATACVocabulary&>(other);
    // The first key that differs decides: heading positions 4 and 6 give -2, whatever the orders
    // are. The casts to DWORD repeat those in GetSortKeys, so a negative order ranks the same on
    // both paths, -1 as 4294967295.
    if (const int d = pos(static_cast<DWORD>(m_iHeadingID)) - pos(static_cast<DWORD>(word.m_iHeadingID))) return d;
    if (const int d = KeyDifference(static_cast<DWORD>(m_iOrder), static_cast<DWORD>(word.m_iOrder))) return d;
    return KeyDifference(static_cast<DWORD>(m_iID), static_cast<DWORD>(word.m_iID));
  }
  CDWordArray ka, kb;
  // If the three keys cannot be fetched, the records count as equal.
  if (!FetchNumericKeys(*this, other, 3, ka, kb)) return 0;
  if (const int d = pos(ka[0]) - pos(kb[0])) return d;
  if (const int d = KeyDifference(ka[1], kb[1])) return d;
  return KeyDifference(ka[2], kb[2]);
}
