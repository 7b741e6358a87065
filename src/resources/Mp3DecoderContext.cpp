/*
 * Turns a compressed byte stream into PCM on demand. Decode hands out buffered PCM and, once that
 * is used up, lets SearchHeader find the next frame and DecodeFrame decode it. SearchHeader leaves
 * the side information, the main data size and the cursor at the main data for DecodeFrame, so the
 * two must run in this order. Both read through ReadBytes, which keeps a window of the stream
 * around the cursor.
 */
#include "resources/Mp3DecoderContext.h"

#include <algorithm>
#include <cstring>

#include "resources/Mp3Core.h"

namespace mp3 {

Mp3DecoderContext::Mp3DecoderContext(ReadFunction read) : m_read(std::move(read)) {
  std::uint8_t aTag[10];
  m_nCursor = 0;
  if (ReadBytes(aTag, sizeof(aTag))) m_nAudioStart = Id3v2Size(aTag, sizeof(aTag));
  SearchHeader(0);
  for (int ch = 0; ch < 2; ++ch) {
    m_aHybrid[ch].Clear();
    m_aSynthesis[ch].Clear();
  }
  m_nNextSearch = 0;
}

unsigned Mp3DecoderContext::Id3v2Size(const std::uint8_t* p, unsigned nBytes) {
  if (nBytes < 10 || p[0] != 'I' || p[1] != 'D' || p[2] != '3' || p[3] == 0xFF || p[4] == 0xFF) return 0;
  if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return 0;
  // Each size byte carries seven bits: 0, 0, 2, 1 gives 2 * 128 + 1 = 257, and with the 10 header
  // bytes the tag takes 267.
  const unsigned nSize =
      static_cast<unsigned>(p[6]) << 21 | static_cast<unsigned>(p[7]) << 14 | static_cast<unsigned>(p[8]) << 7 | p[9];
  const unsigned nFooter = (p[5] & 0x10) ? 10 : 0;
  return 10 + nSize + nFooter;
}

bool Mp3DecoderContext::ReadByte(std::uint8_t& b) { return ReadBytes(&b, 1); }

bool Mp3DecoderContext::ReadBytes(std::uint8_t* p, unsigned n) {
  while (n > 0) {
    // The window is reloaded when the cursor has left it on either side, so callers may move the
    // cursor back or forth freely. On failure, part of the bytes may already be copied and the
    // cursor moved.
    if (m_nCursor < m_nInputPos || m_nCursor >= m_nInputPos + m_nInputLen) {
      m_nInputPos = m_nCursor;
      m_nInputLen = m_read ? std::min(m_read(m_input.data(), kInputSize, m_nCursor), kInputSize) : 0;
      if (m_nInputLen == 0) return false;
    }
    const unsigned nOffset = m_nCursor - m_nInputPos;
    const unsigned nTake = std::min(n, m_nInputLen - nOffset);
    std::memcpy(p, m_input.data() + nOffset, nTake);
    p += nTake;
    n -= nTake;
    m_nCursor += nTake;
  }
  return true;
}

bool Mp3DecoderContext::SearchHeader(long nStart) {
  if (nStart != kCurrent) m_nCursor = m_nAudioStart + static_cast<unsigned>(nStart);
  for (;;) {
    std::uint8_t b = 0;
    if (!ReadByte(b)) return false;
    if (b != 0xFF) continue;
    const unsigned nSync = m_nCursor - 1;
    if (!ReadByte(b)) return false;
    if ((b & 0xF0) != 0xF0) {
      m_nCursor = nSync + 1;
      continue;
    }
    std::uint8_t aRest[2];
    if (!ReadBytes(aRest, 2)) {
      Mp3Core::SetError("MPEG audio header not found");
      return false;
    }
    const Mp3Header header(0xFF000000u | static_cast<std::uint32_t>(b) << 16 |
                           static_cast<std::uint32_t>(aRest[0]) << 8 | aRest[1]);
    // Reserved fields, free format and the forbidden bitrate index are no usable header.
    const bool bUsable =
        header.nLayer != 0 && header.nBitrateIndex != 0 && header.nBitrateIndex != 15 && header.nSampleIndex != 3;
    if (!bUsable || (m_bLocked && !header.SameStream(m_locked))) {
      // Resumes one byte after the rejected 0xFF, because the real header may overlap the false
      // one. FF FF FB 90 first parses with bitrate index 15 and fails; the next try starts at the
      // second FF.
      m_nCursor = nSync + 1;
      continue;
    }
    // The lock is set before the layer check below, so IsLocked alone does not prove a Layer III
    // stream.
    if (!m_bLocked) {
      m_locked = header;
      m_bLocked = true;
    }
    if (!header.nProtection) {
      std::uint8_t aCrc[2];
      if (!ReadBytes(aCrc, 2)) {
        Mp3Core::SetError("Invalid MPEG audio stream");
        return false;
      }
    }
    if (header.nLayer != 1) return false;
    const int nSide = header.SideInfoSize();
    if (!ReadBytes(m_aSideBytes, static_cast<unsigned>(nSide))) {
      Mp3Core::SetError("Invalid MPEG audio stream");
      return false;
    }
    // A 417-byte stereo MPEG-1 frame without CRC leaves 417 - 4 - 32 = 381 bytes. A negative
    // result means the frame cannot even hold its own header, and the search goes on.
    m_nMainDataSize = header.FrameLength() - header.HeaderSize() - nSide;
    if (m_nMainDataSize < 0) {
      m_nCursor = nSync + 1;
      continue;
    }
    m_current = header;
    return true;
  }
}

bool Mp3DecoderContext::DecodeFrame() {
  const unsigned nSize = static_cast<unsigned>(m_nMainDataSize);
  if (m_nReservoir + nSize > kReservoirSize) {
    // Keeps the newest 4096 bytes at most, far more than the 511 that the 9-bit back reference of
    // Layer III can reach.
    const unsigned nKeep = std::min(m_nReservoir, kReservoirSize / 2);
    std::memmove(m_reservoir.data(), m_reservoir.data() + m_nReservoir - nKeep, nKeep);
    m_nReservoir = nKeep;
  }
  // Marks where this frame's own bytes begin. They join the reservoir before anything is parsed,
  // so even a frame that cannot be decoded supplies data to later ones.
  const unsigned nBefore = m_nReservoir;
  if (!ReadBytes(m_reservoir.data() + nBefore, nSize)) return false;
  m_nReservoir += nSize;

  const Mp3Header& header = m_current;
  const int nChannels = header.Channels();
  const unsigned nSamples = static_cast<unsigned>(header.SamplesPerFrame() * nChannels);
  std::int16_t aPcm[1152 * 2];
  if (!m_side.Parse(header, m_aSideBytes, header.SideInfoSize())) {
    // Side information no encoder writes: the frame plays as silence.
    std::memset(aPcm, 0, sizeof(aPcm));
  } else if (m_side.nMainDataBegin > nBefore) {
    // The frame's data begins in bytes the reservoir does not hold.
    return true;
  } else {
    // With 1000 bytes held before, a back reference of 200 and 381 new bytes, the reader starts at
    // byte 800 and covers 581.
    const unsigned nFrom = nBefore - m_side.nMainDataBegin;
    const std::size_t nBytes = m_side.nMainDataBegin + nSize;
    Mp3BitReader bits(m_reservoir.data() + nFrom, nBytes);
    std::size_t nBit = 0;
    float aLines[2][576];
    float aSlots[18][32];
    for (int gr = 0; gr < header.Granules(); ++gr) {
      int aSubbands[2] = {0, 0};
      m_layer3.DecodeGranule(header, m_side, gr, bits, nBit, nBytes * 8, aLines, aSubbands);
      for (int ch = 0; ch < nChannels; ++ch) {
        // Advances by the declared length, so the next granule starts where the side information
        // puts it, wherever the reader stopped.
        nBit += m_side.aGranule[gr][ch].nPart23Length;
        m_aHybrid[ch].Process(m_side.aGranule[gr][ch], aLines[ch], aSubbands[ch], aSlots);
        // Channels are interleaved: in stereo, granule 1 of channel 1 starts at index 576 * 2 + 1
        // = 1153, and each slot adds 32 samples per channel.
        std::int16_t* pOut = aPcm + gr * 576 * nChannels + ch;
        for (int t = 0; t < 18; ++t) m_aSynthesis[ch].Run(aSlots[t], pOut + t * 32 * nChannels, nChannels);
      }
    }
  }
  std::uint8_t* pDest = m_pcm.data() + m_nPcmFill;
  for (unsigned i = 0; i < nSamples; ++i) {
    const auto u = static_cast<std::uint16_t>(aPcm[i]);
    pDest[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
    pDest[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
  }
  m_nPcmFill += nSamples * 2;
  return true;
}

unsigned Mp3DecoderContext::CountFrames() {
  unsigned nFrames = 0;
  // Main data is skipped by moving the cursor, without reading it, so a last frame whose main data
  // is cut short still counts.
  for (long nStart = 0; SearchHeader(nStart); nStart = kCurrent) {
    m_nCursor += static_cast<unsigned>(m_nMainDataSize);
    ++nFrames;
  }
  m_nNextSearch = 0;
  return nFrames;
}

unsigned Mp3DecoderContext::Decode(std::uint8_t* pBuffer, unsigned nBytes) {
  unsigned nDone = 0;
  while (nDone < nBytes) {
    if (m_nPcmRead < m_nPcmFill) {
      const unsigned nTake = std::min(nBytes - nDone, m_nPcmFill - m_nPcmRead);
      std::memcpy(pBuffer + nDone, m_pcm.data() + m_nPcmRead, nTake);
      nDone += nTake;
      m_nPcmRead += nTake;
      continue;
    }
    m_nPcmFill = m_nPcmRead = 0;
    const long nStart = m_nNextSearch;
    // Only the first search after construction or CountFrames starts at the audio start; later
    // ones go on from the cursor.
    m_nNextSearch = kCurrent;
    if (!SearchHeader(nStart) || !DecodeFrame()) break;
  }
  if (nDone < nBytes) std::memset(pBuffer + nDone, 0, nBytes - nDone);
  return nDone;
}

}  // namespace mp3
