/*
 * Installs itself as the message-box presenter, and keeps and answers requests under one mutex.
 */
#include "platform/core/MessageBoxRecorder.h"

namespace plat {

// m_previous is the last member, so the mutex, list and answer exist before the presenter can be
// called.
MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(SetMessageBoxPresenter([this](const MessageBoxRequest& request) { return Present(request); })) {}

// Nested recorders must be destroyed in reverse order, since each restores what it replaced.
MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxPresenter(std::move(m_previous)); }

void MessageBoxRecorder::SetAnswer(int button) {
  std::lock_guard lock(m_mutex);
  m_nAnswer = button;
}

std::vector<MessageBoxRequest> MessageBoxRecorder::Requests() const {
  std::lock_guard lock(m_mutex);
  return m_vecRequests;
}

std::size_t MessageBoxRecorder::Count() const {
  std::lock_guard lock(m_mutex);
  return m_vecRequests.size();
}

void MessageBoxRecorder::Clear() {
  std::lock_guard lock(m_mutex);
  m_vecRequests.clear();
}

int MessageBoxRecorder::Present(const MessageBoxRequest& request) {
  std::lock_guard lock(m_mutex);
  m_vecRequests.push_back(request);
  return m_nAnswer.value_or(request.DefaultButton());
}

}  // namespace plat
