// An event used only as a non-blocking token: taking it succeeds only when it is set (an
// auto-reset token is cleared by the taking), giving it back sets it. Nothing ever waits.
#pragma once

#include <atomic>

class SimsToken {
 public:
  enum class Reset { Auto, Manual };
  explicit SimsToken(Reset reset, bool set = false) : m_bAuto(reset == Reset::Auto), m_bSet(set) {}

  // True when it was set; an auto-reset token is then cleared.
  bool Take() { return m_bAuto ? m_bSet.exchange(false) : m_bSet.load(); }
  void Set() { m_bSet = true; }
  void Clear() { m_bSet = false; }
  bool IsSet() const { return m_bSet; }

 private:
  bool m_bAuto;
  std::atomic<bool> m_bSet;
};
