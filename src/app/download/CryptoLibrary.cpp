// libcrypto loaded at its first call. Only the installer check (InstallerCheck.cpp) uses it, after
// a lesson download; linked, it cost every start-up its loading and relocation on the UI thread.
// Each libcrypto function the check calls is defined here under its own name and forwards to the
// loaded library. When it cannot be loaded, every function fails as libcrypto does (null, 0), so
// the check fails closed: no installer is ever reported trusted without the library.
#include <openssl/evp.h>

#include "platform/core/LoadedLibrary.h"

namespace {

// libcrypto's soname follows OpenSSL's major version.
constexpr const char* kCryptoSoname = "libcrypto.so.3";

// Each function: result, name, parameters, arguments, the answer when the library is missing.
#define ORV_CRYPTO_FUNCTIONS(X)                                                                                \
  X(EVP_MD_CTX*, EVP_MD_CTX_new, (void), (), nullptr)                                                          \
  X(void, EVP_MD_CTX_free, (EVP_MD_CTX * ctx), (ctx), void())                                                  \
  X(const EVP_MD*, EVP_sha256, (void), (), nullptr)                                                            \
  X(int, EVP_DigestInit_ex, (EVP_MD_CTX * ctx, const EVP_MD* type, ENGINE* impl), (ctx, type, impl), 0)        \
  X(int, EVP_DigestUpdate, (EVP_MD_CTX * ctx, const void* d, size_t cnt), (ctx, d, cnt), 0)                    \
  X(int, EVP_DigestFinal_ex, (EVP_MD_CTX * ctx, unsigned char* md, unsigned int* s), (ctx, md, s), 0)          \
  X(EVP_PKEY*, EVP_PKEY_new_raw_public_key, (int type, ENGINE* e, const unsigned char* pub, size_t len),       \
    (type, e, pub, len), nullptr)                                                                              \
  X(void, EVP_PKEY_free, (EVP_PKEY * pkey), (pkey), void())                                                    \
  X(int, EVP_DigestVerifyInit, (EVP_MD_CTX * ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* e,          \
                                EVP_PKEY* pkey),                                                               \
    (ctx, pctx, type, e, pkey), 0)                                                                             \
  X(int, EVP_DigestVerify, (EVP_MD_CTX * ctx, const unsigned char* sigret, size_t siglen,                      \
                            const unsigned char* tbs, size_t tbslen),                                          \
    (ctx, sigret, siglen, tbs, tbslen), 0)

struct CryptoFunctions {
#define ORV_CRYPTO_POINTER(result, name, params, args, missing) result(*name) params = nullptr;
  ORV_CRYPTO_FUNCTIONS(ORV_CRYPTO_POINTER)
#undef ORV_CRYPTO_POINTER
  ORV_BIND_FUNCTIONS(ORV_CRYPTO_FUNCTIONS)
};

const CryptoFunctions* Crypto() {
  static const plat::LoadedLibrary<CryptoFunctions> loaded(kCryptoSoname);
  return loaded.Get();
}

}  // namespace

#define ORV_CRYPTO_FORWARD(result, name, params, args, missing) \
  result name params {                                          \
    const CryptoFunctions* crypto = Crypto();                   \
    return crypto ? crypto->name args : missing;                \
  }
ORV_CRYPTO_FUNCTIONS(ORV_CRYPTO_FORWARD)
#undef ORV_CRYPTO_FORWARD
