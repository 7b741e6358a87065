// The framework's callback: a target object and one of its member functions, called with one
// argument when invoked. A component keeps its own clone of a callback given to it, so the
// caller's object may go away at once. What the argument points to is defined by the component
// that invokes it (a timer and its id, a control and its command, a sound event ...).
#pragma once

#include <memory>

class TCallback {
 public:
  virtual ~TCallback() = default;
  // Calls the member on the target; does nothing without a target.
  virtual void Invoke(void* argument) = 0;
  // A new callback with the same target and member, owned by the caller.
  virtual std::unique_ptr<TCallback> Clone() const = 0;
};

// A clone of the callback, or none for null.
inline std::unique_ptr<TCallback> CloneCallback(const TCallback* callback) {
  return callback ? callback->Clone() : nullptr;
}
