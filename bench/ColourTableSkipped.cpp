// The colour table rows where vedrolux-cdt is not built (no libpng and
// libjpeg): one row that says so, its targets unmeasured and so not met.
#include "bench/ColourTableBenchmarks.h"

namespace bench {

bool RegisterColourTableBenchmarks(const std::string&, int) { return true; }

void AddColourTableRows(Table& table) {
    table.Row("colour tables: not built (no libpng, libjpeg)", "", "", "", "",
              Verdict::NOT_MET);
}

}  // namespace bench
