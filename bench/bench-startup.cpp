// Start-up of the course program on the built sample course, as whole processes.
//   Startup/ours       orv headless from its start to its first painted main frame (the trace line
//                      "CMainFrame: first paint"); it is then left to quit on its own, untimed
//   Startup/reference  a process that reads the files start-up reads (the two variables files,
//                      interface.trl, global.trl, globalex.trl, global.orv) and exits
// Each iteration is one process; the reported figure is the median of the repetitions.
#include <benchmark/benchmark.h>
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

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> all;
  for (char** e = environ; *e; ++e) all.emplace_back(*e);
  all.insert(all.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : all) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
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

void BM_StartupOurs(benchmark::State& state) {
  Course& course = TheCourse();
  if (!course.ok) {
    state.SkipWithError("the sample course could not be built");
    return;
  }
  const fs::path trace = course.home / "bench.trace";
  for (auto _ : state) {
    fs::remove(trace);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn({course.program}, {"ORV_HOME=" + course.home.string(), "ORV_DISPLAY=headless",
                                               "SDL_AUDIODRIVER=dummy", "ORV_TRACE=" + trace.string(),
                                               "ORV_QUIT_AFTER_MS=1"});
    if (pid < 0) {
      state.SkipWithError("orv could not be started");
      return;
    }
    bool painted = false;
    for (int i = 0; i < 60000 && !painted; ++i) {
      painted = TraceHas(trace, "CMainFrame: first paint");
      if (!painted) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    Reap(pid, 30000);
    if (!painted) {
      state.SkipWithError("orv did not paint its frame");
      return;
    }
  }
}

void BM_StartupReference(benchmark::State& state) {
  Course& course = TheCourse();
  if (!course.ok) {
    state.SkipWithError("the sample course could not be built");
    return;
  }
  std::vector<std::string> argv = {"/bin/cat"};
  argv.insert(argv.end(), course.files.begin(), course.files.end());
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(argv, {});
    ::waitpid(pid, nullptr, 0);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

}  // namespace

BENCHMARK(BM_StartupOurs)->Name("Startup/ours")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupReference)->Name("Startup/reference")->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
