#pragma once
// Programs run as a user runs them, timed from start to exit: a fresh process whose output is
// thrown away. They are started by a small process forked before the benchmark grows (start()
// it first thing in main), so a program's peak memory never counts the benchmark's own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

extern char** environ;

struct Finished {
  bool ok = false;     // started and exited with an accepted status
  double seconds = 0;  // from start to exit
  int64_t peakKb = 0;  // the program's peak resident memory
};

// Runs args (args[0] a path) with its output thrown away and waits for it; accepted: the exit
// statuses the program may end with.
inline Finished runHere(const std::vector<std::string>& args, const std::vector<int>& accepted) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Finished finished;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return finished;
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) return finished;
  finished.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  finished.peakKb = usage.ru_maxrss;
  if (WIFEXITED(status))
    for (int code : accepted) finished.ok = finished.ok || WEXITSTATUS(status) == code;
  return finished;
}

// The programs are started by a small process forked before this one grows: a program started
// from a large process counts that process's memory in its own peak.
class ProgramRunner {
public:
  void start() {
    int requests[2], replies[2];
    if (::pipe(requests) != 0 || ::pipe(replies) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
      ::close(requests[1]);
      ::close(replies[0]);
      serve(requests[0], replies[1]);
      ::_exit(0);
    }
    ::close(requests[0]);
    ::close(replies[1]);
    to_ = requests[1];
    from_ = replies[0];
  }

  Finished run(const std::vector<std::string>& args, const std::vector<int>& accepted) {
    std::string request;
    for (int code : accepted) request += std::to_string(code) + ' ';
    request += '\0';
    for (const std::string& arg : args) request += arg + '\0';
    request += '\0';
    const uint32_t length = static_cast<uint32_t>(request.size());
    Finished finished;
    if (!writeAll(to_, &length, sizeof length) || !writeAll(to_, request.data(), request.size()) ||
        !readAll(from_, &finished, sizeof finished))
      return Finished{};
    return finished;
  }

private:
  static bool writeAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t done = ::write(fd, at, size);
      if (done <= 0) return false;
      at += done;
      size -= static_cast<size_t>(done);
    }
    return true;
  }
  static bool readAll(int fd, void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
      const ssize_t done = ::read(fd, at, size);
      if (done <= 0) return false;
      at += done;
      size -= static_cast<size_t>(done);
    }
    return true;
  }
  static void serve(int from, int to) {
    uint32_t length = 0;
    while (readAll(from, &length, sizeof length)) {
      std::string request(length, '\0');
      if (!readAll(from, request.data(), length)) return;
      std::vector<int> accepted;
      size_t at = request.find('\0');
      for (size_t pos = 0; pos < at;) {
        const size_t space = request.find(' ', pos);
        accepted.push_back(std::atoi(request.c_str() + pos));
        pos = space + 1;
      }
      std::vector<std::string> args;
      for (++at; at < request.size() && request[at] != '\0';) {
        const size_t end = request.find('\0', at);
        args.push_back(request.substr(at, end - at));
        at = end + 1;
      }
      const Finished finished = runHere(args, accepted);
      if (!writeAll(to, &finished, sizeof finished)) return;
    }
  }

  int to_ = -1;
  int from_ = -1;
};

inline ProgramRunner& runner() {
  static ProgramRunner r;
  return r;
}

inline Finished runProgram(const std::vector<std::string>& args,
                           std::initializer_list<int> accepted = {0}) {
  return runner().run(args, std::vector<int>(accepted));
}

// Times args once per iteration; the last run's peak memory goes to peakKb.
inline void timeProgram(benchmark::State& state, const std::vector<std::string>& args,
                        std::initializer_list<int> accepted = {0}, int64_t* peakKb = nullptr) {
  for (auto _ : state) {
    const Finished finished = runProgram(args, accepted);
    if (!finished.ok) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(finished.seconds);
    if (peakKb != nullptr) *peakKb = finished.peakKb;
  }
}
