// The figures of one bench run: each benchmark's time per iteration by key
// and repetition, other measured values by key, and the one table they make.
#ifndef VEDROLUX_BENCH_RESULTS_H
#define VEDROLUX_BENCH_RESULTS_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// A figure over interleaved repetitions: the median, and the range of the
// middle half of them (the quartiles).
struct Spread {
    double median = 0;
    double lo = 0;
    double hi = 0;
};
// The median and the middle half's range of `values`; all 0 when there
// are none.
Spread SpreadOf(std::vector<double> values);

class Results {
  public:
    static Results& Instance();

    // Registers one repetition of the benchmark `key`; repetitions of
    // different keys registered in turn run in turn, so that a ratio of two
    // keys compares runs made moments apart.
    // It runs for at least `minSeconds`, or exactly `iterations` times when
    // that is not 0; with `manualTime` the body sets each iteration's time.
    void Register(const std::string& key, std::function<void(benchmark::State&)> body,
                  double minSeconds, int64_t iterations = 0, bool manualTime = false);

    void AddTime(const std::string& key, double nanoseconds);
    void SetValue(const std::string& key, double value);
    void Fail(const std::string& text) { failures_.push_back(text); }

    // Nanoseconds per iteration, median over the repetitions; 0 for a key
    // that did not run (a filtered run).
    double Time(const std::string& key) const;
    // Median over the repetitions of a's time over b's time in the same repetition.
    double Ratio(const std::string& a, const std::string& b) const;
    // The same with the range of the per-repetition ratios.
    Spread RatioSpread(const std::string& a, const std::string& b) const;
    // The times of `key`, one per repetition in the order they ran.
    std::vector<double> Times(const std::string& key) const;
    Spread TimeSpread(const std::string& key) const { return SpreadOf(Times(key)); }
    double Value(const std::string& key) const;
    bool Has(const std::string& key) const;
    const std::vector<std::string>& Failures() const { return failures_; }

  private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, int> registered_;
    std::map<std::string, double> values_;
    std::vector<std::string> failures_;
};

// Takes every finished run into Results; prints nothing.
class CollectingReporter : public benchmark::BenchmarkReporter {
  public:
    // `verbose`: each run also goes to stderr as it finishes.
    explicit CollectingReporter(bool verbose) : verbose_(verbose) {}
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

  private:
    bool verbose_;
};

// Whether a row's target is met; BOUND: not met, and out of reach of the
// writers' structure by a bound measured in the same run (its own row);
// SPREAD: the target lies within the spread of the repetitions, so one run
// cannot say.
enum class Verdict { NONE, MET, NOT_MET, BOUND, SPREAD };

// A markdown table of figure, measured, against, ratio, target and met,
// ending with one verdict line: how many of its targets are met.
class Table {
  public:
    // The widest line the table may print.
    static const size_t COLUMNS = 120;

    void Row(const std::string& figure, const std::string& measured, const std::string& against,
             const std::string& ratio, const std::string& target = "",
             Verdict verdict = Verdict::NONE, const std::string& spread = "");
    // Prints the table; false (and a line on stderr) if a line came out
    // wider than COLUMNS.
    bool Print(FILE* out) const;

  private:
    std::vector<std::vector<std::string>> rows_;
    int targets_ = 0;
    int met_ = 0;
    int bound_ = 0;
    int spread_ = 0;
};

// "812 ns", "4.61 us", "1.23 ms", "1.02 s".
std::string FormatTime(double nanoseconds);
// printf into a string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
Verdict Met(bool met);
// Not met but bound: BOUND when the structure's least possible figure
// (`bound`) already misses the target (`bound` > `limit`).
Verdict MetOrBound(double value, double limit, double bound);
// A figure that should be at most `limit` (or, with `atLeast`, at least
// it), judged on its median unless its range straddles the limit (SPREAD);
// a miss is BOUND when `bound`, the structure's best, misses too.
Verdict Judge(const Spread& figure, double limit, bool atLeast = false, double bound = 0);
// "0.44-0.47" in `format` for each end.
std::string FormatSpread(const char* format, const Spread& spread, double scale = 1);
// "12.3 ns/px".
std::string PerPixel(double nanoseconds);

}  // namespace bench

#endif
