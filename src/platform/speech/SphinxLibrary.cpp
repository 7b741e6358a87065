// PocketSphinx loaded at its first call. The library is not linked: with sphinxbase, BLAS,
// LAPACK and the Fortran run-time it cost every start-up its loading and relocation on the UI
// thread, while only the recogniser (phase 1 runs on the initialisation thread) uses it. Each
// PocketSphinx and sphinxbase function the speech seam calls is defined here under its own name
// and forwards to the loaded library; when it cannot be loaded every function fails as the
// library does on bad input (null, -1), and `SphinxLibraryLoaded` says why.
#include "platform/speech/SphinxLibrary.h"

#include <ckd_alloc.h>
#include <err.h>
#include <pocketsphinx.h>

#include "platform/core/LoadedLibrary.h"

namespace plat {
namespace {

// libpocketsphinx brings sphinxbase with it as a dependency; both sonames have been 3 since 5prealpha.
constexpr const char* kSphinxSoname = "libpocketsphinx.so.3";

// Each function: result, name, parameters, arguments, the answer when the library is missing.
#define ORV_SPHINX_FUNCTIONS(X)                                                                                 \
  X(arg_t const*, ps_args, (void), (), nullptr)                                                                 \
  X(ps_decoder_t*, ps_init, (cmd_ln_t * config), (config), nullptr)                                             \
  X(int, ps_free, (ps_decoder_t * ps), (ps), 0)                                                                 \
  X(int, ps_set_allphone, (ps_decoder_t * ps, const char* name, ngram_model_t* lm), (ps, name, lm), -1)         \
  X(int, ps_set_jsgf_string, (ps_decoder_t * ps, const char* name, const char* jsgf_string),                    \
    (ps, name, jsgf_string), -1)                                                                                \
  X(int, ps_set_search, (ps_decoder_t * ps, const char* name), (ps, name), -1)                                  \
  X(char*, ps_lookup_word, (ps_decoder_t * ps, const char* word), (ps, word), nullptr)                          \
  X(int, ps_start_stream, (ps_decoder_t * ps), (ps), -1)                                                        \
  X(int, ps_start_utt, (ps_decoder_t * ps), (ps), -1)                                                           \
  X(int, ps_process_raw, (ps_decoder_t * ps, int16 const* data, size_t n_samples, int no_search, int full_utt), \
    (ps, data, n_samples, no_search, full_utt), -1)                                                             \
  X(int, ps_end_utt, (ps_decoder_t * ps), (ps), -1)                                                             \
  X(char const*, ps_get_hyp, (ps_decoder_t * ps, int32 * out_best_score), (ps, out_best_score), nullptr)        \
  X(int, ps_get_n_frames, (ps_decoder_t * ps), (ps), 0)                                                         \
  X(ps_seg_t*, ps_seg_iter, (ps_decoder_t * ps), (ps), nullptr)                                                 \
  X(ps_seg_t*, ps_seg_next, (ps_seg_t * seg), (seg), nullptr)                                                   \
  X(char const*, ps_seg_word, (ps_seg_t * seg), (seg), nullptr)                                                 \
  X(void, ps_seg_frames, (ps_seg_t * seg, int* out_sf, int* out_ef), (seg, out_sf, out_ef), void())             \
  X(cmd_ln_t*, cmd_ln_parse_r, (cmd_ln_t * inout_cmdln, arg_t const* defn, int32 argc, char* argv[], int32 strict), \
    (inout_cmdln, defn, argc, argv, strict), nullptr)                                                           \
  X(int, cmd_ln_free_r, (cmd_ln_t * cmdln), (cmdln), 0)                                                         \
  X(void, err_set_callback, (err_cb_f callback, void* user_data), (callback, user_data), void())                \
  X(void, ckd_free, (void* ptr), (ptr), void())

struct SphinxFunctions {
#define ORV_SPHINX_POINTER(result, name, params, args, missing) result(*name) params = nullptr;
  ORV_SPHINX_FUNCTIONS(ORV_SPHINX_POINTER)
#undef ORV_SPHINX_POINTER
  ORV_BIND_FUNCTIONS(ORV_SPHINX_FUNCTIONS)
};

const LoadedLibrary<SphinxFunctions>& Library() {
  static const LoadedLibrary<SphinxFunctions> loaded(kSphinxSoname);
  return loaded;
}

const SphinxFunctions* Sphinx() { return Library().Get(); }

}  // namespace

bool SphinxLibraryLoaded(std::string* reason) {
  const LoadedLibrary<SphinxFunctions>& loaded = Library();
  if (!loaded.Get() && reason) *reason = loaded.Reason();
  return loaded.Get() != nullptr;
}

}  // namespace plat

#define ORV_SPHINX_FORWARD(result, name, params, args, missing) \
  result name params {                                          \
    const plat::SphinxFunctions* sphinx = plat::Sphinx();       \
    return sphinx ? sphinx->name args : missing;                \
  }
ORV_SPHINX_FUNCTIONS(ORV_SPHINX_FORWARD)
#undef ORV_SPHINX_FORWARD
