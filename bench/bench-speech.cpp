// Recognition of the 16 kHz speech fixtures: through the speech server's RecognizeFile on a
// PocketSphinx database until the result callback (ours), against the same files decoded with
// PocketSphinx directly in the same configuration, both passes, decoder made once (reference).
// Both sides hear the same samples: the reference dithers each file as the engine does.
// With --accuracy the program prints, per file, what each side recognised and scored.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/PathMap.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/speech/AsrApi.h"
#include "platform/speech/AsrPhraseMatch.h"
#include "platform/speech/AsrSphinxEngine.h"
#include "platform/window/MessageApi.h"
#include "speech/CKVSpeechClient.h"
#include "platform/core/Text.h"
#include "speech/CKVSpeechServer.h"

// After our own headers: PocketSphinx defines TRUE and FALSE as macros.
#include <err.h>
#include <pocketsphinx.h>

namespace {

const std::string kSpeech = ORV_SOURCE_DIR "/course/speech";
const std::string kFixtures = ORV_SOURCE_DIR "/tests/data/speech";
// The one phrase list for both sides: words of our client's context and alternatives of the
// reference's grammar. A change here reaches both.
const char* const kPhrases[] = {"hello", "goodbye", "thank you", "good morning", "yes", "no",
                                "how are you", "i am fine", "see you later"};
// Score per frame that maps to 0, with kFull mapping to 10000; the range between is linear, so -30
// gives 5000.
constexpr double kZero = -60.0;  // the course database's calibration
constexpr double kFull = 0.0;
// Share of the speech frames covered by words at which the score is cut to nothing; from kCoverage
// up it is kept whole. A share of 0.7 lies halfway and halves the score.
constexpr double kCoverageZero = 0.6;
constexpr double kCoverage = 0.8;

// Leaves out names containing "-11k" when only16k is set. Sorted because directory iteration has
// no defined order, and both sides and repeated runs should go through the files alike.
std::vector<std::filesystem::path> Files(bool only16k) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(kFixtures)) {
    const std::string name = item.path().filename().string();
    if (item.path().extension() == ".wav" && (!only16k || name.find("-11k") == std::string::npos))
      files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The speech server on the course database with one client on both contexts' words.
class OurSide {
 public:
  // The database folder is set before the server is created, and the client comes last because it
  // works with the server. Nothing is reported from here: callers ask Ready whether the start
  // succeeded.
  OurSide() {
    plat::AsrSetDatabaseFolder(kSpeech);
    plat::RunUntilIdle();
    m_server = std::make_unique<CKVSpeechServer>(nullptr);
    m_server->SetSettingsFile(plat::ToWindowsPath((std::filesystem::temp_directory_path() / "orv-bench-speech.INI").string()));
    for (int i = 0; i < 3; ++i) m_server->Initialize(L"orvalis", L"orvalis", 3);
    // The client keeps this object's address for the callback, so the object must stay where it is
    // as long as the client exists.
    m_client = std::make_unique<CKVSpeechClient>(0, &OurSide::OnResult, nullptr, this);
    m_client->OpenTempContext(L"bench");
    for (const char* phrase : kPhrases) m_client->AddWord(L"Word", plat::FromAnsi(phrase));
    m_client->SetActivate(1, 1);
  }
  ~OurSide() {
    // The client goes before the server. m_boxes, declared ahead of both, is destroyed after them.
    m_client.reset();
    m_server.reset();
  }
  bool Ready() const { return CKVSpeechServer::InitStatus() == 0; }
  // The text and score of the file's result.
  std::pair<std::string, int> Recognize(const std::filesystem::path& file) {
    // Cleared before the file is handed over, so that only a result arriving from now on ends the
    // wait.
    m_bDone = false;
    m_client->SetMicOnWave();
    m_client->RecognizeFile(plat::ToWindowsPath(file.string()));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Pumps messages until OnResult sets the flag or 20 seconds have passed. The flag is a plain
    // bool, so this relies on the callback running on this thread.
    while (!m_bDone && std::chrono::steady_clock::now() < end) {
      plat::RunUntilIdle();
      // Checked again because the result may have come in during RunUntilIdle, and waiting then
      // would add to the measured time.
      if (!m_bDone) plat::WaitMessageTimeout(1);
    }
    m_client->SetMicOffWave();
    return {m_strText, m_nScore};
  }

 private:
  static int OnResult(const KVResult*, void* user) {
    auto* self = static_cast<OurSide*>(user);
    // The result is taken from the client, not from the callback's first argument, and copied into
    // members so that Recognize can return it later.
    const KVResult& result = self->m_client->GetCurrentResult();
    self->m_strText = plat::ToAnsi(result.strText);
    self->m_nScore = result.wScore;
    self->m_bDone = true;
    return 0;
  }
  plat::MessageBoxRecorder m_boxes;
  std::unique_ptr<CKVSpeechServer> m_server;
  std::unique_ptr<CKVSpeechClient> m_client;
  bool m_bDone = false;
  std::string m_strText;
  int m_nScore = 0;
};

// PocketSphinx called directly: one decoder, the grammar and the phone loop, both passes.
class ReferenceSide {
 public:
  ReferenceSide() {
    // Comes first so that PocketSphinx's log stays silent while the configuration is read and the
    // models load.
    err_set_logfp(nullptr);
    // Dithering is off here because Decode applies the engine's own to the samples. The very small
    // beams and the unlimited HMM count prune little, at the cost of time. The argument list must
    // end with a null pointer.
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", "/usr/share/pocketsphinx/model/en-us/en-us",
                                   "-dict", "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict", "-beam",
                                   "1e-120", "-pbeam", "1e-120", "-wbeam", "1e-100", "-maxhmmpf", "-1",
                                   "-allphone_ci", "yes", "-dither", "no", nullptr);
    m_ps = ps_init(config);
    // The decoder holds its own reference to the configuration; this gives up ours.
    cmd_ln_free_r(config);
    std::string grammar = "#JSGF V1.0;\ngrammar g;\npublic <u> = ";
    // Builds "(hello) | (goodbye) | (thank you)" and so on; the parentheses keep the words of a
    // longer phrase together as one alternative.
    for (std::size_t i = 0; i < std::size(kPhrases); ++i) grammar += std::string(i ? " | (" : "(") + kPhrases[i] + ")";
    grammar += ";\n";
    ps_set_jsgf_string(m_ps, "grammar", grammar.c_str());
    ps_set_allphone(m_ps, "phones", nullptr);
  }
  ~ReferenceSide() { ps_free(m_ps); }
  // The samples of a 16 kHz mono 16-bit WAV file's data chunk.
  static std::vector<int16> Samples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Steps over the 12-byte RIFF header to the first chunk. The format chunk is skipped unread,
    // so choosing 16 kHz files is up to the caller.
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
      std::uint32_t size = 0;
      std::memcpy(&size, bytes.data() + pos + 4, 4);
      if (std::memcmp(bytes.data() + pos, "data", 4) == 0) {
        // Limited to the bytes really present, for a size field larger than the file. Halving
        // drops an odd last byte.
        const std::size_t n = std::min<std::size_t>(size, bytes.size() - pos - 8) / 2;
        std::vector<int16> samples(n);
        std::memcpy(samples.data(), bytes.data() + pos + 8, n * 2);
        return samples;
      }
      // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14. With no data
      // chunk the loop runs out and the result is empty.
      pos += 8 + size + (size & 1u);
    }
    return {};
  }
  // The hypothesis and the calibrated score; "" when there is none.
  std::pair<std::string, int> Decode(const std::vector<int16>& sound) {
    // Dithered once, so both passes decode identical samples.
    const std::vector<std::int16_t> samples = plat::AsrSphinxEngine::Dither(sound);
    int32 grammar = 0;
    int32 phones = 0;
    ps_set_search(m_ps, "grammar");
    // Starts a new stream before each pass, so noise estimates from earlier audio do not carry
    // over into this result.
    ps_start_stream(m_ps);
    ps_start_utt(m_ps);
    // The last argument says that this is the whole utterance, which lets the features be
    // normalised over all of it.
    ps_process_raw(m_ps, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(m_ps);
    const char* hyp = ps_get_hyp(m_ps, &grammar);
    // Copied at once, since the text belongs to the decoder and the second pass replaces it. It is
    // null when nothing matched.
    const std::string text = hyp ? hyp : "";
    // At least 1, as it is a divisor below.
    const int frames = std::max(ps_get_n_frames(m_ps), 1);
    // Must be counted before the switch to the phone loop, because Frames walks the segments of
    // the current search.
    const int words = Frames(false);
    ps_set_search(m_ps, "phones");
    ps_start_stream(m_ps);
    ps_start_utt(m_ps);
    ps_process_raw(m_ps, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(m_ps);
    ps_get_hyp(m_ps, &phones);
    const int speech = Frames(true);
    // How much worse the grammar's path scores than the free phone loop on the same sound, per
    // frame, so that long and short files compare.
    const double perFrame = static_cast<double>(grammar - phones) / frames;
    // A perFrame of -15 gives 45 / 60 * 10000 = 7500; values outside the calibrated range stop at
    // 0 or 10000.
    double score = std::round(std::clamp((perFrame - kZero) / (kFull - kZero) * 10000.0, 0.0, 10000.0));
    // With 70 word frames on 100 speech frames the factor is (0.7 - 0.6) / 0.2 = 0.5, so 7500
    // becomes 3750. Without speech frames the factor is left out, which avoids dividing by zero.
    if (speech > 0)
      score *= std::clamp((static_cast<double>(words) / speech - kCoverageZero) / (kCoverage - kCoverageZero), 0.0, 1.0);
    return {text, text.empty() ? 0 : static_cast<int>(std::lround(score))};
  }

 private:
  // Frames of the segments: phones but silence, or words but fillers.
  int Frames(bool phones) {
    int total = 0;
    // The iterator frees itself when it reaches the end; leaving this loop early would need
    // ps_seg_free.
    for (ps_seg_t* seg = ps_seg_iter(m_ps); seg; seg = ps_seg_next(seg)) {
      const char* word = ps_seg_word(seg);
      const bool skip = phones ? std::strcmp(word, "SIL") == 0 : (word[0] == '<' || word[0] == '[');
      int first = 0;
      int last = 0;
      ps_seg_frames(seg, &first, &last);
      // Both ends are inclusive: frames 10 to 14 count as 5.
      if (!skip) total += std::max(last - first + 1, 0);
    }
    return total;
  }
  ps_decoder_t* m_ps = nullptr;
};

void RecognizeOurs(benchmark::State& state) {
  // Starting the server and loading its models happen before the loop and are not timed.
  OurSide ours;
  if (!ours.Ready()) {
    state.SkipWithError("the speech server did not start");
    return;
  }
  const auto files = Files(true);
  for (auto _ : state)
    for (const auto& file : files) benchmark::DoNotOptimize(ours.Recognize(file));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}

void RecognizeReference(benchmark::State& state) {
  ReferenceSide reference;
  const auto files = Files(true);
  for (auto _ : state) {
    // Reading the file is timed here too, as our side is also handed a path and not samples.
    for (const auto& file : files) benchmark::DoNotOptimize(reference.Decode(ReferenceSide::Samples(file)));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}

// Wall-clock time, because our side spends part of it waiting for messages, which CPU time would
// not show. The iteration count is fixed at two passes over all files.
BENCHMARK(RecognizeOurs)->Name("Recognize/ours")->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(RecognizeReference)->Name("Recognize/reference")->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// What each side made of every fixture (both rates; the reference only reads 16 kHz files).
int PrintAccuracy() {
  OurSide ours;
  ReferenceSide reference;
  std::printf("%-48s %-16s %6s  %-16s %6s\n", "file", "ours", "score", "reference", "score");
  for (const auto& file : Files(false)) {
    const auto [text, score] = ours.Recognize(file);
    const bool rate16 = file.filename().string().find("-11k") == std::string::npos;
    // Stays "-" with score 0 for the 11 kHz files, which Samples would hand on at the wrong rate.
    std::pair<std::string, int> ref{"-", 0};
    if (rate16) ref = reference.Decode(ReferenceSide::Samples(file));
    std::printf("%-48s %-16s %6d  %-16s %6d\n", file.filename().c_str(), text.empty() ? "(time-out)" : text.c_str(),
                score, ref.first.c_str(), ref.second);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Recognised only as the first argument; no benchmark is run in that case.
  if (argc > 1 && std::strcmp(argv[1], "--accuracy") == 0) return PrintAccuracy();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
