// The meaning of the course and learner record fields the exercises read, by the records'
// member names: an activity's type, group and pairs per set; a dialog-manager line's activity,
// question, answer, further word, correct flag and set; a stored result's kind and type.
#pragma once

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACDialogManager.h"
#include "data/CDATAUsrProgress.h"

namespace exfields {

// Activity records ("ChapterActivitiesManager").
inline int ActivityNumber(const CDATACActivitiesManager& r) { return r.m_iID; }
inline int ExerciseType(const CDATACActivitiesManager& r) { return r.m_iImplementationID; }
inline int ActivityGroup(const CDATACActivitiesManager& r) { return r.m_iActivityType; }
inline int ActivityOrder(const CDATACActivitiesManager& r) { return r.m_iOrder; }
inline int PairsPerSet(const CDATACActivitiesManager& r) { return r.m_iValue; }

// Question and answer lines ("DialogManager").
inline int DialogActivity(const CDATACDialogManager& r) { return r.m_iSortKey1; }
inline int DialogQuestion(const CDATACDialogManager& r) { return r.m_iSortKey2; }
inline int DialogAnswer(const CDATACDialogManager& r) { return r.m_iSortKey3; }
inline int DialogFurtherWord(const CDATACDialogManager& r) { return r.m_iValue; }
inline int DialogCorrect(const CDATACDialogManager& r) { return r.m_iValue2; }
inline int DialogSet(const CDATACDialogManager& r) { return r.m_iValue3; }

// The learner's results ("Progress").
inline int ResultKind(const CDATAUsrProgress& r) { return r.m_iExerciseType; }
inline int ResultType(const CDATAUsrProgress& r) { return r.m_iActivityID; }

}  // namespace exfields
