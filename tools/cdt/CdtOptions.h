// vedrolux-cdt's commands and their options, declared once in tables that
// make both the parser and the help.
#ifndef VEDROLUX_TOOLS_CDT_CDTOPTIONS_H
#define VEDROLUX_TOOLS_CDT_CDTOPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/cdt/Learn.h"
#include "tools/cdt/MarkedFrame.h"

namespace cdt {

struct CdtOptions {
    std::string command;
    std::string table;
    // -1: not given.
    int channel = -1;
    int bit = 0;
    LearnSettings learn;
    Framing size;
    bool fitGiven = false;
    std::string json;
    std::string out;
    std::string name = "LEARNT_CHANNELS";
    // scene: which, and its frames by delivery number (1: the first).
    std::string scene = "ball";
    int64_t first = 1;
    int64_t frames = 1;
    // Everything that is no option: PICTURE MASK pairs.
    std::vector<std::string> operands;
    bool help = false;
    bool version = false;
    // No notes (an option that does nothing): the command's output alone.
    bool quiet = false;
    bool listScenes = false;
};

// The commands, in the order the help gives them.
std::vector<std::string> CdtCommands();

// Parses argv[1] (the command) and the rest. False with a one-line reason
// naming the bad argument; on --help or --version only `help` or
// `version` and `command` are set.
bool ParseCdtOptions(int argc, char** argv, CdtOptions* options, std::string* error);

// The help: every command with its options, or one command's.
std::string CdtUsage(const std::string& command);

}  // namespace cdt

#endif
