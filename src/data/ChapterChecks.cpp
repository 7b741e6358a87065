/*
 * Checks chapter lists by group number and fills the answer texts of the how-do-you-say records
 * from a text file. Both methods gather their messages in one string and log it once at the end.
 * The check for group 23 also changes the data, as it removes activities, and the one for group 27
 * hands over to FillHDSText.
 */
#include <vector>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACHowDoYouSay.h"
#include "data/CDATACVocabulary.h"
#include "data/ChapterDataManager.h"
#include "data/InfoManager.h"
#include "platform/core/Format.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"

namespace {

bool IsEmpty(const DataMap* map) { return !map || map->IsEmpty(); }

}  // namespace

int ChapterDataManager::CheckActivityListsValid(int groupId) {
  std::wstring messages;
  int result = TRUE;
  DataMap* activities = GetIdMap(L"ChapterActivitiesManager");
  switch (groupId) {
    case 23: {
      if (IsEmpty(activities)) {
        messages = L"ChapterActivitiesManager empty\n";
        result = FALSE;
        break;
      }
      // The IDs are collected first so that the map is not changed while it is being walked. An
      // order of -1 is dropped, an order of 0 stays.
      std::vector<DWORD> dropped;
      for (const auto& [id, record] : activities->Ids()) {
        const auto* activity = dynamic_cast<const CDATACActivitiesManager*>(record);
        if (activity && activity->m_iOrder < 0) dropped.push_back(id);
      }
      for (DWORD id : dropped) activities->RemoveId(id, true);
      break;
    }
    case 25: {
      DataMap* vocabulary = GetIdMap(L"Vocabulary");
      if (IsEmpty(activities) || IsEmpty(vocabulary)) {
        messages = L"ChapterActivitiesManager or Vocabulary empty";
        result = FALSE;
        break;
      }
      DataMap::Position pos = vocabulary->GetStartPosition();
      while (pos) {
        DWORD id = 0;
        CDATABase* record = nullptr;
        vocabulary->GetNextSorted(pos, id, record);
        const auto* word = dynamic_cast<const CDATACVocabulary*>(record);
        // Bit 4 of the flags is ignored: flags 4 pass, while flags 5 leave 1 over and are
        // reported.
        if (word && word->m_iValue == 2 && (word->m_iFlags & ~4) != 0)
          messages += plat::Format(L"Expanded Vocabulary record %u is marked for exercise(s)\n",
                                   static_cast<unsigned>(word->m_iID));
      }
      break;
    }
    case 27:
      // FillHDSText logs its own messages, so the string here stays empty and its result is
      // returned unchanged.
      result = FillHDSText();
      break;
    default:
      break;
  }
  // Turns a message into a failure; group 25 relies on this, as its loop never sets the result
  // itself.
  if (!messages.empty()) {
    Log(L"CheckActivityListsValid:\n" + messages);
    result = FALSE;
  }
  return result;
}

int ChapterDataManager::FillHDSText() {
  OwningRecordList* list = GetObjectList(L"HowDoYouSay");
  std::wstring messages;
  // Stays FALSE until the answer file is open, so each earlier way out counts as a failure.
  int result = FALSE;
  const CDATACHowDoYouSay* first = list && !list->IsEmpty() ? dynamic_cast<const CDATACHowDoYouSay*>(list->GetAt(0))
                                                            : nullptr;
  std::wstring base;
  std::wstring path;
  // The first record names the file for the whole list. The name needs at least three characters,
  // as two are cut off: "Unit1_a" leads to "Unit1.txt".
  if (!first) {
    messages = L"Empty HDS list\n";
  } else if (first->m_strText4.size() < 3 ||
             !plat::JoinRelativePath(Store().GetTextFolder() + L"TXT",
                                     first->m_strText4.substr(0, first->m_strText4.size() - 2) + L".txt", path)) {
    // A name that would leave the TXT folder is as unusable as a missing one.
    messages = L"Filename for HowDoYouSay is empty or has wrong format\n";
  } else {
    base = first->m_strText4.substr(0, first->m_strText4.size() - 2);
    Latin1TextFile file;
    int cause = 0;
    if (!file.OpenRead(path, cause)) {
      messages = plat::Format(L"AnswerText file %s for HowDoYouSay record %d  could not be opened %d\n", path,
                              first->m_iID, cause);
    } else {
      result = TRUE;
      std::wstring idLine;
      // The file is a run of entries: a line with the ID, the answer lines, then a line holding
      // only ";". Entries are matched to the records in list order.
      bool more = file.ReadString(idLine);
      for (const auto& entry : list->Records()) {
        // The end of the file or an empty ID line ends the pass; the records not yet reached keep
        // their texts.
        if (!more || idLine.empty()) break;
        auto* record = dynamic_cast<CDATACHowDoYouSay*>(entry.get());
        if (!record) continue;
        // IDs are compared as text with at least two digits, so record 7 expects "07" and record
        // 12 expects "12".
        const std::wstring idText = plat::Format(L"%02d", record->m_iID);
        if (plat::CompareNoCase(idLine, idText) != 0) {
          messages += plat::Format(L"AnswerText ID for HDS record %s doesn't match ID %s from AnswerText file %s\n",
                                   idText, idLine, base);
          result = FALSE;
        } else {
          // The old text is cleared first, so a second run replaces the answers instead of
          // appending to them. Each line gets its line break back.
          record->m_strText5.clear();
          std::wstring line;
          while (file.ReadString(line) && line != L";") record->m_strText5 += line + L"\n";
        }
        more = file.ReadString(idLine);
      }
    }
  }
  if (!messages.empty()) Log(L"FillHDSText:\n" + messages);
  return result;
}
