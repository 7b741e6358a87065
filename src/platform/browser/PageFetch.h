// A network page read on a worker thread: the page over http or https, then every style sheet
// and picture it refers to (http and https only, within the page limits and the whole-fetch
// time), so the UI thread lays the page out from memory. When the job is done it posts a
// message to the browser window; a window that is gone by then drops it, and a cancelled job
// posts nothing. Jobs still running when the program ends are stopped and waited for.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/browser/PageSource.h"
#include "platform/window/WinUser.h"

namespace plat {

class PageFetch {
 public:
  // Starts reading `address`; posts (message, id, 0) to the window when done.
  static std::shared_ptr<PageFetch> Start(std::string address, HWND window, UINT message, WPARAM id);

  void Cancel() { m_cancelled = true; }
  // The page read (the error page when anything failed); once, after the message.
  LoadedPage TakeResult();

 private:
  explicit PageFetch(std::string address) : m_address(std::move(address)) {}
  void Run();

  std::string m_address;
  std::atomic<bool> m_cancelled{false};
  std::mutex m_mutex;
  LoadedPage m_result;
};

}  // namespace plat
