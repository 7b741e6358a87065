/*
 * Walks the activity records once, collecting menu entries and a parallel table of part numbers,
 * and sorts only the entries at the end. Each entry keeps the walk position of the record it was
 * made from, so PartNumberOf still finds the right slot after the sort has moved the entry. The
 * table must therefore stay in walk order and gain a slot even for records that yield no entry.
 */
#include "screens/essentials/PretestEntries.h"

#include <array>
#include <string>
#include <utility>

#include "data/CDATACActivitiesManager.h"
#include "data/DataMap.h"
#include "exercises/ExerciseRecordFields.h"
#include "framework/base/AppVariables.h"
#include "platform/core/Format.h"

namespace {

// The values are the first sort key, so renumbering them reorders the menu; 0 is left free for
// CategoryOf to mean "skip this record".
enum Category { kVocabulary = 1, kDialog = 2, kReading = 3, kOnlineReading = 4 };

int CategoryOf(int kind) {
  switch (kind) {
    case PretestEntries::kVocabularyKind: return kVocabulary;
    case PretestEntries::kDialogKind: return kDialog;
    case PretestEntries::kReadingKind: return kReading;
    default: return 0;
  }
}

std::wstring HeadingOf(int kind) {
  switch (kind) {
    case PretestEntries::kVocabularyKind: return GetAppString(L"Exercises_Vocabulary");
    case PretestEntries::kDialogKind: return GetAppString(L"Exercises_Dialog");
    default: return GetAppString(L"Exercises_Reading");
  }
}

std::unique_ptr<CExerciseMenuItem> MakeEntry(const CDATACActivitiesManager& record, std::wstring title, int type,
                                             int category, int position) {
  auto entry = std::make_unique<CExerciseMenuItem>();
  entry->m_strTitle = std::move(title);
  entry->m_iID = exfields::ActivityNumber(record);
  entry->m_iSubID = exfields::ActivityGroup(record);
  entry->m_iExerciseType = type;
  entry->m_iGroupKind = category;
  entry->m_iOrder = exfields::ActivityOrder(record);
  entry->m_iIndex = position;
  return entry;
}

// Neighbour swaps until a pass swaps nothing: equal keys keep their order.
void SortEntries(std::vector<std::unique_ptr<CExerciseMenuItem>>& entries) {
  auto after = [](const CExerciseMenuItem& a, const CExerciseMenuItem& b) {
    return a.m_iGroupKind != b.m_iGroupKind ? a.m_iGroupKind > b.m_iGroupKind : a.m_iOrder > b.m_iOrder;
  };
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 1; i < entries.size(); ++i) {
      // The comparison is strict, which lets the loop end when keys are equal. It also keeps a
      // heading above the record it was made from, since both carry the same category and order
      // number.
      if (after(*entries[i - 1], *entries[i])) {
        std::swap(entries[i - 1], entries[i]);
        swapped = true;
      }
    }
  }
}

}  // namespace

int PretestEntries::PartNumberOf(const CExerciseMenuItem& entry) const {
  // A heading holds the position of a real record, whose slot may contain a part number, so the
  // type is tested before the table is read.
  if (entry.m_iExerciseType == CExerciseMenuItem::kHeadingType || entry.m_iIndex < 0 ||
      entry.m_iIndex >= static_cast<int>(m_arrPartNumbers.size()))
    return kNoPart;
  return m_arrPartNumbers[static_cast<std::size_t>(entry.m_iIndex)];
}

PretestEntries BuildPretestEntries(const DataMap* activities, bool onlineReading,
                                   const std::function<void(int position)>& unexpected) {
  PretestEntries out;
  if (!activities || activities->IsEmpty()) return out;
  // Part counters: (type 30, type 28) by (dialog record, other record).
  std::array<std::array<int, 2>, 2> counters{{{-1, -1}, {-1, -1}}};
  int previousKind = -1;
  int position = 0;
  DataMap::Position pos = activities->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* base = nullptr;
    activities->GetNextSorted(pos, id, base);
    const int here = position++;
    // The slot is added before the checks that skip a record; adding it later would shift the
    // slots of the records that follow.
    out.m_arrPartNumbers.push_back(PretestEntries::kNoPart);
    const auto* record = dynamic_cast<const CDATACActivitiesManager*>(base);
    if (!record) continue;
    const int kind = exfields::ActivityGroup(*record);
    const int category = CategoryOf(kind);
    if (category == 0) continue;
    // Skipped records leave previousKind alone: kinds 2, 2, 8, 2 give three headings, while 2, a
    // skipped record, 2 give one.
    if (kind != previousKind) {
      if (kind == PretestEntries::kReadingKind && onlineReading)
        out.m_arrEntries.push_back(
            MakeEntry(*record, L"On-line Reading", PretestEntries::kOnlineReadingType, kOnlineReading, here));
      out.m_arrEntries.push_back(MakeEntry(*record, HeadingOf(kind), CExerciseMenuItem::kHeadingType, category, here));
      previousKind = kind;
    }
    const int type = exfields::ExerciseType(*record);
    std::wstring title = kind == PretestEntries::kReadingKind ? GetAppString(L"Exercises_Reading")
                                                              : GetAppString(plat::Format(L"Exercise%d", type));
    out.m_arrEntries.push_back(MakeEntry(*record, std::move(title), type, category, here));
    if (type == PretestEntries::kChoiceType || type == PretestEntries::kSpokenType) {
      // Counters start at -1 and are raised before use: two dialog records of type 30 get 0 and 1,
      // and a vocabulary record of type 30 after them gets 0 again.
      int& counter = counters[type == PretestEntries::kChoiceType ? 0 : 1][kind == PretestEntries::kDialogKind ? 0 : 1];
      out.m_arrPartNumbers.back() = ++counter;
    } else if (unexpected) {
      unexpected(here);
    }
  }
  SortEntries(out.m_arrEntries);
  return out;
}
