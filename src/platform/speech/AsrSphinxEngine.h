// The PocketSphinx engine: the active phrases form one JSGF grammar (lower case; a word missing
// from the dictionary fails it, naming the word); each utterance is decoded in one call, then
// again with the phone loop. The score is the difference of the two path scores per frame, mapped
// by the database's calibration, weighed by how much of the speech the phone loop hears the
// grammar's words cover (speech matched by fillers is speech outside the grammar). The audio is
// dithered: the digital silence of synthetic or muted input otherwise skews the cepstral mean.
// The dither is ours, not the front end's: PocketSphinx draws its noise from one generator for the
// whole process, so the same sound would score differently with every decoding before it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/speech/AsrDatabaseConfig.h"
#include "platform/speech/AsrEngine.h"
#include "platform/speech/AsrSphinxDecoder.h"

namespace plat {

class AsrSphinxEngine : public AsrEngine {
 public:
  AsrSphinxEngine(std::unique_ptr<AsrSphinxDecoder> decoder, const AsrDatabaseConfig& config);

  DWORD SetGrammar(const std::vector<AsrPhrase>& phrases, std::string& detail) override;
  AsrDecoded Decode(const AsrUtterance& utterance) override;

  // The grammar's JSGF text for the phrases (words lower-cased, punctuation dropped).
  static std::string MakeJsgf(const std::vector<AsrPhrase>& phrases);
  // The score of a per-frame difference under a calibration.
  static unsigned MapScore(double perFrame, double zero, double full);
  // The acoustic score weighed by the share of speech frames in words: nothing up to
  // `coverageZero`, the whole from `coverageFull` up, linear between.
  static unsigned CombineScore(unsigned acoustic, int wordFrames, int speechFrames, double coverageZero,
                               double coverageFull);
  // The samples with a half-bit of noise: one sample in four, at random, raised by one (the top
  // value stays). The generator starts from the same seed for every utterance, so the same sound
  // always gives the same samples.
  static std::vector<std::int16_t> Dither(const std::vector<std::int16_t>& samples);

 private:
  std::unique_ptr<AsrSphinxDecoder> m_pDecoder;
  double m_dZero;
  double m_dFull;
  double m_dCoverageZero;
  double m_dCoverage;
  bool m_bHaveGrammar = false;
};

}  // namespace plat
