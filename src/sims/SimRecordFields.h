// The simulation's view of its five course-data records: each field by the meaning the engine
// gives it, read from its position in the record class's stored order (the classes keep their
// own member names).
#pragma once

#include <string>

#include "data/CDATACSimAOACT.h"
#include "data/CDATACSimAOSRC.h"
#include "data/CDATACSimSTATE.h"
#include "data/CDATACSimTRANS.h"
#include "data/CDATACSimUTTER.h"

namespace simrec {

// A state (fields 1, 3 to 12, 14 to 25).
inline int SimId(const CDATACSimSTATE& s) { return s.m_iID; }
inline int StateId(const CDATACSimSTATE& s) { return s.m_iSTATE_ID; }
inline int UtterId(const CDATACSimSTATE& s) { return s.m_iValue6; }
inline int MaxLoops(const CDATACSimSTATE& s) { return s.m_iMaxLoops; }
inline int NoResponseState(const CDATACSimSTATE& s) { return s.m_iValue10; }
inline int WrongResponseState(const CDATACSimSTATE& s) { return s.m_iValue12; }
inline int Type(const CDATACSimSTATE& s) { return s.m_iStateType; }
inline int NextState(const CDATACSimSTATE& s) { return s.m_iNextState; }
inline int Background(const CDATACSimSTATE& s) { return s.m_iValue18; }
inline int ContextType(const CDATACSimSTATE& s) { return s.m_iValue20; }
inline const std::wstring& Context(const CDATACSimSTATE& s) { return s.m_strText1; }
// Keys 1 to 10 (fields 14 to 23); 0 for any other number.
int Key(const CDATACSimSTATE& s, int n);
inline const std::wstring& Label(const CDATACSimSTATE& s) { return s.m_strText2; }
inline const std::wstring& Movie(const CDATACSimSTATE& s) { return s.m_strText3; }
inline void SetNextState(CDATACSimSTATE& s, int next) { s.m_iNextState = next; }

// A transition (fields 1, 3, 5 to 24).
inline int SimId(const CDATACSimTRANS& t) { return t.m_iID; }
inline int OwnerState(const CDATACSimTRANS& t) { return t.m_iOwnerStateID; }
// The pair for key n (1 to 10): its key value and target state; 0 for any other number.
int KeyValue(const CDATACSimTRANS& t, int n);
int KeyTarget(const CDATACSimTRANS& t, int n);

// An utterance (fields 1, 3, 5 to 8, 11, 13, 16, 22 to 26).
inline int SimId(const CDATACSimUTTER& u) { return u.m_iID; }
inline int UtterGroup(const CDATACSimUTTER& u) { return u.m_iValue4; }
inline int SegmentStart(const CDATACSimUTTER& u) { return u.m_iValue8; }
inline int SegmentDuration(const CDATACSimUTTER& u) { return u.m_iValue10; }
inline int SegmentX(const CDATACSimUTTER& u) { return u.m_iValue11; }
inline int SegmentY(const CDATACSimUTTER& u) { return u.m_iValue12; }
inline void SetSegmentStart(CDATACSimUTTER& u, int start) { u.m_iValue8 = start; }
inline void SetSegmentDuration(CDATACSimUTTER& u, int duration) { u.m_iValue10 = duration; }
inline const std::wstring& Line(const CDATACSimUTTER& u) { return u.m_strText2; }
inline const std::wstring& Translation(const CDATACSimUTTER& u) { return u.m_strText12; }
// The clicked answers' jump keys (field 9): comma-separated, item n for response slot n.
inline const std::wstring& AnswerKeys(const CDATACSimUTTER& u) { return u.m_strText1; }
inline constexpr int kResponseCount = 6;
// Expected response i (0 to 5: fields 22 to 26, then 13); empty for any other index.
const std::wstring& Response(const CDATACSimUTTER& u, int i);

// An animated-object source (fields 1, 3, 5, 6).
inline int SimId(const CDATACSimAOSRC& a) { return a.m_iID; }
inline int AoId(const CDATACSimAOSRC& a) { return a.m_iValue2; }
inline int AoX(const CDATACSimAOSRC& a) { return a.m_iValue4; }
inline int AoY(const CDATACSimAOSRC& a) { return a.m_iValue5; }

// An animated-object action (fields 1, 3 to 7).
inline int SimId(const CDATACSimAOACT& a) { return a.m_iID; }
inline int ActState(const CDATACSimAOACT& a) { return a.m_iValue2; }
inline int AoId(const CDATACSimAOACT& a) { return a.m_iValue3; }
inline int Action(const CDATACSimAOACT& a) { return a.m_iValue4; }
inline int FirstFrame(const CDATACSimAOACT& a) { return a.m_iValue5; }
inline int LastFrame(const CDATACSimAOACT& a) { return a.m_iValue6; }

}  // namespace simrec
