// Start-up and peak memory of the game against a floor program, in an Xvfb of the bench's own.
// A run starts the program by fork and exec and times it until its top-level window is mapped (the
// MapNotify seen on the root window). Two _NET_WM_PING answers later the program has also done what it
// left for after its first paint; then its peak RSS (VmHWM) is read and it is ended by SIGTERM. The
// programs take turns, after one round of warm-up.
//
//   zelbrin_startup_bench [OPTIONS] GAME FLOOR    (ZELBRIN_STARTUP_RUNS runs of each, 9 by default)
//     --launcher PROGRAM      start both as PROGRAM GAME and PROGRAM FLOOR (windows/wine-run); the
//                             launcher must exec the program, so that its process is the one measured
//     --prepare ARGUMENT      before the runs, once in the server: PROGRAM ARGUMENT (wineboot), waited for
//     --titles GAME FLOOR     the windows' titles (Zelbrin, Floor)
//     --goals START MEMORY    the ratios to the floor aimed at (1.2, 1.15)
// It prints the machine's load (the one-minute average) over the runs beside the ratios: a figure taken
// under a load of 0.5 or more is called loaded, one below it quiet.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Child.h"
#include "Stats.h"
#include "XClient.h"
#include "Xvfb.h"

namespace {

struct Program {
  const char* name;
  std::string path;
  std::string title;
  std::vector<double> startMs;
  std::vector<double> peakMib;
};

struct Options {
  std::vector<std::string> launcher;
  std::string prepare;
  std::string gameTitle = "Zelbrin";
  std::string floorTitle = "Floor";
  double startGoal = 1.2;
  double memoryGoal = 1.15;
  std::vector<std::string> programs;
};

std::vector<std::string> Command(const Options& options, const std::string& program) {
  std::vector<std::string> command = options.launcher;
  command.push_back(program);
  return command;
}

bool Parse(int argc, char* argv[], Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const int left = argc - 1 - i;
    if (word == "--launcher" && left >= 1) {
      options.launcher = {argv[++i]};
    } else if (word == "--prepare" && left >= 1) {
      options.prepare = argv[++i];
    } else if (word == "--titles" && left >= 2) {
      options.gameTitle = argv[++i];
      options.floorTitle = argv[++i];
    } else if (word == "--goals" && left >= 2) {
      options.startGoal = std::atof(argv[++i]);
      options.memoryGoal = std::atof(argv[++i]);
    } else if (word.rfind("--", 0) == 0) {
      return false;
    } else {
      options.programs.push_back(word);
    }
  }
  return options.programs.size() == 2 && options.startGoal > 0 && options.memoryGoal > 0 &&
         (options.prepare.empty() || !options.launcher.empty());
}

// The launcher's own preparation (a Wine prefix made and its services started) before anything is timed.
bool Prepare(const Xvfb& server, const Options& options) {
  if (options.prepare.empty()) return true;
  const RunFolder folder;
  Child child;
  if (!child.Start(Command(options, options.prepare), ProgramEnvironment(server.Display(), folder), true) ||
      !child.Wait(300000)) {
    std::fprintf(stderr, "the preparation %s did not end well within 300 s\n", options.prepare.c_str());
    return false;
  }
  return true;
}

bool Measure(const Xvfb& server, XClient& x, const Options& options, Program& program, bool counted) {
  const RunFolder folder;
  x.Forget();
  Child child;
  if (!child.Start(Command(options, program.path), ProgramEnvironment(server.Display(), folder))) {
    std::fprintf(stderr, "%s: cannot start %s\n", program.name, program.path.c_str());
    return false;
  }
  Clock::time_point mapped;
  const Window window = x.WaitForWindow(program.title, child.ExitFd(), 60000, mapped);
  if (window == 0) {
    std::fprintf(stderr, "%s: no window \"%s\" within 60 s, or the program ended\n", program.name,
                 program.title.c_str());
    return false;
  }
  if (!x.Ping(window) || !x.Ping(window)) {
    std::fprintf(stderr, "%s: no answer to _NET_WM_PING\n", program.name);
    return false;
  }
  const long kib = child.PeakRssKib();
  child.End();
  if (counted) {
    program.startMs.push_back(std::chrono::duration<double, std::milli>(mapped - child.Started()).count());
    program.peakMib.push_back(static_cast<double>(kib) / 1024);
  }
  return kib > 0;
}

void PrintRow(const Program& program) {
  const auto& ms = program.startMs;
  const auto& mib = program.peakMib;
  std::printf("  %-6s %8.1f %8.1f %8.1f      %8.1f %8.1f %8.1f\n", program.name, Quantile(ms, 0), Median(ms),
              Quantile(ms, 1), Quantile(mib, 0), Median(mib), Quantile(mib, 1));
}

void PrintRatio(const char* what, double ratio, double goal) {
  std::printf("%s ratio to the floor: %.4f (goal <= %g: %s)\n", what, ratio, goal,
              ratio <= goal ? "met" : "MISSED");
}

// The one-minute load average, or -1 where the system does not tell it.
double LoadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = -1;
  file >> load;
  return file ? load : -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: zelbrin_startup_bench [--launcher PROGRAM [--prepare ARGUMENT]] [--titles GAME FLOOR]"
        " [--goals START MEMORY] GAME FLOOR\n");
    return 2;
  }
  const char* runsText = std::getenv("ZELBRIN_STARTUP_RUNS");
  const int runs = runsText != nullptr ? std::atoi(runsText) : 9;
  if (runs < 1) {
    std::fprintf(stderr, "ZELBRIN_STARTUP_RUNS must be a positive number\n");
    return 2;
  }
  Program game{"game", options.programs[0], options.gameTitle, {}, {}};
  Program floor{"floor", options.programs[1], options.floorTitle, {}, {}};

  Xvfb server;
  if (!server.Start()) return 1;
  XClient x(server.Display());
  if (!x.Ok() || !Prepare(server, options)) return 1;
  bool ok = true;
  const double loadBefore = LoadAverage();
  for (int round = 0; round <= runs; ++round) {
    ok = Measure(server, x, options, floor, round > 0) && ok;
    ok = Measure(server, x, options, game, round > 0) && ok;
  }

  std::printf("%d runs of each, taking turns after a warm-up round\n", runs);
  std::printf("         start-up to the mapped window (ms)     peak RSS, VmHWM (MiB)\n");
  std::printf("  %-6s %8s %8s %8s      %8s %8s %8s\n", "", "min", "median", "max", "min", "median", "max");
  PrintRow(floor);
  PrintRow(game);
  const double load = std::max(loadBefore, LoadAverage());
  if (load >= 0)
    std::printf("load (one-minute average, the higher of before and after): %.2f, %s\n", load,
                load < 0.5 ? "a quiet figure" : "a loaded figure: other work shared the machine");
  PrintRatio("start-up", Median(game.startMs) / Median(floor.startMs), options.startGoal);
  PrintRatio("peak RSS", Median(game.peakMib) / Median(floor.peakMib), options.memoryGoal);
  return ok ? 0 : 1;
}
