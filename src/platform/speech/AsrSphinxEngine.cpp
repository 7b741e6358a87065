/*
 * Recognises an utterance with two PocketSphinx passes over the same dithered samples: the grammar
 * pass gives the words, the phone-loop pass a reference score. Their difference per frame is
 * mapped to 0 to 10000 and then scaled down when the grammar's words cover too little of the
 * speech. SetGrammar must first succeed with at least one usable word, since it installs the
 * grammar search and sets the flag that Decode checks.
 */
#include "platform/speech/AsrSphinxEngine.h"

#include <ckd_alloc.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/speech/AsrPhraseMatch.h"
#include "platform/speech/AsrSphinxLog.h"

namespace plat {

namespace {

// The phrase's dictionary words: lower case, only letters, digits, apostrophes and hyphens.
std::vector<std::string> DictionaryWords(const std::string& phrase) {
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word, so no flush is needed after the loop.
  for (char c : AsrCanonicalWords(phrase) + " ") {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'' || c == '-' ||
                      static_cast<unsigned char>(c) >= 0x80;
    if (keep) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The frames of the last decoding's segments: with `phones`, every segment but silence; else
// the grammar's words (fillers and silence left out).
int SegmentFrames(ps_decoder_t* ps, bool phones) {
  int total = 0;
  // ps_seg_next frees the iterator when it reaches the end; leaving the loop early would need
  // ps_seg_free.
  for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
    const char* word = ps_seg_word(seg);
    const bool filler = phones ? std::strcmp(word, "SIL") == 0 : (word[0] == '<' || word[0] == '[');
    int first = 0;
    int last = 0;
    ps_seg_frames(seg, &first, &last);
    // Both frame numbers are inclusive, so 10 to 14 counts 5. The max keeps a segment that ends
    // before it starts from lowering the total.
    if (!filler) total += std::max(last - first + 1, 0);
  }
  return total;
}

}  // namespace

std::vector<std::int16_t> AsrSphinxEngine::Dither(const std::vector<std::int16_t>& samples) {
  constexpr std::uint32_t kSeed = 20011;
  // A fixed seed for each call makes equal samples dither equally, which keeps results repeatable.
  // About one sample in four goes up by 1.
  std::mt19937 generator(kSeed);
  std::vector<std::int16_t> out(samples);
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Two random bits per sample, sixteen samples per draw.
    if (i % 16 == 0) bits = generator();
    const bool raise = (bits & 3u) == 0;
    bits >>= 2;
    // A sample already at INT16_MAX is left alone, as adding 1 would not fit the type.
    if (raise && out[i] < INT16_MAX) ++out[i];
  }
  return out;
}

unsigned AsrSphinxEngine::CombineScore(unsigned acoustic, int wordFrames, int speechFrames, double coverageZero,
                                       double coverageFull) {
  // Without speech frames the division below has no meaning, and without a rising coverage range
  // there is no weight, so the acoustic score passes unchanged.
  if (speechFrames <= 0 || coverageFull <= coverageZero) return acoustic;
  const double coverage = static_cast<double>(wordFrames) / speechFrames;
  // With coverageZero 0.2 and coverageFull 0.6, 20 word frames out of 50 speech frames give
  // coverage 0.4 and weight 0.5, so 8000 becomes 4000.
  const double weight = std::clamp((coverage - coverageZero) / (coverageFull - coverageZero), 0.0, 1.0);
  return static_cast<unsigned>(std::lround(acoustic * weight));
}

AsrSphinxEngine::AsrSphinxEngine(std::unique_ptr<AsrSphinxDecoder> decoder, const AsrDatabaseConfig& config)
    : m_pDecoder(std::move(decoder)),
      m_dZero(config.dScoreZero),
      m_dFull(config.dScoreFull),
      m_dCoverageZero(config.dScoreCoverageZero),
      m_dCoverage(config.dScoreCoverage) {}

// The phrases "call home" and "stop" give "(call home) | (stop)". Phrases without usable words are
// skipped, and the flag rather than the index places the bar, so none comes first when the opening
// phrase is skipped.
std::string AsrSphinxEngine::MakeJsgf(const std::vector<AsrPhrase>& phrases) {
  std::string text = "#JSGF V1.0;\ngrammar orv;\npublic <utterance> = ";
  bool first = true;
  for (const AsrPhrase& phrase : phrases) {
    const auto words = DictionaryWords(phrase.strWords);
    if (words.empty()) continue;
    if (!first) text += " | ";
    first = false;
    text += "(";
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + words[i];
    text += ")";
  }
  return text + ";\n";
}

unsigned AsrSphinxEngine::MapScore(double perFrame, double zero, double full) {
  // Linear between the two ends: with zero -40 and full -10, a value of -25 gives 5000. The ends
  // must differ for the division to work.
  const double scaled = (perFrame - zero) / (full - zero) * 10000.0;
  return static_cast<unsigned>(std::lround(std::clamp(scaled, 0.0, 10000.0)));
}

DWORD AsrSphinxEngine::SetGrammar(const std::vector<AsrPhrase>& phrases, std::string& detail) {
  ps_decoder_t* ps = m_pDecoder->Get();
  // Cleared first, so that a refusal leaves Decode without a grammar instead of running an earlier
  // one.
  m_bHaveGrammar = false;
  bool any = false;
  for (const AsrPhrase& phrase : phrases) {
    for (const std::string& word : DictionaryWords(phrase.strWords)) {
      char* pronunciation = ps_lookup_word(ps, word.c_str());
      if (!pronunciation) {
        detail = "the word '" + word + "' is not in the dictionary";
        return kAsrErrUnknownWord;
      }
      // Only the word's presence matters; the returned string belongs to the caller and needs the
      // library's own free.
      ckd_free(pronunciation);
      any = true;
    }
  }
  if (!any) return kAsrOk;
  if (ps_set_jsgf_string(ps, "grammar", MakeJsgf(phrases).c_str()) != 0) {
    detail = "the grammar was refused: " + AsrTakeSphinxError();
    return kAsrErrBadGrammar;
  }
  m_bHaveGrammar = true;
  return kAsrOk;
}

AsrDecoded AsrSphinxEngine::Decode(const AsrUtterance& utterance) {
  AsrDecoded out;
  ps_decoder_t* ps = m_pDecoder->Get();
  if (!utterance.bSpeechHeard) {
    out.kind = AsrDecoded::Kind::NoSpeech;
    return out;
  }
  if (!m_bHaveGrammar || utterance.vecSamples16k.empty()) return out;
  const std::vector<std::int16_t> samples = Dither(utterance.vecSamples16k);
  // Each pass is a stream of its own: the front end's noise estimate starts afresh, so neither
  // the other pass nor earlier utterances change what this one hears.
  auto pass = [&](const char* search, int32& score) -> const char* {
    // Null stands for a failed step as well as for a pass without a hypothesis.
    if (ps_set_search(ps, search) != 0 || ps_start_stream(ps) != 0 || ps_start_utt(ps) != 0) return nullptr;
    // FALSE keeps the search running, and TRUE says that this block is the whole utterance.
    ps_process_raw(ps, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(ps);
    return ps_get_hyp(ps, &score);
  };
  int32 grammarScore = 0;
  const char* hypothesis = pass("grammar", grammarScore);
  if (!hypothesis || !*hypothesis) return out;
  // The words, frame count and word segments must be taken before the phone pass, which replaces
  // the decoder's results.
  out.strWords = hypothesis;
  const int frames = std::max(ps_get_n_frames(ps), 1);
  const int wordFrames = SegmentFrames(ps, false);
  int32 phoneScore = 0;
  if (!pass("phones", phoneScore)) {
    out.kind = AsrDecoded::Kind::Error;
    out.nError = kAsrErrEngine;
    return out;
  }
  const int speechFrames = SegmentFrames(ps, true);
  out.kind = AsrDecoded::Kind::Words;
  // Scores of -9000 and -6000 over 100 frames give -30 per frame.
  out.dPerFrame = static_cast<double>(grammarScore - phoneScore) / frames;
  out.nScore = CombineScore(MapScore(out.dPerFrame, m_dZero, m_dFull), wordFrames, speechFrames, m_dCoverageZero,
                            m_dCoverage);
  return out;
}

}  // namespace plat
