/*
 * Loads a page and the resources it refers to on a worker thread, then tells a window by message.
 * Start hands the job to FetchWorkers. Run gets the page, walks it once so that NetworkResources
 * fetches and keeps what it asks for, and stores a LoadedPage that can be drawn from memory. One
 * deadline covers the page and its resources. The result is stored before the message is posted,
 * so TakeResult belongs after that message.
 */
#include "platform/browser/PageFetch.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <thread>

#include "platform/browser/BrowserLimits.h"
#include "platform/browser/BrowserPage.h"
#include "platform/browser/FetchedPageResources.h"
#include "platform/browser/HttpFetch.h"
#include "platform/browser/PageAddress.h"
#include "platform/browser/PageEncoding.h"
#include "platform/window/MessageApi.h"

namespace plat {

namespace {

constexpr int kMaxResourceFetches = 128;

// The worker threads; the program's end stops them and waits a bounded time for each.
class FetchWorkers {
 public:
  static FetchWorkers& Instance() {
    static FetchWorkers workers;
    return workers;
  }
  ~FetchWorkers() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    for (auto& stop : m_jobs) stop->Cancel();
    // The wait releases the lock, which finishing threads need to take themselves off the list.
    // Five seconds is the limit for all of them together.
    m_done.wait_for(lock, std::chrono::seconds(5), [this] { return m_running == 0; });
  }
  bool Stopping() const { return m_stopping.load(); }
  void Run(const std::shared_ptr<PageFetch>& job, std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    ++m_running;
    // The list shares ownership, so a job outlives a caller that drops it. List iterators stay
    // valid as other jobs come and go, which lets the thread erase its own entry later.
    m_jobs.push_back(job);
    auto it = std::prev(m_jobs.end());
    std::thread([this, it, work = std::move(work)] {
      work();
      std::lock_guard done(m_mutex);
      m_jobs.erase(it);
      --m_running;
      m_done.notify_all();
    }).detach();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  std::list<std::shared_ptr<PageFetch>> m_jobs;
  int m_running = 0;
  std::atomic<bool> m_stopping{false};
};

// Fetches what a network page refers to, over http and https only, and keeps it by address.
class NetworkResources : public PageResources {
 public:
  NetworkResources(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& cancelled)
      : m_deadline(deadline), m_cancelled(cancelled) {}
  std::optional<std::string> Read(const std::string& address, std::size_t maxBytes) override {
    if (!IsHttpAddress(address) || m_cancelled.load() || m_fetches >= kMaxResourceFetches) return std::nullopt;
    // Counted before the request, so failed fetches use up the allowance too.
    ++m_fetches;
    HttpResult result = HttpGet(address, maxBytes, m_deadline, m_cancelled);
    if (!result.ok || result.status < 200 || result.status >= 300) return std::nullopt;
    // One copy is kept for Take and the body itself goes to the caller.
    m_fetched[address] = result.body;
    return std::move(result.body);
  }
  std::map<std::string, std::string> Take() { return std::move(m_fetched); }

 private:
  std::chrono::steady_clock::time_point m_deadline;
  const std::atomic<bool>& m_cancelled;
  std::map<std::string, std::string> m_fetched;
  int m_fetches = 0;
};

}  // namespace

std::shared_ptr<PageFetch> PageFetch::Start(std::string address, HWND window, UINT message, WPARAM id) {
  std::shared_ptr<PageFetch> job(new PageFetch(std::move(address)));
  FetchWorkers::Instance().Run(job, [job, window, message, id] {
    job->Run();
    if (!job->m_cancelled.load() && !FetchWorkers::Instance().Stopping()) PostMessageW(window, message, id, 0);
  });
  return job;
}

void PageFetch::Run() {
  const BrowserLimits limits = GetBrowserLimits();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.fetchTimeoutMs);
  // Starts as the error page and is replaced only when the whole load succeeds, so there is a
  // result to store either way.
  LoadedPage page = MakeErrorPage(m_address);
  HttpResult reply = HttpGet(m_address, limits.maxPageBytes, deadline, m_cancelled);
  const PageType type = PageTypeOfContentType(reply.contentType);
  const bool errorStatus = reply.status >= 400;
  // An error status with an HTML body is shown as the server's own page; with an empty body or
  // another type it becomes our error page.
  if (reply.ok && !(errorStatus && (reply.body.empty() || type != PageType::Html))) {
    if (auto markup = PageMarkup(reply.body, type, CharsetOfContentType(reply.contentType))) {
      // After a redirect, relative references have to resolve against the address that really
      // answered.
      const std::string base = reply.finalAddress.empty() ? m_address : reply.finalAddress;
      auto network = std::make_unique<NetworkResources>(deadline, m_cancelled);
      // Ownership moves into the walk below, so this plain pointer is good only while the walk
      // lives; Take is called inside the block for that reason.
      NetworkResources* resources = network.get();
      // The markup is copied here because the final page needs it again.
      LoadedPage scan{base, *markup, std::move(network), false};
      std::map<std::string, std::string> fetched;
      {
        BrowserPage walk(std::move(scan), BrowserContext(), true);
        fetched = resources->Take();
      }
      page.address = base;
      page.markup = std::move(*markup);
      page.resources = std::make_unique<FetchedPageResources>(std::move(fetched));
      page.error = false;
    }
  }
  std::lock_guard lock(m_mutex);
  m_result = std::move(page);
}

LoadedPage PageFetch::TakeResult() {
  std::lock_guard lock(m_mutex);
  // Moves the result out, so it is meant to be taken once.
  return std::move(m_result);
}

}  // namespace plat
