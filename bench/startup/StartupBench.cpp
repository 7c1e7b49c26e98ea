// Starts the probe builds of the program and of a bare Qt window alternately, each ending right
// after its first painted frame, and compares the time to that frame and the peak memory.
//   zensomat_startup_bench [runs] [probe]   (QT_QPA_PLATFORM as set, offscreen otherwise)
// A second probe, such as a copy of the program's probe from an earlier build, runs in the same
// rotation, so that before and after are measured side by side. ZENSOMAT_BENCH_BEFORE_RUN, where
// set, is a shell command run before every start, outside the time measured (portal-bench.sh
// stops the portal with it, so that every start meets a portal that is still starting).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double firstPaintMs;
  double peakMiB;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool RunOnce(const std::string& program, Sample& sample) {
  if (const char* before = std::getenv("ZENSOMAT_BENCH_BEFORE_RUN"); before != nullptr && *before) {
    if (std::system(before) != 0) return false;
  }
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (entry.rfind("ZENSOMAT_PROBE_T0=", 0) != 0 && entry.rfind("ZENSOMAT_BENCH_", 0) != 0) {
      env.push_back(entry);
    }
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) env.emplace_back("QT_QPA_PLATFORM=offscreen");
  const long long t0 = MonotonicNs();
  env.push_back("ZENSOMAT_PROBE_T0=" + std::to_string(t0));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  long long ns = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "first_paint_ns %lld", &ns) != 1)
    return false;
  sample.firstPaintMs = static_cast<double>(ns) / 1e6;
  sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  // The program, the bare window, the bare window in the program's style and fonts, and that one
  // painting a line of text (a bare window paints no glyph, so it never loads a font).
  std::vector<std::string> programs = {ZENSOMAT_STARTUP_PROBE, ZENSOMAT_BARE_WINDOW_PROBE,
                                       ZENSOMAT_LOOKED_WINDOW_PROBE, ZENSOMAT_TEXTED_WINDOW_PROBE};
  if (argc > 2) programs.emplace_back(argv[2]);
  const int kPrograms = static_cast<int>(programs.size());
  std::vector<std::vector<double>> paint(kPrograms);
  std::vector<std::vector<double>> memory(kPrograms);
  // One warm-up each, so both start from a warm file cache.
  for (const std::string& program : programs) {
    Sample ignored{};
    if (!RunOnce(program, ignored)) {
      std::fprintf(stderr, "probe failed: %s\n", program.c_str());
      return 1;
    }
  }
  for (int run = 0; run < runs; ++run) {
    for (int which = 0; which < kPrograms; ++which) {
      // Rotate which one goes first, so none always follows another.
      const int p = (which + run) % kPrograms;
      Sample sample{};
      if (!RunOnce(programs[p], sample)) {
        std::fprintf(stderr, "probe failed: %s\n", programs[p].c_str());
        return 1;
      }
      paint[p].push_back(sample.firstPaintMs);
      memory[p].push_back(sample.peakMiB);
    }
  }
  const char* names[] = {"zensomat", "bare window", "bare + look", "bare + look + text",
                         "other probe"};
  std::printf("%d runs each, medians\n", runs);
  std::printf("%-22s %16s %14s\n", "", "first paint ms", "peak RSS MiB");
  for (int p = 0; p < kPrograms; ++p)
    std::printf("%-22s %16.1f %14.1f\n", names[p], Median(paint[p]), Median(memory[p]));
  const double paintB = Median(paint[1]), memB = Median(memory[1]);
  std::printf("%-22s %16.2f %14.2f\n", "zensomat / bare", Median(paint[0]) / paintB,
              Median(memory[0]) / memB);
  std::printf("%-22s %16.2f %14.2f\n", "bare + look / bare", Median(paint[2]) / paintB,
              Median(memory[2]) / memB);
  std::printf("%-22s %16.2f %14.2f\n", "+ text / bare", Median(paint[3]) / paintB,
              Median(memory[3]) / memB);
  std::printf("%-22s %16.2f %14.2f\n", "zensomat / + text", Median(paint[0]) / Median(paint[3]),
              Median(memory[0]) / Median(memory[3]));
  if (kPrograms > 4) {
    std::printf("%-22s %16.2f %14.2f\n", "other probe / bare", Median(paint[4]) / paintB,
                Median(memory[4]) / memB);
    std::printf("%-22s %16.2f %14.2f\n", "zensomat / other", Median(paint[0]) / Median(paint[4]),
                Median(memory[0]) / Median(memory[4]));
  }
  return 0;
}
