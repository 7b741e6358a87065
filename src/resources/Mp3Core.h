// Process-wide state of the MPEG audio decoder core: its use count and its last-error text.
// The shared tables (Huffman lookups, requantisation powers, windows) are built on first use
// and live until the process ends, so a decoder works whether or not the core was started.
#pragma once

#include <string>

namespace mp3 {

class Mp3Core {
 public:
  static constexpr int kOk = 0;
  static constexpr int kAlreadyStarted = 2;
  static constexpr int kNotInitialized = 8;

  // First call: clears the error text, builds the tables, 0; later calls count up and give 2.
  static int Start();
  // Counts down and gives 0; without a start, 8.
  static int End();
  static int UseCount();

  static std::string LastError();
  static void SetError(const char* pszText);

  // Builds every shared table now.
  static void BuildTables();
};

}  // namespace mp3
