// The sound resource (kind 2): owns the stream of a sound's data and gives the playback
// object the PCM format it plays in, the number of PCM bytes it yields and a Read that
// decodes on the fly. Accepted data: PCM and IMA ADPCM in a RIFF/WAVE file, and MPEG
// audio Layer III (a file that begins with a frame header, or with an ID3v2 tag).
#pragma once

#include <memory>
#include <vector>

#include "platform/sound/SoundTypes.h"
#include "resources/AbstractDecompressor.h"
#include "resources/TResource.h"

class TResourceSound : public TResource {
  DECLARE_SERIAL(TResourceSound)

 public:
  static constexpr WORD kFormatPcm = 1;
  static constexpr WORD kFormatImaAdpcm = 17;
  static constexpr WORD kFormatMpegLayer3 = 85;
  static constexpr DWORD kCost = 1120;
  static constexpr UINT kChunkBufferSize = 1024;

  TResourceSound();
  // With a library, stream is the record stream ("Resource.trd"): the record is read, the
  // stream released and the data stream "<kind>\<name>\<folder>.wav" opened in its place.
  // Without a library, stream is the data stream. A resource left without a stream failed.
  TResourceSound(TStream* stream, TLibrary* library, int type, DWORD id);
  ~TResourceSound() override;

  BOOL SaveToStream(TStream* stream) override;
  BOOL LoadFromStream(TStream* stream) override;

  // The PCM format the sound plays in; 0 when the data has no format this resource plays.
  BOOL GetPCMFormat(WAVEFORMATEX* out) const;
  // PCM bytes from the current position; 0 for data without a playable format.
  UINT Read(void* buffer, UINT count);
  // Back to the start of the sound data.
  void Rewind();

  // The file's format as read (18 bytes, or 18 + cbSize), null when there is none.
  const WAVEFORMATEX* GetFormat() const {
    return m_format.empty() ? nullptr : reinterpret_cast<const WAVEFORMATEX*>(m_format.data());
  }
  AbstractDecompressor* GetDecoder() const { return m_pDecoder.get(); }

  DWORD m_dwFirstFrameHeader = 0;
  DWORD m_dwDataStart = 0;
  DWORD m_dwPCMLength = 0;
  // The sound record: word 0 is the pan (-10000 .. 10000), words 1 and 2 are carried.
  DWORD m_adwRecord[3] = {0, 0, 0};

 private:
  void ParseData();
  bool ParseMpeg();
  void ParseRiff();
  // PCM bytes that the MPEG frames in length bytes from start decode to, at blockAlign a sample.
  DWORD CountMpegPcmBytes(DWORD start, DWORD length, unsigned blockAlign) const;
  bool ReadFormatChunk(DWORD size);
  void SetFormat(const BYTE* bytes, std::size_t size);
  WORD FormatTag() const;

  std::vector<BYTE> m_format;  // a WAVEFORMATEX and its extra bytes
  std::unique_ptr<AbstractDecompressor> m_pDecoder;
};
