// An open recogniser database: its folder and settings, the engine's data loaded at open (the
// PocketSphinx model, or the scripted engine's script and fixture index), and the reading of
// its named contexts.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/speech/AsrContext.h"
#include "platform/speech/AsrDatabaseConfig.h"
#include "platform/speech/AsrEngine.h"
#include "platform/speech/AsrScriptedEngine.h"
#include "platform/speech/AsrSphinxDecoder.h"

namespace plat {

class AsrDatabase {
 public:
  // Reads "<folder>/<name>/database.ini" and loads the engine's data; an error code with the
  // reason (file and line) in detail.
  static DWORD Open(const std::string& folder, const std::string& name, std::shared_ptr<AsrDatabase>& out,
                    std::string& detail);

  const std::string& Name() const { return m_strName; }
  const AsrDatabaseConfig& Config() const { return m_config; }
  std::vector<AsrWaveFormat> WaveFormats() const;
  // The engine of a new recogniser; null with the reason in detail.
  std::unique_ptr<AsrEngine> MakeEngine(std::string& detail);
  // Reads the named context's grammar "<context>.bnf" from the database's folder or, when it
  // is not there, from the second folder (none when empty).
  DWORD LoadContext(const std::string& name, const std::string& secondFolder, AsrContext& out,
                    std::string& detail) const;

 private:
  std::string m_strName;
  std::string m_strFolder;
  AsrDatabaseConfig m_config;
  std::mutex m_mutex;
  std::unique_ptr<AsrSphinxDecoder> m_pPreloaded;
  std::shared_ptr<AsrFixtureIndex> m_pFixtures;
  std::vector<AsrScriptEntry> m_vecScript;
};

// True for a name that is one plain path component (not empty, no separator, not "." or "..").
bool AsrIsPlainName(const std::string& name);

}  // namespace plat
