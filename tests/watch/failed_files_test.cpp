// The writers' log lines that say a file was not written, as the runner
// and the frame ledger read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "watch/FrameLedger.h"

namespace {

TEST(FailedFiles, TheWritersLinesNameTheFileAsTheObjectDid) {
    struct Row {
        const char* line;
        const char* file;
    };
    const Row rows[] = {
        {"[oid:00000010,prio:1] can't open /MS/OPEN-R/MW/DATA/P/LAYER_M.BMP\n", "LAYER_M.BMP"},
        {"[oid:00000010,prio:1] can't write /MS/OPEN-R/MW/DATA/P/LAYER_H.RAW\n", "LAYER_H.RAW"},
        {"[oid:00000010,prio:1] can't open /MS/ELSEWHERE/X.BMP\n", "/MS/ELSEWHERE/X.BMP"},
        {"[oid:00000010,prio:1] Vedrolux::NotifyImage() : LayerFitsRegion() FAILED, layer 3\n", ""},
        {"can't open /MS/OPEN-R/MW/DATA/P/LAYER_M.BMP\n", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(host::FailedFileOf(row.line), row.file) << row.line;
        EXPECT_EQ(host::IsFailedFileLine(row.line), row.file[0] != '\0') << row.line;
    }
}

}  // namespace
