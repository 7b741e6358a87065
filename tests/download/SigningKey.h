// An Ed25519 key pair made by the openssl tool for the test, and signed statements of
// installers made with it by the build's signing tool (tools/sign-lesson-installer.sh), in the
// form the lesson publisher puts beside an installer.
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
  return out;
}

inline std::string Chomp(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

class SigningKey {
 public:
  SigningKey() {
    m_dir = std::filesystem::temp_directory_path() /
            ("orv-sign-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
    std::filesystem::create_directories(m_dir);
    m_pem = (m_dir / "key.pem").string();
    std::system(("openssl genpkey -algorithm ed25519 -out '" + m_pem + "' 2>/dev/null").c_str());
    m_public =
        Chomp(Capture("openssl pkey -in '" + m_pem + "' -pubout -outform DER 2>/dev/null | tail -c 32 | base64 -w0"));
  }
  ~SigningKey() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  const std::string& PublicKey() const { return m_public; }
  const std::string& PrivateKeyFile() const { return m_pem; }
  // The signed statement of the bytes as the installer of that lesson path and version.
  std::string Sign(const std::string& bytes, const std::string& lessonPath, int version = 1) const {
    const std::string data = (m_dir / "data").string();
    std::ofstream(data, std::ios::binary) << bytes;
    return Capture("'" + std::string(ORV_SOURCE_DIR) + "/tools/sign-lesson-installer.sh' '" + m_pem + "' '" +
                   lessonPath + "' " + std::to_string(version) + " '" + data + "' 2>/dev/null");
  }
  // The base64 signature of any text, made by the openssl tool.
  std::string SignText(const std::string& text) const {
    const std::string data = (m_dir / "text").string();
    std::ofstream(data, std::ios::binary) << text;
    return Chomp(Capture("openssl pkeyutl -sign -inkey '" + m_pem + "' -rawin -in '" + data +
                         "' 2>/dev/null | base64 -w0"));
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
