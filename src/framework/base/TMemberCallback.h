// The callback of one target class and argument type: calls Target::*member(Argument*).
#pragma once

#include "framework/base/TCallback.h"

// Binds an object to one of its member functions behind the untyped TCallback interface.
template <class Target, class Argument>
class TMemberCallback final : public TCallback {
 public:
  using Member = void (Target::*)(Argument*);

  TMemberCallback(Target* target, Member member) : m_pTarget(target), m_pfnMember(member) {}

  void Invoke(void* argument) override {
    // The cast is unchecked, so the invoker must pass a pointer to a real Argument.
    if (m_pTarget && m_pfnMember) (m_pTarget->*m_pfnMember)(static_cast<Argument*>(argument));
  }

  // The clone copies the plain target pointer, so the target must outlive every clone.
  std::unique_ptr<TCallback> Clone() const override { return std::make_unique<TMemberCallback>(*this); }

 private:
  Target* m_pTarget = nullptr;
  Member m_pfnMember = nullptr;
};
