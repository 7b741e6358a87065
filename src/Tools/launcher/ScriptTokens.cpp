/*
 * Gives bounds-checked access to tokens owned elsewhere; the text for a missing token is one
 * shared static, so the returned reference stays valid.
 */
#include "Tools/launcher/ScriptTokens.h"

const std::string& ScriptTokens::operator[](int index) const {
  static const std::string empty;
  return Has(index) ? m_spanTokens[static_cast<std::size_t>(index)] : empty;
}

ScriptTokens ScriptTokens::From(int index) const {
  if (index >= Count()) return ScriptTokens();
  return ScriptTokens(m_spanTokens.subspan(static_cast<std::size_t>(index < 0 ? 0 : index)));
}
