/*
 * Decides whether a downloaded installer is the one its publisher signed for the requested lesson.
 * CheckInstaller has VerifyInstallerStatement parse the signed text and verify it under the
 * publisher's key, then compares lesson and version with the request, and hashes the open file
 * last. The text has a fixed header and then path, version, sha256 and signature lines in that
 * order. Every failed step returns at once with its own result.
 */
#include "app/download/InstallerCheck.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;
constexpr const char* kHeader = "orvalis-lesson-installer 1\n";
constexpr int kMaxVersion = 1'000'000'000;

// The value of the line "<name> <value>\n" at `at`; false when the line is not of that form.
bool TakeLine(const std::string& text, size_t* at, const std::string& name, std::string* value) {
  // The space belongs to the prefix, so "pathname x" does not pass for a "path" line.
  const std::string prefix = name + " ";
  if (text.compare(*at, prefix.size(), prefix) != 0) return false;
  const size_t end = text.find('\n', *at);
  if (end == std::string::npos) return false;
  *value = text.substr(*at + prefix.size(), end - *at - prefix.size());
  *at = end + 1;
  // Control characters are refused, '\r' included, so a text with CRLF line ends fails. Bytes from
  // 0x80 up pass, which allows UTF-8 paths.
  for (unsigned char c : *value)
    if (c < 0x20 || c == 0x7f) return false;
  return !value->empty();
}

bool ParseVersion(const std::string& text, int* version) {
  // No leading zero is allowed, so a version has one spelling and 0 itself is refused. Ten digits
  // at most keep the sum far inside long long before the range is tested.
  if (text.empty() || text.size() > 10 || text[0] == '0') return false;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxVersion) return false;
  *version = static_cast<int>(value);
  return true;
}

// Upper-case digits are refused because the digest is later compared as text with the lower-case
// form Sha256OfDescriptor writes.
bool IsDigestText(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool VerifyEd25519(const std::string& key, const std::string& signature, const std::string& message) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                  key.size()),
      &EVP_PKEY_free);
  if (!publicKey) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // No digest is named, since Ed25519 does its own hashing and takes the whole message in one
  // call.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace

// Skips blanks and line breaks; any other character outside the alphabet, or a letter after '=',
// fails the whole text.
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
    // Six bits come in per letter and a byte leaves once eight are waiting. For "TW" (19, 22) the
    // value is 1238 with 12 bits; shifted right by 4 it gives 77, 'M', and 4 bits remain.
    if (bits >= 8) {
      bits -= 8;
      bytes->push_back(static_cast<char>((value >> bits) & 0xff));
    }
  }
  // Six bits left over mean a single letter at the end, too little for a byte.
  return bits < 6;
}

// Builds the text the signature covers. Its layout must match what VerifyInstallerStatement
// parses, line for line.
std::string InstallerStatementText(const InstallerStatement& statement) {
  return std::string(kHeader) + "path " + statement.lessonPath + "\nversion " + std::to_string(statement.version) +
         "\nsha256 " + statement.sha256 + "\n";
}

std::string Sha256OfDescriptor(int fd) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (fd < 0 || !ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    // Reads by explicit offset from 0, so the result does not depend on the descriptor's position
    // and does not move it.
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    if (EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(got)) != 1) return {};
    offset += got;
  }
  unsigned char digest[32];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1 || length != sizeof digest) return {};
  static const char* kHex = "0123456789abcdef";
  std::string text;
  for (unsigned char b : digest) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return text;
}

InstallerTrust VerifyInstallerStatement(const std::string& signatureText, const std::string& publisherKeyBase64,
                                        InstallerStatement* statement) {
  if (publisherKeyBase64.empty()) return InstallerTrust::NoKey;
  std::string key;
  if (!DecodeBase64(publisherKeyBase64, &key) || key.size() != kKeyBytes) return InstallerTrust::BadKey;
  if (signatureText.empty()) return InstallerTrust::NoSignature;
  if (signatureText.size() > kMaxStatementBytes) return InstallerTrust::BadSignature;
  const std::string header(kHeader);
  if (signatureText.compare(0, header.size(), header) != 0) return InstallerTrust::BadSignature;
  size_t at = header.size();
  InstallerStatement parsed;
  std::string version;
  std::string signatureBase64;
  if (!TakeLine(signatureText, &at, "path", &parsed.lessonPath) || !TakeLine(signatureText, &at, "version", &version) ||
      !ParseVersion(version, &parsed.version) || !TakeLine(signatureText, &at, "sha256", &parsed.sha256) ||
      !IsDigestText(parsed.sha256))
    return InstallerTrust::BadSignature;
  // The signed part is cut from the received bytes, not rebuilt from the parsed values, and must
  // be taken before the signature line moves the position on.
  const std::string signedText = signatureText.substr(0, at);
  // Nothing may follow the signature line, since such text would not be covered by the signature.
  if (!TakeLine(signatureText, &at, "signature", &signatureBase64) || at != signatureText.size())
    return InstallerTrust::BadSignature;
  std::string signature;
  if (!DecodeBase64(signatureBase64, &signature) || signature.size() != kSignatureBytes ||
      !VerifyEd25519(key, signature, signedText))
    return InstallerTrust::BadSignature;
  // The caller's statement is written only after verification; null is allowed when just the
  // result is wanted.
  if (statement) *statement = std::move(parsed);
  return InstallerTrust::Trusted;
}

InstallerTrust CheckInstaller(int fd, const std::string& signatureText, const std::string& publisherKeyBase64,
                              const InstallerRequest& request) {
  InstallerStatement statement;
  const InstallerTrust verified = VerifyInstallerStatement(signatureText, publisherKeyBase64, &statement);
  if (verified != InstallerTrust::Trusted) return verified;
  if (statement.lessonPath != request.lessonPath) return InstallerTrust::WrongLesson;
  // An equal version passes, so a lesson can be installed again: with 5 installed, 5 is accepted
  // and 4 is not.
  if (statement.version < request.installedVersion) return InstallerTrust::OlderVersion;
  // A requested version of 0 or less accepts whichever version the statement names.
  if (request.version > 0 && statement.version != request.version) return InstallerTrust::WrongVersion;
  const std::string digest = Sha256OfDescriptor(fd);
  // Tested before the comparison, so that a read or hashing failure is not reported as a wrong
  // digest.
  if (digest.empty()) return InstallerTrust::Unreadable;
  return digest == statement.sha256 ? InstallerTrust::Trusted : InstallerTrust::WrongDigest;
}
