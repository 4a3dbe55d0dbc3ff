// What each vedrolux-cdt command does with its parsed options. Each returns
// the exit status: 0 done, 1 an input or output failed (one line on
// stderr naming the file and the problem, nothing written), 2 a bad
// option.
#ifndef VEDROLUX_TOOLS_CDT_COMMANDS_H
#define VEDROLUX_TOOLS_CDT_COMMANDS_H

#include "tools/cdt/CdtOptions.h"

namespace cdt {

int RunLearn(const CdtOptions& options);
int RunTest(const CdtOptions& options);
int RunShow(const CdtOptions& options);
int RunSource(const CdtOptions& options);
int RunScene(const CdtOptions& options);

}  // namespace cdt

#endif
