/*
 * Recognises by lookup instead of acoustics: a fixture index maps a hash of each WAV's sample
 * bytes to its companion words, and decoding hashes the incoming bytes, finds those words and
 * looks for an equal phrase in the current grammar. Phrases and fixture words go through the same
 * canonical form before they are compared. Script entries are handed out separately, through a
 * cursor that stops on the last one.
 */
#include "platform/speech/AsrScriptedEngine.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/speech/AsrPhraseMatch.h"

namespace plat {

namespace {

// Assembles the bytes least significant first, as RIFF stores its sizes, whatever the host's byte
// order.
std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The data chunk of a WAV file's bytes, or false.
bool FindData(const std::string& file, std::size_t& start, std::size_t& size) {
  if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0) return false;
  std::size_t pos = 12;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  while (pos + 8 <= file.size()) {
    const std::uint32_t chunk = Read32(bytes + pos + 4);
    if (file.compare(pos, 4, "data") == 0) {
      start = pos + 8;
      // Capping the declared size at what the file holds keeps the range inside the buffer when
      // the file is cut short.
      size = std::min<std::size_t>(chunk, file.size() - start);
      return true;
    }
    // RIFF pads chunks to an even length, so a 5-byte chunk moves pos on by 8 + 5 + 1 = 14.
    pos += 8 + static_cast<std::size_t>(chunk) + (chunk & 1u);
  }
  return false;
}

}  // namespace

std::uint64_t AsrFixtureIndex::Hash(const std::uint8_t* data, std::size_t bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
  return hash;
}

void AsrFixtureIndex::AddFolder(const std::string& hostFolder) {
  // With an error code passed, a folder that cannot be opened yields no items instead of throwing.
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(hostFolder, error)) {
    const auto& path = item.path();
    if (path.extension() != ".wav") continue;
    auto textPath = path;
    textPath.replace_extension(".txt");
    if (!std::filesystem::exists(textPath, error)) continue;
    const std::string file = ReadFile(path);
    std::size_t start = 0;
    std::size_t size = 0;
    if (!FindData(file, start, size)) continue;
    std::string words = ReadFile(textPath);
    if (const auto end = words.find('\n'); end != std::string::npos) words.resize(end);
    // Files with identical sample data share one entry, and the one visited last supplies its
    // words.
    m_mapWords[Hash(reinterpret_cast<const std::uint8_t*>(file.data()) + start, size)] = AsrCanonicalWords(words);
  }
}

bool AsrFixtureIndex::Find(const std::vector<std::uint8_t>& data, std::string& words) const {
  const auto found = m_mapWords.find(Hash(data.data(), data.size()));
  if (found == m_mapWords.end()) return false;
  words = found->second;
  return true;
}

AsrScriptedEngine::AsrScriptedEngine(std::vector<AsrScriptEntry> script,
                                     std::shared_ptr<const AsrFixtureIndex> fixtures)
    : m_vecScript(std::move(script)), m_pFixtures(std::move(fixtures)) {}

// Replaces the phrases that Decode compares with and refuses nothing, so detail stays untouched.
DWORD AsrScriptedEngine::SetGrammar(const std::vector<AsrPhrase>& phrases, std::string&) {
  m_vecPhrases = phrases;
  return kAsrOk;
}

AsrDecoded AsrScriptedEngine::Decode(const AsrUtterance& utterance) {
  AsrDecoded out;
  std::string words;
  if (!m_pFixtures || !m_pFixtures->Find(utterance.vecData, words)) {
    // Data not in the index has no known words, so the utterance's own speech flag decides between
    // the two outcomes.
    out.kind = utterance.bSpeechHeard ? AsrDecoded::Kind::NoHypothesis : AsrDecoded::Kind::NoSpeech;
    return out;
  }
  if (words.empty()) {
    out.kind = AsrDecoded::Kind::NoSpeech;
    return out;
  }
  for (const AsrPhrase& phrase : m_vecPhrases) {
    if (AsrCanonicalWords(phrase.strWords) == words) {
      out.kind = AsrDecoded::Kind::Words;
      out.strWords = words;
      out.nScore = 9000;
      return out;
    }
  }
  out.kind = AsrDecoded::Kind::NoHypothesis;
  return out;
}

const AsrScriptEntry* AsrScriptedEngine::NextScripted() {
  if (m_vecScript.empty()) return nullptr;
  const AsrScriptEntry* entry = &m_vecScript[m_nNext];
  // With three entries the calls return 0, 1, 2, 2 and so on. The returned pointer refers to the
  // engine's own list, so it must not outlive the engine.
  if (m_nNext + 1 < m_vecScript.size()) ++m_nNext;
  return entry;
}

}  // namespace plat
