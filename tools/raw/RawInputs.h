// What vedrolux-raw is given: files and directories, each file a frame
// block (.fbk) or a raw dump, and the folder each one's pictures go to.
#ifndef VEDROLUX_TOOLS_RAW_RAWINPUTS_H
#define VEDROLUX_TOOLS_RAW_RAWINPUTS_H

#include <string>
#include <vector>

namespace raw {

struct RawInput {
    std::string path;
    // A frame block by its name (.fbk), a raw dump otherwise.
    bool block;
    // Where its pictures go.
    std::string folder;
};

// The file is a frame block by its name: it ends in ".fbk", any case.
bool IsFrameBlockName(const std::string& path);

// The inputs in the order given, a directory's .fbk and .raw files in name
// order. One file alone has its pictures in `out`; with more, or a
// directory, each file's go to out/NAME, NAME its file name less the
// extension. False with one line naming the operand: a directory with no
// such file or that cannot be read, or two files that would share a folder.
// With `blocksOnly` (nothing is written: `out` is empty) a directory stands
// for its .fbk files alone.
bool ListRawInputs(const std::vector<std::string>& operands, const std::string& out,
                   std::vector<RawInput>* inputs, std::string* error, bool blocksOnly = false);

}  // namespace raw

#endif
