// The entry list of the placement pretest screen, built from the open chapter's activity records
// (in sorted order): vocabulary (kind 2), reading (kind 5) and dialog (kind 8) records each get an
// entry, under a heading whenever the kind changes (and, with on-line reading on, an on-line
// reading entry before the reading heading); the entries are then put in order of category
// (vocabulary, dialog, reading, on-line reading) and order number, equal keys keeping their
// order. Each type-30 or type-28 record gets a part number, counted per type for dialog records
// and for the others apart (the first 0); a record of any other type is reported once and has
// none (-1). The table of part numbers has a slot for every record walked.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "exercises/CExerciseMenuItem.h"

class DataMap;

struct PretestEntries {
  static constexpr int kVocabularyKind = 2;
  static constexpr int kReadingKind = 5;
  static constexpr int kDialogKind = 8;
  static constexpr int kOnlineReadingType = 31;
  static constexpr int kChoiceType = 30;
  static constexpr int kSpokenType = 28;
  static constexpr int kNoPart = -1;

  std::vector<std::unique_ptr<CExerciseMenuItem>> m_arrEntries;
  std::vector<int> m_arrPartNumbers;  // by position in the walk

  // The part number of an entry (kNoPart for a heading or an unexpected record).
  int PartNumberOf(const CExerciseMenuItem& entry) const;
};

// unexpected is called once for each taken record of a type other than 28 or 30.
PretestEntries BuildPretestEntries(const DataMap* activities, bool onlineReading,
                                   const std::function<void(int position)>& unexpected);
