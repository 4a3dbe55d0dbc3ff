// The colour table rows where vedrolux-cdt is not built (no libpng and
// libjpeg): one row that says so.
#include "bench/ColourTableBenchmarks.h"

namespace bench {

bool RegisterColourTableBenchmarks(const std::string&, int) { return true; }

void AddColourTableRows(Table& table) {
    table.Row("colour tables learnt and measured: not built (no libpng and libjpeg)", "", "", "",
              "", "");
}

}  // namespace bench
