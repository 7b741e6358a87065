// A message-box presenter for tests: records every request and answers with the
// chosen button (by default each box's default button). Installed while it lives;
// the presenter it replaced comes back when it is destroyed.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/MessageBox.h"

namespace plat {

class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // Every later box is answered with this button.
  void SetAnswer(int button);
  std::vector<MessageBoxRequest> Requests() const;
  std::size_t Count() const;
  void Clear();

 private:
  int Present(const MessageBoxRequest& request);

  mutable std::mutex m_mutex;
  std::vector<MessageBoxRequest> m_vecRequests;
  std::optional<int> m_nAnswer;
  MessageBoxPresenter m_previous;
};

}  // namespace plat
