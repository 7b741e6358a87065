// The header of an animation resource as its record stream holds it: sixteen words (frame
// count, sequence count, the widest row, the tallest frame, the bit depth and carried values),
// the current sequence name, a carried second name and the named sequences.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/storage/Archive.h"
#include "resources/AnimationSequence.h"

struct AnimationHeader {
  static constexpr int kFrameCount = 0;
  static constexpr int kSequenceCount = 1;
  static constexpr int kWidestRow = 9;
  static constexpr int kTallest = 10;
  static constexpr int kBitsPerPixel = 11;

  DWORD m_adwWords[16] = {};
  std::wstring m_strCurrentSequence;
  std::wstring m_strSecondName;
  std::vector<AnimationSequence> m_sequences;

  // The body after the resource header: the words, both names and word 1 sequences. Counts
  // are checked against the bytes that remain; bad data raises the archive's exception.
  void Write(plat::CArchive& ar) const;
  void Read(plat::CArchive& ar);

  DWORD Cost() const;
};
