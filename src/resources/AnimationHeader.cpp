/*
 * Stores the animation header as a flat stream: sixteen words, two names, then each sequence with
 * its frames and items. Nothing in the stream marks a field, so Write and Read must keep the same
 * order. Cost estimates memory from fixed amounts and text lengths.
 */
#include "resources/AnimationHeader.h"

// Text counts by characters, not bytes. A 4-character name, two frames and one item with 3
// characters of text come to 4 + 24 + 40 + 19 = 87.
DWORD AnimationSequence::Cost() const {
  DWORD cost = static_cast<DWORD>(m_strName.size()) + 24 + 20 * static_cast<DWORD>(m_frames.size());
  for (const SequenceItem& item : m_items) cost += static_cast<DWORD>(item.m_strText.size()) + 16;
  return cost;
}

DWORD AnimationHeader::Cost() const {
  DWORD cost = 76;
  for (const AnimationSequence& sequence : m_sequences) cost += sequence.Cost();
  return cost;
}

void AnimationHeader::Write(plat::CArchive& ar) const {
  DWORD words[16];
  // The sequence count is put into a copy, so the stream agrees with m_sequences even when the
  // stored word does not, and the object stays unchanged.
  std::copy(std::begin(m_adwWords), std::end(m_adwWords), words);
  words[kSequenceCount] = static_cast<DWORD>(m_sequences.size());
  for (DWORD word : words) ar << word;
  ar << m_strCurrentSequence << m_strSecondName;
  for (const AnimationSequence& sequence : m_sequences) {
    ar << sequence.m_strName << static_cast<DWORD>(sequence.m_frames.size())
       << static_cast<DWORD>(sequence.m_items.size()) << sequence.m_dwValue;
    for (const SequenceFrame& frame : sequence.m_frames) {
      ar << frame.m_nFrame;
      for (LONG value : frame.m_anValues) ar << value;
    }
    for (const SequenceItem& item : sequence.m_items)
      ar << item.m_nFirst << item.m_nSecond << item.m_strText << item.m_nLast;
  }
}

void AnimationHeader::Read(plat::CArchive& ar) {
  for (DWORD& word : m_adwWords) ar >> word;
  m_strCurrentSequence = ar.ReadString();
  m_strSecondName = ar.ReadString();
  m_sequences.clear();
  // A sequence takes at least 13 bytes; the count cannot promise more than remain.
  ar.CheckCount(m_adwWords[kSequenceCount], 13);
  m_sequences.resize(m_adwWords[kSequenceCount]);
  for (AnimationSequence& sequence : m_sequences) {
    DWORD frames = 0, items = 0;
    sequence.m_strName = ar.ReadString();
    ar >> frames >> items >> sequence.m_dwValue;
    // Checked before the resize, so that a damaged count raises the exception instead of asking
    // for a huge allocation.
    ar.CheckCount(frames, 20);
    sequence.m_frames.resize(frames);
    for (SequenceFrame& frame : sequence.m_frames) {
      ar >> frame.m_nFrame;
      for (LONG& value : frame.m_anValues) ar >> value;
    }
    ar.CheckCount(items, 13);
    sequence.m_items.resize(items);
    for (SequenceItem& item : sequence.m_items) {
      ar >> item.m_nFirst >> item.m_nSecond;
      item.m_strText = ar.ReadString();
      ar >> item.m_nLast;
    }
  }
}
