/*
 * Opens a speech database from its folder and supplies engines, wave formats and contexts from it.
 * Open parses database.ini, confines the paths it names to the course folder, and then either
 * loads a PocketSphinx decoder or parses a script and indexes the fixture folders. MakeEngine uses
 * what Open prepared, while LoadContext reads a grammar file on each request. Failures return a
 * code and a detail text for the caller to record.
 */
#include "platform/speech/AsrDatabase.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/speech/AsrDatabasePaths.h"
#include "platform/speech/AsrGrammar.h"
#include "platform/speech/AsrSphinxEngine.h"

namespace plat {

namespace {

// Binary mode hands the parsers the bytes as stored, line ends included. An empty file is a
// success with an empty text.
bool ReadText(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Replaces each path the settings name by the file it resolves to, refusing one outside the
// course folder.
bool KeepInsideCourse(const std::string& folder, const std::filesystem::path& root, AsrDatabaseConfig& config,
                      std::string& detail) {
  const std::filesystem::path course = AsrCourseFolder(folder);
  std::filesystem::path resolved;
  auto keep = [&](const char* setting, std::string& value) {
    if (!AsrPathInsideCourse(course, root, setting, value, resolved, detail)) return false;
    value = resolved.string();
    return true;
  };
  // Only paths the settings name are resolved; the model and dictionary have flags for that, while
  // an empty script means none was named.
  if (config.bModelNamed && !keep("Model", config.strModel)) return false;
  if (config.bDictionaryNamed && !keep("Dictionary", config.strDictionary)) return false;
  if (!config.strScript.empty() && !keep("Script", config.strScript)) return false;
  for (std::string& fixtures : config.vecFixtures) {
    if (!keep("Fixtures", fixtures)) return false;
  }
  return true;
}

}  // namespace

// Keeps the name a single path component, since it is joined to a folder: "a/b", "c:" and ".." are
// refused, "a..b" passes.
bool AsrIsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

DWORD AsrDatabase::Open(const std::string& folder, const std::string& name, std::shared_ptr<AsrDatabase>& out,
                        std::string& detail) {
  if (!AsrIsPlainName(name)) {
    detail = "'" + name + "' is not a database name";
    return kAsrErrNoDatabase;
  }
  const std::filesystem::path root = std::filesystem::path(folder) / name;
  const std::filesystem::path iniPath = root / "database.ini";
  std::string text;
  if (!ReadText(iniPath, text)) {
    detail = iniPath.string() + ": the file cannot be read";
    return kAsrErrNoDatabase;
  }
  auto database = std::make_shared<AsrDatabase>();
  database->m_strName = name;
  database->m_strFolder = root.string();
  if (!ParseAsrDatabaseConfig(text, iniPath.string(), database->m_config, detail)) return kAsrErrBadDatabase;
  // Runs before a script is read or a model loaded, because both use the resolved paths.
  if (!KeepInsideCourse(folder, root, database->m_config, detail)) {
    detail = iniPath.string() + ": " + detail;
    return kAsrErrBadDatabase;
  }
  const AsrDatabaseConfig& config = database->m_config;
  if (config.engine == AsrEngineKind::PocketSphinx) {
    // Loaded now so that a bad model fails the open, not the first recogniser, which takes this
    // decoder over in MakeEngine.
    database->m_pPreloaded = AsrSphinxDecoder::Create(config, detail);
    if (!database->m_pPreloaded) return kAsrErrEngine;
  } else {
    if (!config.strScript.empty()) {
      const std::filesystem::path scriptPath(config.strScript);
      std::string script;
      if (!ReadText(scriptPath, script)) {
        detail = scriptPath.string() + ": the file cannot be read";
        return kAsrErrBadScript;
      }
      if (!ParseAsrScript(script, scriptPath.string(), database->m_vecScript, detail)) return kAsrErrBadScript;
    }
    database->m_pFixtures = std::make_shared<AsrFixtureIndex>();
    database->m_pFixtures->AddFolder(root.string());
    for (const std::string& fixtures : config.vecFixtures) database->m_pFixtures->AddFolder(fixtures);
  }
  // Assigned last, so a failed open leaves the caller's pointer as it was.
  out = std::move(database);
  return kAsrOk;
}

std::vector<AsrWaveFormat> AsrDatabase::WaveFormats() const {
  std::vector<AsrWaveFormat> formats;
  // Mono with 2 bytes a sample: a rate of 16,000 gives 32,000 bytes a second.
  for (unsigned rate : m_config.vecRates) formats.push_back(AsrWaveFormat{kWaveFormatPcm, 1, rate, rate * 2, 2});
  return formats;
}

std::unique_ptr<AsrEngine> AsrDatabase::MakeEngine(std::string& detail) {
  if (m_config.engine == AsrEngineKind::Scripted) return std::make_unique<AsrScriptedEngine>(m_vecScript, m_pFixtures);
  std::unique_ptr<AsrSphinxDecoder> decoder;
  {
    const std::lock_guard lock(m_mutex);
    // The move empties the member, so only the first recogniser gets the preloaded decoder and
    // each later one loads its own, outside the lock.
    decoder = std::move(m_pPreloaded);
  }
  if (!decoder) decoder = AsrSphinxDecoder::Create(m_config, detail);
  if (!decoder) return nullptr;
  return std::make_unique<AsrSphinxEngine>(std::move(decoder), m_config);
}

DWORD AsrDatabase::LoadContext(const std::string& name, const std::string& secondFolder, AsrContext& out,
                               std::string& detail) const {
  if (!AsrIsPlainName(name)) {
    detail = "'" + name + "' is not a context name";
    return kAsrErrNoContext;
  }
  std::filesystem::path path = std::filesystem::path(m_strFolder) / (name + ".bnf");
  std::error_code ec;
  // The second folder is tried only when the database's own lacks the file; an error from exists
  // counts as lacking and does not throw.
  if (!secondFolder.empty() && !std::filesystem::exists(path, ec))
    path = std::filesystem::path(secondFolder) / (name + ".bnf");
  std::string text;
  if (!ReadText(path, text)) {
    detail = path.string() + ": the file cannot be read";
    return kAsrErrNoContext;
  }
  AsrGrammar grammar;
  if (!ParseAsrGrammar(text, path.string(), grammar, detail)) return kAsrErrBadGrammar;
  // Filled in only after the grammar has parsed, so a failed load leaves the context untouched.
  out.strName = name;
  out.strRejectTag = grammar.strRejectTag;
  out.vecPhrases = std::move(grammar.vecPhrases);
  return kAsrOk;
}

}  // namespace plat
