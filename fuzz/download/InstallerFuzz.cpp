// The installer's outside texts: a signed statement checked against a fixed publisher key and
// a fixed installer, a publisher key text, and the installer's reply lines. The first byte
// chooses which; the statement is also checked with its own first line taken as the key.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/download/InstallerCheck.h"
#include "app/download/InstallerProcess.h"

namespace {

// An Ed25519 public key (any 32 bytes serve: no input can sign for it).
constexpr const char* kKey = "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=";

int Installer() {
  static int fd = -1;
  if (fd < 0) {
    fd = ::memfd_create("installer", MFD_CLOEXEC);
    const char bytes[] = "#!/bin/sh\necho lesson\n";
    if (::write(fd, bytes, sizeof bytes - 1) < 0) return -1;
  }
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 2 * kMaxStatementBytes) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      InstallerStatement statement;
      VerifyInstallerStatement(text, kKey, &statement);
      CheckInstaller(Installer(), text, kKey, {"fr/a1/lesson.sh", 0, 2});
      const size_t line = text.find('\n');
      CheckInstaller(Installer(), text, text.substr(0, line), {"fr/a1/lesson.sh", 3, 0});
      break;
    }
    case 1: {
      std::string bytes;
      DecodeBase64(text, &bytes);
      VerifyInstallerStatement(InstallerStatementText({"a.sh", 1, std::string(64, 'a')}) + "signature AAAA\n", text,
                               nullptr);
      break;
    }
    default: {
      size_t start = 0;
      while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        InstallerProcess::ParseReply(text.substr(start, end - start), 4242);
        start = end + 1;
      }
      break;
    }
  }
  return 0;
}
