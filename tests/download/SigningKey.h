// An Ed25519 key pair made by the openssl tool for the test, and signatures of files' SHA-256
// digests made with it, in the form the lesson publisher puts beside an installer.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace downloadtest {

inline std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class SigningKey {
 public:
  SigningKey() {
    m_dir = std::filesystem::temp_directory_path() /
            ("orv-sign-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
    std::filesystem::create_directories(m_dir);
    m_pem = (m_dir / "key.pem").string();
    std::system(("openssl genpkey -algorithm ed25519 -out '" + m_pem + "' 2>/dev/null").c_str());
    m_public = Capture("openssl pkey -in '" + m_pem + "' -pubout -outform DER 2>/dev/null | tail -c 32 | base64 -w0");
  }
  ~SigningKey() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  const std::string& PublicKey() const { return m_public; }
  // The base64 signature of the bytes' SHA-256 digest.
  std::string Sign(const std::string& bytes) const {
    const std::string data = (m_dir / "data").string();
    std::ofstream(data, std::ios::binary) << bytes;
    const std::string digest = (m_dir / "digest").string();
    return Capture("openssl dgst -sha256 -binary -out '" + digest + "' '" + data + "' && openssl pkeyutl -sign -inkey '" +
                   m_pem + "' -rawin -in '" + digest + "' 2>/dev/null | base64 -w0");
  }

 private:
  static int& Counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path m_dir;
  std::string m_pem;
  std::string m_public;
};

}  // namespace downloadtest
