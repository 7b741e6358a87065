// The settings of a recogniser database, read from its "database.ini":
//
//   [Database]    Engine (PocketSphinx or Scripted), Language, Environment, Syntax,
//                 WaveFormats (sample rates, mono 16-bit, first preferred)
//   [PocketSphinx] Model (acoustic model folder), Dictionary; without them the US English model
//                 installed with PocketSphinx
//   [Score]       Zero, Full: the per-frame score difference mapped to 0 and to 10,000;
//                 CoverageZero, Coverage: the shares of speech in the grammar's words that give
//                 no score and that keep the whole score (linear between them)
//   [Scripted]    Script (file of outcomes, optional), Fixtures (folders of WAVs with
//                 companion .txt files, ";"-separated, relative to the database folder)
// The files named must lie inside the course folder (AsrDatabasePaths.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class AsrEngineKind { PocketSphinx, Scripted };

inline constexpr const char* kAsrInstalledModel = "/usr/share/pocketsphinx/model/en-us/en-us";
inline constexpr const char* kAsrInstalledDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";

struct AsrDatabaseConfig {
  AsrEngineKind engine = AsrEngineKind::PocketSphinx;
  std::string strLanguage = "American English";
  std::string strEnvironment = "Quiet Room";
  std::string strSyntax = "Isolated Words";
  std::vector<unsigned> vecRates{16000, 11025};
  std::string strModel = kAsrInstalledModel;
  std::string strDictionary = kAsrInstalledDictionary;
  double dScoreZero = -250.0;
  double dScoreFull = 0.0;
  double dScoreCoverageZero = 0.0;
  double dScoreCoverage = 0.8;
  std::string strScript;
  std::vector<std::string> vecFixtures;
  // Whether the file named Model and Dictionary (else the installed ones above are used).
  bool bModelNamed = false;
  bool bDictionaryNamed = false;
};

// Parses the file's text; false with "<file>:<line>: <reason>" in error when it is malformed.
bool ParseAsrDatabaseConfig(std::string_view text, std::string_view fileName, AsrDatabaseConfig& out,
                            std::string& error);

}  // namespace plat
