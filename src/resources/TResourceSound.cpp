/*
 * Finds out what kind of audio a sound's data stream holds, works out its format and its length as
 * decoded PCM, and then delivers PCM bytes on request. The data is tried as a bare MPEG stream
 * first and as a RIFF WAVE file second; the format tag found then decides whether Read copies
 * bytes straight from the stream or goes through a decoder. An empty m_format marks a sound that
 * cannot be played. Parser, decoder and Read share one stream position, so whoever moves it must
 * put it back before playing.
 */
#include "resources/TResourceSound.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/MulDiv.h"
#include "resources/Mp3DecoderContext.h"
#include "resources/Mp3Header.h"
#include "resources/ResourceFactory.h"
#include "resources/ResourceType.h"
#include "resources/TDecompressImaAdpcmMs.h"
#include "resources/TDecompressMPEGAudio.h"
#include "resources/TLibrary.h"
#include "resources/TResourceHeader.h"
#include "resources/TStream.h"

IMPLEMENT_SERIAL(TResourceSound, TResource, 1)

namespace {

// Builds the value byte by byte, lowest first, so neither alignment nor the byte order of the
// machine matters: 24 08 00 00 gives 0x824, or 2084.
DWORD ReadLe32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

// Accepts four printable ASCII characters, the space included because "fmt " ends in one. A zero
// pad byte fails the test, which is how ParseRiff recognizes it.
bool IsChunkId(const BYTE* p) {
  for (int i = 0; i < 4; ++i) {
    if (p[i] < 0x20 || p[i] > 0x7E) return false;
  }
  return true;
}

// The resource manager's factory for sounds: a sound whose data could not be opened is none.
TResource* BuildSound(TStream* stream, TLibrary* library, int type, DWORD id) {
  if (!stream) return nullptr;
  auto* sound = new TResourceSound(stream, library, type, id);
  // The constructor cannot return a failure, so it reports one by leaving m_pStream null.
  if (!sound->m_pStream) {
    delete sound;
    return nullptr;
  }
  return sound;
}

const ResourceFactoryRegistrar kSoundFactory(Sound, {L"Resource.trd", &BuildSound});

}  // namespace

TResourceSound::TResourceSound() { m_dwCost = kCost; }

// With a library, the stream passed in is the record, and the audio comes from a separate "wav"
// member that takes its place in m_pStream. Without a library, the stream passed in is itself
// parsed as the audio.
TResourceSound::TResourceSound(TStream* stream, TLibrary* library, int type, DWORD id)
    : TResource(stream, type, library, id) {
  m_dwCost = kCost;
  if (library && m_pStream) {
    try {
      LoadFromStream(m_pStream);
    } catch (const plat::CException&) {
      // A short record leaves the body as cleared.
      m_pStream->CloseArchive();
    }
    // The path must be copied out before the stream is released, because the audio member is
    // looked up by it.
    const std::wstring recordPath = m_pStream->GetFilePath();
    TLibrary::ReleaseStream(m_pStream);
    m_pStream = library->OpenDataMember(recordPath, type, id, L"wav");
  }
  if (m_pStream && m_pStream->GetLength() > 1) {
    ParseData();
  } else {
    delete m_pStream;
    m_pStream = nullptr;
  }
}

TResourceSound::~TResourceSound() = default;

BOOL TResourceSound::SaveToStream(TStream* stream) {
  if (!stream) return FALSE;
  plat::CArchive* ar = WriteHeader(1, stream);
  if (!ar) return FALSE;
  for (DWORD word : m_adwRecord) *ar << word;
  stream->CloseArchive();
  return TRUE;
}

BOOL TResourceSound::LoadFromStream(TStream* stream) {
  std::fill(std::begin(m_adwRecord), std::end(m_adwRecord), 0);
  if (!stream) return FALSE;
  TResourceHeader header;
  plat::CArchive* ar = ReadHeader(header, stream);
  if (!ar) return FALSE;
  const bool match = static_cast<int>(header.m_dwType) == m_nType;
  if (match) {
    for (DWORD& word : m_adwRecord) *ar >> word;
  }
  stream->CloseArchive();
  return match ? TRUE : FALSE;
}

WORD TResourceSound::FormatTag() const { return GetFormat() ? GetFormat()->wFormatTag : 0; }

// Pads a short format with zeros to a full WAVEFORMATEX, so that every field, cbSize included, can
// be read through GetFormat.
void TResourceSound::SetFormat(const BYTE* bytes, std::size_t size) {
  m_format.assign(bytes, bytes + size);
  if (m_format.size() < sizeof(WAVEFORMATEX)) m_format.resize(sizeof(WAVEFORMATEX), 0);
}

// Starts from a cleared state, so nothing of an earlier parse remains. ParseMpeg returning true
// means only that the data is not to be tried as RIFF; it may have set no format, and then
// FormatTag is 0 and the default case applies. After ParseRiff, m_dwPCMLength holds the stored
// size of the data chunk, which the compressed cases convert to decoded bytes.
void TResourceSound::ParseData() {
  m_dwCost = kCost;
  m_dwDataStart = 0;
  m_dwPCMLength = 0;
  m_format.clear();
  m_pDecoder.reset();
  const bool bareMpeg = ParseMpeg();
  if (!bareMpeg) {
    m_pStream->Seek(0, 0);
    ParseRiff();
  }
  switch (FormatTag()) {
    case kFormatPcm:
      break;
    case kFormatImaAdpcm: {
      const WAVEFORMATEX* format = GetFormat();
      // The samples per block are the two bytes right after the 18-byte WAVEFORMATEX, present only
      // if cbSize covers them; otherwise 0 is handed to the check below.
      const unsigned samplesPerBlock =
          format->cbSize >= 2 && m_format.size() >= 20 ? static_cast<unsigned>(m_format[18] | m_format[19] << 8) : 0;
      // The decoder's block layout must be the file's: refuse what it cannot follow.
      if (!TDecompressImaAdpcmMs::IsValidFormat(samplesPerBlock, format->nChannels) ||
          format->nBlockAlign != TDecompressImaAdpcmMs::BlockSize(samplesPerBlock, format->nChannels)) {
        m_format.clear();
        m_dwPCMLength = 0;
        break;
      }
      // Whole blocks alone count. For mono data of 2600 bytes with 256-byte blocks of 505 samples,
      // 10 blocks remain and give 505 * 10 * 1 * 2 = 10100 bytes.
      const unsigned long long blocks = m_dwPCMLength / format->nBlockAlign;
      const unsigned long long bytes = samplesPerBlock * blocks * format->nChannels * 2ull;
      m_dwPCMLength = static_cast<DWORD>(std::min<unsigned long long>(bytes, 0xFFFFFFFFull));
      m_pDecoder = std::make_unique<TDecompressImaAdpcmMs>(m_pStream, samplesPerBlock, format->nChannels);
      break;
    }
    case kFormatMpegLayer3:
      if (bareMpeg) {
        m_pDecoder = std::make_unique<TDecompressMPEGAudio>(m_pStream);
      } else {
        // MPEG audio inside a WAVE file: the frames of the data chunk, counted as for a bare stream.
        const DWORD dataLength = m_dwPCMLength;
        m_dwPCMLength = CountMpegPcmBytes(m_dwDataStart, dataLength, static_cast<unsigned>(GetFormat()->nChannels) * 2);
        m_pDecoder = std::make_unique<TDecompressMPEGAudio>(m_pStream, m_dwDataStart, dataLength);
      }
      break;
    default:
      // No decoder for other tags: the sound has no format to play.
      m_format.clear();
      m_dwPCMLength = 0;
      break;
  }
  // Parsing and frame counting have moved the stream, so it is set back to where the audio begins.
  m_pStream->Seek(static_cast<LONG>(m_dwDataStart), 0);
}

// Returns true when the data belongs to the MPEG path, even if it cannot be played, and false when
// RIFF should be tried. The 10 bytes read are the size of an ID3v2 header.
bool TResourceSound::ParseMpeg() {
  BYTE head[10] = {};
  m_pStream->Seek(0, 0);
  const UINT got = m_pStream->Read(head, sizeof(head));
  // A leading ID3v2 tag is skipped; the decoder skips it too.
  const unsigned tagSize = mp3::Mp3DecoderContext::Id3v2Size(head, got);
  if (tagSize > 0) {
    m_pStream->Seek(static_cast<LONG>(tagSize), 0);
    if (m_pStream->Read(head, 4) != 4) return false;
  } else if (got < 4) {
    return false;
  }
  // The frame header is stored highest byte first, so FF FB 90 64 becomes 0xFFFB9064.
  const DWORD value = static_cast<DWORD>(head[0]) << 24 | static_cast<DWORD>(head[1]) << 16 |
                      static_cast<DWORD>(head[2]) << 8 | head[3];
  // Behind an ID3v2 tag the data still counts as MPEG, only without a format; with no tag it may
  // be a WAVE file.
  if (!mp3::Mp3Header::IsSync(value)) return tagSize > 0;
  m_dwFirstFrameHeader = value;
  const mp3::Mp3Header header(value);
  // Only Layer III with a known bitrate is played: free format (no bitrate to size the
  // frames by), the forbidden index and Layers I and II are refused.
  if (!header.IsDecodableLayer3()) return true;
  WAVEFORMATEX format;
  format.wFormatTag = kFormatMpegLayer3;
  format.nChannels = static_cast<WORD>(header.Channels());
  format.nSamplesPerSec = static_cast<DWORD>(header.SampleRate());
  format.wBitsPerSample = 16;
  // Block size and byte rate describe the decoded 16-bit output, not the compressed stream: stereo
  // at 44100 Hz gives 4 and 176400.
  format.nBlockAlign = static_cast<WORD>(format.nChannels * 2);
  format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
  format.cbSize = 0;
  SetFormat(reinterpret_cast<const BYTE*>(&format), sizeof(format));
  // The largest DWORD serves as no limit, so counting runs until the stream itself ends.
  m_dwPCMLength = CountMpegPcmBytes(0, 0xFFFFFFFFu, format.nBlockAlign);
  return true;
}

// The play length comes from the frames themselves, so it holds for variable bitrates.
DWORD TResourceSound::CountMpegPcmBytes(DWORD start, DWORD length, unsigned blockAlign) const {
  TStream* stream = m_pStream;
  // The callback receives positions relative to start and returns 0 at the end of the range. Seek
  // takes a signed LONG, so an offset above 0x7FFFFFFF also counts as the end.
  mp3::Mp3DecoderContext counter(
      [stream, start, length](BYTE* buffer, unsigned count, unsigned position) -> unsigned {
        if (position >= length) return 0;
        const unsigned long long at = static_cast<unsigned long long>(start) + position;
        if (at > 0x7FFFFFFFull || stream->Seek(static_cast<LONG>(at), 0) != at) return 0;
        return stream->Read(buffer, std::min(count, length - position));
      });
  const unsigned long long frames = counter.CountFrames();
  if (!counter.IsLocked()) return 0;
  // 1000 frames of 1152 samples in 16-bit stereo make 1000 * 1152 * 4 = 4608000 bytes. The product
  // is 64 bits wide and is capped to fit the DWORD.
  const unsigned long long bytes =
      frames * static_cast<unsigned>(counter.LockedHeader().SamplesPerFrame()) * blockAlign;
  return static_cast<DWORD>(std::min<unsigned long long>(bytes, 0xFFFFFFFFull));
}

bool TResourceSound::ReadFormatChunk(DWORD size) {
  // The first 14 bytes reach through nBlockAlign; a chunk without them cannot describe the audio.
  if (size < 14) return false;
  BYTE chunk[kChunkBufferSize] = {};
  const UINT want = static_cast<UINT>(std::min<DWORD>(size, kChunkBufferSize));
  const UINT got = m_pStream->Read(chunk, want);
  if (got < 14) return false;
  const WORD tag = static_cast<WORD>(chunk[0] | chunk[1] << 8);
  if (tag == kFormatPcm) {
    BYTE format[sizeof(WAVEFORMATEX)] = {};
    // At most 16 bytes are copied into the zeroed buffer, so cbSize stays 0 for PCM whatever the
    // file holds there.
    std::memcpy(format, chunk, std::min<UINT>(got, 16));
    SetFormat(format, sizeof(format));
    return true;
  }
  const std::size_t extra = got >= 18 ? static_cast<std::size_t>(chunk[16] | chunk[17] << 8) : 0;
  // The extra bytes must be inside the chunk as read.
  if (sizeof(WAVEFORMATEX) + extra > got) return false;
  SetFormat(chunk, sizeof(WAVEFORMATEX) + extra);
  return true;
}

void TResourceSound::ParseRiff() {
  const DWORD streamLength = m_pStream->GetLength();
  // The 20 bytes are the 12-byte RIFF header and the 8-byte header of the first chunk, so that
  // chunk's contents begin at position 20.
  BYTE head[20];
  if (m_pStream->Read(head, sizeof(head)) != sizeof(head)) return;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return;
  BYTE id[4];
  std::memcpy(id, head + 12, 4);
  DWORD size = ReadLe32(head + 16);
  unsigned long long position = 20;
  for (;;) {
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (!ReadFormatChunk(size)) {
        m_format.clear();
        return;
      }
    } else if (std::memcmp(id, "data", 4) == 0) {
      m_dwDataStart = static_cast<DWORD>(position);
      if (m_dwPCMLength == 0) {
        // A size beyond the stream's end is cut to the bytes that are there.
        const unsigned long long available = position < streamLength ? streamLength - position : 0;
        m_dwPCMLength = static_cast<DWORD>(std::min<unsigned long long>(size, available));
      }
    }
    // The sum is 64 bits wide, so a huge size cannot wrap round to an earlier place. A 16-byte
    // "fmt " chunk at 20 gives next = 36, and the contents of the following chunk begin at 44.
    unsigned long long next = position + size;
    if (next >= streamLength) break;
    // Chunks of odd size are followed by a pad byte, unless the writer left it out.
    if (size & 1) {
      BYTE probe[4];
      m_pStream->Seek(static_cast<LONG>(next), 0);
      if (m_pStream->Read(probe, 4) == 4 && !IsChunkId(probe)) ++next;
    }
    // The probe may have moved the stream, so the seek is needed even when next has not changed.
    m_pStream->Seek(static_cast<LONG>(next), 0);
    BYTE chunk[8];
    if (m_pStream->Read(chunk, 8) != 8) break;
    std::memcpy(id, chunk, 4);
    size = ReadLe32(chunk + 4);
    position = next + 8;
  }
}

// Describes what Read delivers rather than what is stored: compressed sounds are reported as
// 16-bit PCM with the channels and sample rate of the source. Mono at 22050 Hz gives a block size
// of 2 and 44100 bytes per second.
BOOL TResourceSound::GetPCMFormat(WAVEFORMATEX* out) const {
  const WAVEFORMATEX* format = GetFormat();
  if (!out || !format) return FALSE;
  switch (format->wFormatTag) {
    case kFormatPcm:
      *out = *format;
      out->cbSize = 0;
      return TRUE;
    case kFormatImaAdpcm:
    case kFormatMpegLayer3:
      *out = WAVEFORMATEX{};
      out->wFormatTag = kFormatPcm;
      out->nChannels = format->nChannels;
      out->nSamplesPerSec = format->nSamplesPerSec;
      out->wBitsPerSample = 16;
      out->nBlockAlign = static_cast<WORD>(format->nChannels * 2);
      out->nAvgBytesPerSec = format->nSamplesPerSec * out->nBlockAlign;
      out->cbSize = 0;
      return TRUE;
    default:
      return FALSE;
  }
}

UINT TResourceSound::Read(void* buffer, UINT count) {
  if (!m_pStream || !buffer) return 0;
  switch (FormatTag()) {
    case kFormatPcm:
      return m_pStream->Read(buffer, count);
    case kFormatImaAdpcm:
      // This decoder counts in 16-bit samples while callers count in bytes, so a request for 4097
      // bytes asks for 2048 samples and returns at most 4096 bytes. The MPEG decoder below is
      // given the byte count unchanged.
      return m_pDecoder ? m_pDecoder->Decode(buffer, count / 2) * 2 : 0;
    case kFormatMpegLayer3:
      return m_pDecoder ? m_pDecoder->Decode(buffer, count) : 0;
    default:
      return 0;
  }
}

void TResourceSound::Rewind() {
  if (!m_pStream) return;
  m_pStream->Seek(static_cast<LONG>(m_dwDataStart), 0);
  // Moving the stream is not enough for compressed sounds, because the decoder carries state of
  // its own from the blocks or frames already read.
  if (m_pDecoder) m_pDecoder->Reset();
}
