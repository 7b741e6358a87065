// Start-up of the course program on the built sample course, as whole processes.
//   Startup/ours          orv headless from its start to its first painted main frame (the trace
//                         line "CMainFrame: first paint"); it is then left to quit on its own, untimed
//   Startup/reference     startup-reference headless (startup-reference.cpp: SDL's audio, the
//                         audio device, an 800 x 600 32-bit surface in memory, one font matched
//                         and loaded, one line of text drawn, the files start-up reads read), from
//                         its start to its line "ready" (all that done; its end is not timed)
//   StartupSdl/ours       orv with the SDL back end on an Xvfb display of its own, from its start to
//                         the first present of its main frame (the trace line "SDL back end: main
//                         frame first presented")
//   StartupSdl/reference  startup-reference with a real window on the same display
//   Shutdown/ours         orv headless from the end of its message loop (the trace line "Message
//                         loop ended") to the end of its process
//   Shutdown/reference    startup-reference headless from its line "ready" to its end (the audio
//                         device closed, SDL and the surface released)
//   ShutdownStarting/ours orv headless whose sound device cannot be opened, so that its start-up
//                         ends while the recogniser is still loading its model: from the trace
//                         line "Start-up ended" to the end of its process
//   ShutdownStarting/reference  the reference's end as in Shutdown/reference
// The SDL pair needs Xvfb; without it the pair is skipped, saying so. Each iteration is one
// process; the reported figure is the median of the repetitions.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The runtime layout and a home with the shared part installed, made once.
struct Course {
  Course() {
    home = fs::temp_directory_path() / ("orv-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(home);
    const std::string build = ORV_BINARY_DIR;
    const std::string top = ORV_SOURCE_DIR;
    const std::string cmd = "bash '" + top + "/tools/build-course.sh' '" + build + "' > /dev/null 2>&1 && bash '" + top +
                            "/tools/install-shared.sh' '" + build + "' '" + home.string() + "' > /dev/null 2>&1";
    ok = std::system(cmd.c_str()) == 0;
    program = build + "/runtime/orv";
    const fs::path data = fs::path(build) / "runtime/Data";
    const fs::path shared = home / "shared/Orvalis Learning/Orvalis/Data";
    files = {(data / "interface.orv").string(), (data / "orvid.orv").string(), (data / "TRL/interface.trl").string(),
             (shared / "TRL/global.trl").string(), (shared / "TRL/globalex.trl").string(),
             (shared / "global.orv").string()};
  }
  ~Course() {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  fs::path home;
  std::string program;
  std::vector<std::string> files;
  bool ok = false;
};

Course& TheCourse() {
  static Course course;
  return course;
}

// Starts the program with the environment given on top of ours; its output goes to /dev/null, or
// its standard output to outFd when one is given. keepFd becomes its fd 3.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd = -1, int outFd = -1) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The given variables replace inherited ones of the same names.
  std::vector<std::string> all;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& given : env) replaced = replaced || given.compare(0, name.size(), name) == 0;
    if (!replaced) all.push_back(entry);
  }
  all.insert(all.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : all) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// An Xvfb display of the bench's own for the SDL pair, started at first use and ended at exit.
struct XDisplay {
  XDisplay() {
    const char* xvfb = "/usr/bin/Xvfb";
    if (::access(xvfb, X_OK) != 0) {
      reason = "Xvfb is not installed: the SDL pair needs a display";
      return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
      reason = "no pipe for Xvfb";
      return;
    }
    // Xvfb writes the display number it chose to fd 3.
    pid = Spawn({xvfb, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (pid > 0 && ::poll(&wait, 1, 10000) > 0) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      reason = "Xvfb did not start";
      return;
    }
    name = ":" + number;
  }
  ~XDisplay() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  pid_t pid = -1;
  std::string name;
  std::string reason;
};

XDisplay& TheDisplay() {
  static XDisplay display;
  return display;
}

bool TraceHas(const fs::path& trace, const std::string& line) {
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  return text.str().find(line) != std::string::npos;
}

// Waits for the process to end (bounded); ends it when it does not.
void Reap(pid_t pid, int boundMs) {
  for (int waited = 0; waited < boundMs; waited += 5) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// orv until the trace shows `mark`: its first paint headless, its first present on the display.
void RunOurs(benchmark::State& state, const std::string& display) {
  Course& course = TheCourse();
  if (!course.ok) {
    state.SkipWithError("the sample course could not be built");
    return;
  }
  const fs::path trace = course.home / "bench.trace";
  std::vector<std::string> env = {"ORV_HOME=" + course.home.string(), "SDL_AUDIODRIVER=dummy",
                                  "ORV_TRACE=" + trace.string(), "ORV_QUIT_AFTER_MS=1"};
  if (display.empty()) {
    env.push_back("ORV_DISPLAY=headless");
  } else {
    env.insert(env.end(), {"ORV_DISPLAY=sdl", "DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
  }
  const std::string mark = display.empty() ? "CMainFrame: first paint" : "SDL back end: main frame first presented";
  for (auto _ : state) {
    fs::remove(trace);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn({course.program}, env);
    if (pid < 0) {
      state.SkipWithError("orv could not be started");
      return;
    }
    bool shown = false;
    for (int i = 0; i < 60000 && !shown; ++i) {
      shown = TraceHas(trace, mark);
      if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    Reap(pid, 30000);
    if (!shown) {
      state.SkipWithError(("orv never traced \"" + mark + "\"").c_str());
      return;
    }
  }
}

// orv headless from the trace line `mark` to its end. An unknown audio driver makes the sound
// device fail, which ends the start-up while the recogniser loads.
void RunOursShutdown(benchmark::State& state, const std::string& mark, const std::string& audio) {
  Course& course = TheCourse();
  if (!course.ok) {
    state.SkipWithError("the sample course could not be built");
    return;
  }
  const fs::path trace = course.home / "bench-shutdown.trace";
  const std::vector<std::string> env = {"ORV_HOME=" + course.home.string(), "SDL_AUDIODRIVER=" + audio,
                                        "ORV_TRACE=" + trace.string(), "ORV_QUIT_AFTER_MS=1", "ORV_DISPLAY=headless"};
  for (auto _ : state) {
    fs::remove(trace);
    const pid_t pid = Spawn({course.program}, env);
    if (pid < 0) {
      state.SkipWithError("orv could not be started");
      return;
    }
    bool seen = false, ended = false;
    for (int i = 0; i < 150000 && !seen && !ended; ++i) {
      seen = TraceHas(trace, mark);
      ended = !seen && ::waitpid(pid, nullptr, WNOHANG) == pid;
      if (!seen && !ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto start = std::chrono::steady_clock::now();
    if (!ended) Reap(pid, 30000);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!seen) {
      state.SkipWithError(("orv never traced \"" + mark + "\"").c_str());
      return;
    }
  }
}

// The reference up to its line "ready", or with timeTheEnd from that line to its end.
void RunReferenceTimed(benchmark::State& state, const std::string& display, bool timeTheEnd) {
  Course& course = TheCourse();
  if (!course.ok) {
    state.SkipWithError("the sample course could not be built");
    return;
  }
  std::vector<std::string> argv = {ORV_STARTUP_REFERENCE, display.empty() ? "headless" : "sdl"};
  argv.insert(argv.end(), course.files.begin(), course.files.end());
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
  if (!display.empty()) env.insert(env.end(), {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) {
      state.SkipWithError("no pipe for the reference");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(argv, env, -1, fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      state.SkipWithError("the reference could not be started");
      return;
    }
    // Timed up to its line "ready" (all its work done), as ours is timed up to its mark; the end
    // of either process is not timed.
    std::string out;
    pollfd wait{fds[0], POLLIN, 0};
    while (out.find("ready\n") == std::string::npos && ::poll(&wait, 1, 30000) > 0) {
      char chunk[64];
      const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
      if (n <= 0) break;
      out.append(chunk, static_cast<std::size_t>(n));
    }
    const auto ready = std::chrono::steady_clock::now();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(timeTheEnd ? end - ready : ready - start).count());
    if (out.find("ready\n") == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the reference failed");
      return;
    }
  }
}

void RunReference(benchmark::State& state, const std::string& display) { RunReferenceTimed(state, display, false); }

void BM_StartupOurs(benchmark::State& state) { RunOurs(state, ""); }

void BM_StartupReference(benchmark::State& state) { RunReference(state, ""); }

void BM_ShutdownOurs(benchmark::State& state) { RunOursShutdown(state, "Message loop ended", "dummy"); }

void BM_ShutdownStartingOurs(benchmark::State& state) { RunOursShutdown(state, "Start-up ended", "orv-bench-none"); }

void BM_ShutdownReference(benchmark::State& state) { RunReferenceTimed(state, "", true); }

// Both sides of the SDL pair on the bench's own display.
template <void (*Run)(benchmark::State&, const std::string&)>
void OnDisplay(benchmark::State& state) {
  XDisplay& display = TheDisplay();
  if (display.name.empty()) {
    state.SkipWithError(display.reason.c_str());
    return;
  }
  Run(state, display.name);
}

}  // namespace

BENCHMARK(BM_StartupOurs)->Name("Startup/ours")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupReference)->Name("Startup/reference")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OnDisplay<RunOurs>)->Name("StartupSdl/ours")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OnDisplay<RunReference>)->Name("StartupSdl/reference")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_ShutdownOurs)->Name("Shutdown/ours")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShutdownReference)->Name("Shutdown/reference")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShutdownStartingOurs)->Name("ShutdownStarting/ours")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShutdownReference)->Name("ShutdownStarting/reference")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
