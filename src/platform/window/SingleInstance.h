// One running copy per window title. The first process to start under a title holds an
// exclusive flock on "<name>.lock" in the registry folder and listens on a Unix-domain
// socket "<name>.socket" beside it (<name> is the title percent-encoded, as named mutexes
// are). A later process finds the lock held, asks the first one through the socket to come
// back to the user, and ends.
//
// Every wait is bounded at one second: connecting (the first copy may be between taking
// the lock and listening), the request's answer, and the listener's read of a request. A
// socket file left by a copy that died is replaced by the next first copy; the lock dies
// with its process.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/window/WinUser.h"

namespace plat {

class CSingleInstance {
 public:
  // Takes the lock for the title when nobody holds it; otherwise the object only asks.
  explicit CSingleInstance(std::wstring_view title);
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // True when this process holds the title's lock (or the lock file could not be made, so
  // nothing stops this copy from running).
  bool IsFirst() const { return m_bFirst; }

  // For a later copy: asks the first one to restore itself. True when it answered within
  // the bound; false when it did not (or this copy is the first).
  bool RequestRestore();

  // For the first copy: answers restore requests, each by calling onRequest on the
  // listener's own thread, then answering. Only requests from processes of this user are
  // heard. False when the socket could not be made (the trace says why) or this copy is
  // not the first. A second call replaces the callback.
  bool Listen(std::function<void()> onRequest);
  // Listen with the usual answer: posts WM_SYSCOMMAND SC_RESTORE to the window, whose
  // default processing restores it and brings it to the front.
  bool ListenForWindow(HWND hwnd);

  // The host paths of the lock file and the socket for a title.
  static std::string LockFilePath(std::wstring_view title);
  static std::string SocketPath(std::wstring_view title);

 private:
  void Serve();
  void StopListening();

  std::string m_strLock;
  std::string m_strSocket;
  int m_lockFd = -1;
  int m_listenFd = -1;
  int m_wakeFds[2] = {-1, -1};
  bool m_bFirst = true;
  std::function<void()> m_onRequest;
  std::thread m_listener;
};

}  // namespace plat
