/*
 * Turns a termination signal into window messages in two steps joined by a pipe: the handler
 * writes the signal's number, and Deliver later reads it where sending messages is possible. The
 * pipe and the saved handlers are file-wide because a signal handler receives no object, so a
 * second object finds the pipe taken and stays uninstalled.
 */
#include "platform/window/SessionEndSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/window/MessageApi.h"

namespace plat {
namespace {

int g_pipe[2] = {-1, -1};
struct sigaction g_oldTerm {}, g_oldHup {};

void OnSignal(int signal) {
  // write may change errno, which the interrupted code could be about to read.
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  if (g_pipe[1] >= 0) static_cast<void>(::write(g_pipe[1], &byte, 1) == 1);
  errno = saved;
}

}  // namespace

CSessionEndSignal::CSessionEndSignal(HWND target) : m_hwndTarget(target) {
  if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &g_oldTerm);
  ::sigaction(SIGHUP, &action, &g_oldHup);
  m_bInstalled = true;
}

CSessionEndSignal::~CSessionEndSignal() {
  if (!m_bInstalled) return;
  ::sigaction(SIGTERM, &g_oldTerm, nullptr);
  ::sigaction(SIGHUP, &g_oldHup, nullptr);
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

int CSessionEndSignal::Deliver() {
  if (!m_bInstalled) return 0;
  int count = 0;
  char bytes[16];
  for (;;) {
    const ssize_t n = ::read(g_pipe[0], bytes, sizeof bytes);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      ++count;
      const LRESULT agreed = SendMessageW(m_hwndTarget, WM_QUERYENDSESSION, 0, 0);
      if (agreed != FALSE) SendMessageW(m_hwndTarget, WM_ENDSESSION, TRUE, 0);
    }
  }
  return count;
}

}  // namespace plat
