#include "app/download/InstallerCheck.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;
constexpr size_t kMaxSignatureFile = 4096;

bool Sha256OfFile(const std::string& path, unsigned char digest[32]) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return false;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(in.gcount())) != 1) return false;
  }
  if (in.bad()) return false;
  unsigned int length = 0;
  return EVP_DigestFinal_ex(ctx.get(), digest, &length) == 1 && length == 32;
}

}  // namespace

bool DecodeBase64(const std::string& text, std::string* bytes) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  bytes->clear();
  unsigned value = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    auto index = kAlphabet.find(c);
    if (index == std::string::npos || padding) return false;
    value = (value << 6) | static_cast<unsigned>(index);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes->push_back(static_cast<char>((value >> bits) & 0xff));
    }
  }
  return bits < 6;
}

InstallerTrust CheckInstaller(const std::string& path, const std::string& signaturePath,
                              const std::string& publisherKeyBase64) {
  if (publisherKeyBase64.empty()) return InstallerTrust::NoKey;
  std::string key;
  if (!DecodeBase64(publisherKeyBase64, &key) || key.size() != kKeyBytes) return InstallerTrust::BadKey;
  std::ifstream signatureFile(signaturePath, std::ios::binary);
  if (!signatureFile) return InstallerTrust::NoSignature;
  std::string signatureText;
  char c;
  while (signatureText.size() <= kMaxSignatureFile && signatureFile.get(c)) signatureText += c;
  std::string signature;
  if (signatureText.size() > kMaxSignatureFile || !DecodeBase64(signatureText, &signature) ||
      signature.size() != kSignatureBytes)
    return InstallerTrust::BadSignature;
  unsigned char digest[32];
  if (!Sha256OfFile(path, digest)) return InstallerTrust::Unreadable;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                  key.size()),
      &EVP_PKEY_free);
  if (!publicKey) return InstallerTrust::BadKey;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1)
    return InstallerTrust::BadSignature;
  const int verified = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                        signature.size(), digest, sizeof digest);
  return verified == 1 ? InstallerTrust::Trusted : InstallerTrust::BadSignature;
}
