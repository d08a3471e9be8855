#pragma once
// A console reporter that keeps each benchmark's time and counters (the median over repetitions), so
// that the benchmark can print its figures as ratios to a baseline measured in the same run. With
// repetitions the console shows only the medians and their spread (cv).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double micros = 0;  // real time of one iteration
    std::map<std::string, double> counters;
    double Counter(const std::string& key) const {
      const auto found = counters.find(key);
      return found == counters.end() ? 0 : found->second;
    }
  };

  // Repetitions come as two calls, the runs and then their aggregates: with repetitions only the
  // medians and the spread are shown.
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration) {
        Figures figures;
        figures.micros = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e6;
        for (const auto& [key, counter] : run.counters) figures.counters[key] = counter.value;
        samples_[name].push_back(figures);
        if (run.repetitions <= 1) shown.push_back(run);
      } else if (run.aggregate_name == "median" || run.aggregate_name == "cv") {
        shown.push_back(run);
      }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  // The median over the repetitions; a name never run gives zeros.
  Figures Get(const std::string& name) const {
    const auto found = samples_.find(name);
    if (found == samples_.end() || found->second.empty()) return {};
    const std::vector<Figures>& all = found->second;
    Figures out;
    out.micros = Median(all, [](const Figures& f) { return f.micros; });
    for (const auto& entry : all.front().counters) {
      const std::string& key = entry.first;
      out.counters[key] = Median(all, [&key](const Figures& f) { return f.counters.at(key); });
    }
    return out;
  }

 private:
  template <class Pick>
  static double Median(const std::vector<Figures>& all, Pick pick) {
    std::vector<double> values;
    for (const Figures& f : all) values.push_back(pick(f));
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  std::map<std::string, std::vector<Figures>> samples_;
};

// One line of the ratio table: a figure, its baseline's and their quotient; nothing when either was not
// run (filtered out).
inline void PrintRatio(const char* what, double value, const char* baseline, double base) {
  if (value <= 0 || base <= 0) return;
  std::printf("  %-44s %10.2f us   %-34s %10.2f us   %8.4fx\n", what, value, baseline, base, value / base);
}

inline void PrintGoal(const char* what, double value, double goal) {
  if (value <= 0) return;
  std::printf("  %-44s %10.2f us   goal < %.0f us: %s\n", what, value, goal, value < goal ? "met" : "MISSED");
}
