/*
 * Turns a story line into a record and orders such records within their activities. The text table
 * fills the sound and picture texts first and then runs a step that rewrites them as resource
 * names or converts them to frame numbers. The stored table holds both the texts and the frame
 * numbers, so the results of that step are kept.
 */
#include "data/CDATACStoryAndAction.h"

#include "data/CDATACActivitiesManager.h"
#include "data/DataMessageBox.h"
#include "data/RecordCompare.h"
#include "data/RecordImpl.h"
#include "platform/core/Format.h"

namespace {

// Marked form: coded sound and picture identifiers become resource names. Otherwise the
// two texts are the time codes of a stretch of the story movie.
void MediaStep(CDATACStoryAndAction& rec, TextScratch&) {
  const std::wstring& sound = rec.m_strSoundID;
  // The sound text alone selects the form, and the picture text follows it whatever its own
  // markers are. The empty test must come first because front() and back() are undefined on an
  // empty string.
  if (!sound.empty() && sound.front() == kCodedIdMarker && sound.back() == kCodedIdMarker) {
    if (!DecodeCodedId(rec.m_strSoundID, L"SND_", rec.m_strSoundID))
      ShowDataMessage(plat::Format(L"%s - incorrect sound ID for word: %s", rec.m_strSoundID, rec.m_strWord));
    if (!DecodeCodedId(rec.m_strPictureID, L"ANI_", rec.m_strPictureID))
      ShowDataMessage(plat::Format(L"%s - incorrect picture ID for word: %s", rec.m_strPictureID, rec.m_strWord));
    // The markers are stripped whether or not decoding succeeded, so a reported identifier stays
    // in the record without halting the read.
    StripCodedIdMarkers(rec.m_strSoundID);
    StripCodedIdMarkers(rec.m_strPictureID);
  } else {
    rec.m_iSoundFrame = TimeCodeToFrames(rec.m_strSoundID, 1);
    rec.m_iPictureFrame = TimeCodeToFrames(rec.m_strPictureID, 1);
  }
}

}  // namespace

template <>
struct RecordLayout<CDATACStoryAndAction> {
  using R = CDATACStoryAndAction;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iActivityID), StoreStr(&R::m_strText),
    StoreStr(&R::m_strWord), StoreStr(&R::m_strSoundID), StoreStr(&R::m_strPictureID),
    StoreInt(&R::m_iSoundFrame), StoreInt(&R::m_iPictureFrame), StoreInt(&R::m_iValue),
    StoreInt(&R::m_iOrder)};
  // MediaStep has to stay behind both media texts, because it works on the members they fill.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iActivityID), TextS(&R::m_strText), TextS(&R::m_strWord),
    TextS(&R::m_strSoundID), TextS(&R::m_strPictureID), TextStep<R>(&MediaStep),
    TextU(&R::m_iValue), TextD(&R::m_iOrder)};
};

template class TRecord<CDATACStoryAndAction>;

IMPLEMENT_SERIAL(CDATACStoryAndAction, CDATABase, 1)

CDATACStoryAndAction::CDATACStoryAndAction(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// An order of 0 means no explicit place, and the record ID stands in: activity 7 with order 0 and
// ID 42 gives {7, 42}, with order 3 it gives {7, 3}. The return value is the number of keys, 0
// when no numeric array is passed.
int CDATACStoryAndAction::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iActivityID), static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 2;
}

int CDATACStoryAndAction::CompareSortKeys(const CDATABase& other) const {
  return CompareByParentPosition(*this, other, &CDATACActivitiesManager::GetPosition, false);
}
