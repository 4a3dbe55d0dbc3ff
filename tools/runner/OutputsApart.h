// Where a run's outputs lead, so that none destroys another or a file the
// run reads: no two are one file or directory, none is an input file, and
// none lies inside the medium directory, which the object writes, or the
// recording's directory, which the recorder owns.
#ifndef VEDROLUX_TOOLS_RUNNER_OUTPUTSAPART_H
#define VEDROLUX_TOOLS_RUNNER_OUTPUTSAPART_H

#include <string>
#include <vector>

namespace runner {

struct NamedOutput {
    // The option that names it ("--report"); the path as given.
    std::string option;
    std::string path;
    // A directory whose inside is its owner's: "the medium directory" and
    // why, ", which the object writes"; empty for a file.
    std::string directoryName;
    std::string owner;
    // A file the run reads: it may be given twice, but no output may be it.
    bool input = false;
};

// The absolute path `path` leads to: symbolic links followed, "." and ".."
// taken away, the parts that do not exist yet kept as written.
std::string PathLeadsTo(const std::string& path);

// Checks the outputs with a path, touching nothing. False with "OPTION
// PATH: the same file as OPTION PATH" or "OPTION PATH: inside the medium
// directory PATH, which the object writes".
bool CheckOutputsApart(const std::vector<NamedOutput>& outputs, std::string* error);

}  // namespace runner

#endif
