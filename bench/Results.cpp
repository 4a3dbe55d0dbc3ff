/*
 * Gathers the times of a bench run by key and repetition, and judges and prints the figures made
 * of them. Register gives the library one named run per repetition; as runs finish,
 * CollectingReporter cuts the repetition off the name again and appends the time to its key in the
 * one shared Results. Ratios pair two keys' times by position, so they rely on both keys having
 * run in the same order and equally often. Judge turns such a spread into a Verdict, which
 * Table::Row counts and Table::Print sums up.
 */
#include "bench/Results.h"

#include <algorithm>
#include <cstdarg>

namespace bench {

namespace {

// Sorts its own copy, so the caller's order stays. An even count gives the mean of the middle two:
// 1, 2, 4, 8 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

Spread SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.median = Median(values);
    // The middle half (the quartiles, nearest values): a round that another
    // build held back for a while does not make the spread, a spread of
    // many rounds does.
    const size_t n = values.size();
    // The index rounds down, and hi mirrors lo from the other end: 9 values give indexes 2 and 6,
    // while 4 or fewer give the whole range, 0 and n - 1.
    s.lo = values[(n - 1) / 4];
    s.hi = values[n - 1 - (n - 1) / 4];
    return s;
}

Results& Results::Instance() {
    static Results results;
    return results;
}

void Results::Register(const std::string& key, std::function<void(benchmark::State&)> body,
                       double minSeconds, int64_t iterations, bool manualTime) {
    // Counts from 0 per key, so that repeated registrations get distinct names: the third of a key
    // ends in #2.
    const int repetition = registered_[key]++;
    const std::string name = key + "#" + std::to_string(repetition);
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
        name.c_str(), [body](benchmark::State& state) { body(state); });
    b->Unit(benchmark::kNanosecond);
    // The library takes a fixed iteration count or a minimum time for a benchmark, not both.
    if (iterations > 0) {
        b->Iterations(iterations);
    } else {
        b->MinTime(minSeconds);
    }
    if (manualTime) {
        b->UseManualTime();
    } else {
        // Wall-clock time also counts the waits in file calls, which CPU time would leave out.
        b->UseRealTime();
    }
}

void Results::AddTime(const std::string& key, double nanoseconds) {
    times_[key].push_back(nanoseconds);
}

void Results::SetValue(const std::string& key, double value) { values_[key] = value; }

bool Results::Has(const std::string& key) const {
    return times_.count(key) != 0 || values_.count(key) != 0;
}

double Results::Time(const std::string& key) const {
    auto found = times_.find(key);
    return found == times_.end() ? 0.0 : Median(found->second);
}

double Results::Ratio(const std::string& a, const std::string& b) const {
    return RatioSpread(a, b).median;
}

Spread Results::RatioSpread(const std::string& a, const std::string& b) const {
    auto ta = times_.find(a);
    auto tb = times_.find(b);
    // Index i is taken as the same repetition in both vectors. Unequal counts, as after a failed
    // run, cannot be paired and give an all-zero Spread. Times 10, 30 over 5, 10 give ratios 2 and
    // 3, so a median of 2.5, not the 2.67 that the two medians would give.
    if (ta == times_.end() || tb == times_.end() || ta->second.size() != tb->second.size())
        return Spread();
    std::vector<double> ratios;
    for (size_t i = 0; i < ta->second.size(); ++i) ratios.push_back(ta->second[i] / tb->second[i]);
    return SpreadOf(ratios);
}

std::vector<double> Results::Times(const std::string& key) const {
    auto found = times_.find(key);
    return found == times_.end() ? std::vector<double>() : found->second;
}

double Results::Value(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? 0.0 : found->second;
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // The library's aggregate runs (mean, median and the like) are no repetitions and would be
        // counted as extra times.
        if (run.run_type != Run::RT_Iteration) continue;
        const std::string name = run.run_name.function_name;
        // The last # is the one Register added, so a key may hold others.
        const std::string key = name.substr(0, name.rfind('#'));
        if (run.error_occurred) {
            Results::Instance().Fail(key + ": " + run.error_message);
            continue;
        }
        Results::Instance().AddTime(key, run.GetAdjustedRealTime());
        if (verbose_)
            std::fprintf(stderr, "%-50s %10lld iterations %14.0f ns\n", name.c_str(),
                         static_cast<long long>(run.iterations), run.GetAdjustedRealTime());
        // Counters are stored under key:name, where a later repetition overwrites an earlier one.
        for (const auto& counter : run.counters)
            Results::Instance().SetValue(key + ":" + counter.first, counter.second.value);
    }
}

void Table::Row(const std::string& figure, const std::string& measured,
                const std::string& against, const std::string& ratio, const std::string& target,
                Verdict verdict, const std::string& spread) {
    // Indexed by the verdict's value, so the texts must stay in the order of the enum.
    static const char* const MET[] = {"", "yes", "NO", "bound", "spread"};
    rows_.push_back(
        {figure, measured, against, ratio, spread, target, MET[static_cast<int>(verdict)]});
    if (verdict == Verdict::NONE) return;
    ++targets_;
    met_ += verdict == Verdict::MET;
    bound_ += verdict == Verdict::BOUND;
    spread_ += verdict == Verdict::SPREAD;
}

bool Table::Print(FILE* out) const {
    std::vector<std::vector<std::string>> all;
    all.push_back({"figure", "measured", "against", "ratio", "spread", "target", "met"});
    all.insert(all.end(), rows_.begin(), rows_.end());
    std::vector<size_t> widths(all[0].size(), 0);
    for (const auto& row : all)
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    size_t total = 1;
    for (size_t width : widths) total += width + 3;
    auto line = [&](const std::vector<std::string>& row) {
        std::fputs("|", out);
        for (size_t i = 0; i < row.size(); ++i)
            std::fprintf(out, " %-*s |", static_cast<int>(widths[i]), row[i].c_str());
        std::fputs("\n", out);
    };
    line(all[0]);
    std::fputs("|", out);
    for (size_t width : widths) std::fprintf(out, "%s|", std::string(width + 2, '-').c_str());
    std::fputs("\n", out);
    for (size_t i = 1; i < all.size(); ++i) line(all[i]);
    // A row whose spread straddles its target is neither met nor missed: on
    // a loaded machine it moves between "yes" and "spread" from run to run,
    // so the verdict counts it with the met ones and the line after it says
    // how many there were this time.
    std::fprintf(out, "\nverdict: %d of %d targets met or within the spread of their runs",
                 met_ + spread_, targets_);
    if (bound_ > 0) std::fprintf(out, "; %d out of the structure's reach (bound measured)", bound_);
    // What no other count claims is a plain miss; a row has one verdict, so nothing is subtracted
    // twice.
    const int missed = targets_ - met_ - bound_ - spread_;
    if (missed > 0) std::fprintf(out, "; %d NOT met", missed);
    std::fputs("\n", out);
    if (spread_ > 0)
        std::fprintf(out, "within the spread this run: %d (their rows say \"spread\")\n", spread_);
    if (total > COLUMNS) {
        std::fprintf(stderr, "vedrolux-bench: the table is %zu columns wide, more than %zu\n",
                     total, COLUMNS);
        return false;
    }
    return true;
}

std::string FormatTime(double ns) {
    if (ns < 1e3) return Format("%.0f ns", ns);
    if (ns < 1e6) return Format("%.2f us", ns / 1e3);
    if (ns < 1e9) return Format("%.2f ms", ns / 1e6);
    return Format("%.2f s", ns / 1e9);
}

std::string Format(const char* format, ...) {
    // Longer text is cut to 255 characters, which also limits the keys and table cells built with
    // this.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

Verdict Met(bool met) { return met ? Verdict::MET : Verdict::NOT_MET; }

Verdict MetOrBound(double value, double limit, double bound) {
    if (value <= limit) return Verdict::MET;
    return bound > limit ? Verdict::BOUND : Verdict::NOT_MET;
}

// The quartiles decide first; the bound only explains a clear miss. Against at most 0.70, a range
// of 0.60-0.65 is MET, 0.66-0.74 is SPREAD, and 0.75-0.80 is BOUND with a bound of 0.72 but
// NOT_MET with one of 0.50.
Verdict Judge(const Spread& figure, double limit, bool atLeast, double bound) {
    const bool medianMet = atLeast ? figure.median >= limit : figure.median <= limit;
    const bool allMet = atLeast ? figure.lo >= limit : figure.hi <= limit;
    const bool noneMet = atLeast ? figure.hi < limit : figure.lo > limit;
    if (allMet && medianMet) return Verdict::MET;
    if (!noneMet) return Verdict::SPREAD;
    const bool boundMisses = bound > 0 && (atLeast ? bound < limit : bound > limit);
    return boundMisses ? Verdict::BOUND : Verdict::NOT_MET;
}

std::string FormatSpread(const char* format, const Spread& spread, double scale) {
    return Format(format, spread.lo * scale) + "-" + Format(format, spread.hi * scale);
}

std::string PerPixel(double nanoseconds) { return Format("%.1f ns/px", nanoseconds); }

}  // namespace bench
