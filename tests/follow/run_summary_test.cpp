// The summary's figures as the summary line says them and the frame log's
// last line gives them, each in its place, from the one table of figures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "follow/RunSummary.h"
#include "follow/SummaryFigures.h"

namespace {

// Checks the run's figures in both forms they are given, the summary line and the frame log's last
// line, and then the table of figures itself. The helper here fills a RunSummary by name with
// fixed values that mostly differ, so a figure in the wrong place shows up. The three that vary
// are the ones that bring in the bracketed words, and the leaked regions follow from two of them.
follow::RunSummary Figures(int64_t alive, int64_t held, int64_t fromBefore) {
    follow::RunSummary figures;
    figures.Set("framesDelivered", 8);
    figures.Set("handled", 7);
    figures.Set("acknowledged", 6);
    figures.Set("filesOnTheMedium", 14);
    figures.Set("filesFromBefore", fromBefore);
    figures.Set("filesFailed", 2);
    figures.Set("regionsAlive", alive);
    figures.Set("regionsHeldByTheObserver", held);
    figures.Set("regionsLeaked", alive - held);
    figures.Set("blocksRefused", 3);
    figures.Set("framesLost", 40);
    figures.Set("clockMs", 1601999);
    return figures;
}

TEST(RunSummary, TheSummaryLineSaysEveryFigureInItsPlace) {
    struct SummaryCase {
        const char* name;
        follow::RunSummary figures;
        const char* text;
    };
    // The bracketed words appear only in the rows where their figures are not 0. The clock is set
    // in microseconds, whatever its name says: 1601999 is said as 1.601 s, cut to the millisecond
    // and not rounded up to 1.602.
    const SummaryCase cases[] = {
        {"plain", Figures(0, 0, 0),
         "frames delivered 8, handled 7, acknowledged 6, files on the medium 14, "
         "files failed 2, regions alive 0, blocks refused 3, frames lost 40, clock 1.601 s"},
        {"regions alive", Figures(2, 1, 0),
         "frames delivered 8, handled 7, acknowledged 6, files on the medium 14, "
         "files failed 2, regions alive 2 (held by the observer 1, leaked 1), blocks refused 3, "
         "frames lost 40, clock 1.601 s"},
        {"files from before", Figures(0, 0, 5),
         "frames delivered 8, handled 7, acknowledged 6, files on the medium 14 "
         "(and 5 from before), files failed 2, regions alive 0, blocks refused 3, frames lost "
         "40, clock 1.601 s"},
        {"nothing at all", follow::RunSummary(),
         "frames delivered 0, handled 0, acknowledged 0, files on the medium 0, "
         "files failed 0, regions alive 0, blocks refused 0, frames lost 0, clock 0.000 s"},
    };
    for (const SummaryCase& c : cases) EXPECT_EQ(follow::SummaryText(c.figures), c.text) << c.name;
}

TEST(RunSummary, TheFrameLogsLastLineGivesEveryFigureAndHowTheRunEnded) {
    follow::RunSummary figures = Figures(2, 1, 5);
    // The log gives the same clock in milliseconds with three decimals, and the zeros after the
    // point must be kept: 1601009 is 1601.009.
    figures.Set("clockMs", 1601009);
    figures.status = 4;
    EXPECT_EQ(follow::SummaryLogLine(figures),
              "{\"vedrolux\":\"summary\",\"framesDelivered\":8,\"handled\":7,\"acknowledged\":6,"
              "\"filesOnTheMedium\":14,\"filesFromBefore\":5,\"filesFailed\":2,"
              "\"regionsAlive\":2,\"regionsHeldByTheObserver\":1,\"regionsLeaked\":1,"
              "\"blocksRefused\":3,\"framesLost\":40,\"clockMs\":1601.009,\"status\":4,"
              "\"signal\":null}");
    figures.signal = "SIGTERM";
    const std::string line = follow::SummaryLogLine(figures);
    // Only the tail is compared, from the last status key on, since the figures before it were
    // checked above.
    EXPECT_EQ(line.substr(line.rfind(",\"status\"")), ",\"status\":4,\"signal\":\"SIGTERM\"}");
}

// Each row is a figure of its own: a name no other row has, one value in
// its words, and a figure it is said with that is in the table.
TEST(RunSummary, EveryFigureHasANameOfItsOwnAndOneValueInItsWords) {
    const std::vector<follow::SummaryFigure>& figures = follow::SummaryFigures();
    for (size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(figures[i].name);
        const std::string said = figures[i].said;
        EXPECT_NE(said.find('#'), std::string::npos);
        // First and last '#' at the same place means there is just one. Without the check before
        // it, words with no '#' would pass too, both searches giving npos.
        EXPECT_EQ(said.find('#'), said.rfind('#'));
        EXPECT_NE(figures[i].count, nullptr);
        // Comparing with the earlier rows alone is enough to meet each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_STRNE(figures[i].name, figures[j].name);
        follow::RunSummary summary;
        // The value depends on the row, so finding it at index i shows that the name leads to its
        // own row and that values keep the table's order.
        summary.Set(figures[i].name, 1000 + static_cast<int64_t>(i));
        EXPECT_EQ(summary.values[i], 1000 + static_cast<int64_t>(i));
        EXPECT_EQ(summary.Of(figures[i].name), 1000 + static_cast<int64_t>(i));
        // The lookup by name is what is exercised here; the value it gives is not needed.
        if (figures[i].saidWhen != nullptr) (void)summary.Of(figures[i].saidWhen);
    }
}

}  // namespace
