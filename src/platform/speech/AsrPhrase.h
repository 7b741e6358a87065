// One alternative of a context: the words as written and the action tag ("" when none).
#pragma once

#include <string>

namespace plat {

struct AsrPhrase {
  std::string strWords;
  std::string strTag;
};

}  // namespace plat
