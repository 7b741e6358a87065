// The scripted engine: each utterance takes the next entry of its script; without a script, the
// words of the fixture WAV whose sample data arrived (found by a hash of the data among the WAVs
// with a companion .txt in the database's fixture folders) are matched with the grammar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/speech/AsrEngine.h"

namespace plat {

// The words of every fixture WAV by the hash of its sample data.
class AsrFixtureIndex {
 public:
  void AddFolder(const std::string& hostFolder);
  // True when the data is a fixture's; its companion text ("" for silence) in words.
  bool Find(const std::vector<std::uint8_t>& data, std::string& words) const;
  std::size_t Size() const { return m_mapWords.size(); }
  static std::uint64_t Hash(const std::uint8_t* data, std::size_t bytes);

 private:
  std::map<std::uint64_t, std::string> m_mapWords;
};

class AsrScriptedEngine : public AsrEngine {
 public:
  AsrScriptedEngine(std::vector<AsrScriptEntry> script, std::shared_ptr<const AsrFixtureIndex> fixtures);

  DWORD SetGrammar(const std::vector<AsrPhrase>& phrases, std::string& detail) override;
  AsrDecoded Decode(const AsrUtterance& utterance) override;
  const AsrScriptEntry* NextScripted() override;
  bool HasScript() const override { return !m_vecScript.empty(); }

 private:
  std::vector<AsrScriptEntry> m_vecScript;
  std::size_t m_nNext = 0;
  std::shared_ptr<const AsrFixtureIndex> m_pFixtures;
  std::vector<AsrPhrase> m_vecPhrases;
};

}  // namespace plat
