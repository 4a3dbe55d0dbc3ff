// Names an instrumented function by its binary's debug information:
// addr2line, started once per binary and asked once per function.
#ifndef VEDROLUX_TOOLS_ROAD_FUNCTIONNAMES_H
#define VEDROLUX_TOOLS_ROAD_FUNCTIONNAMES_H

#include <cstdint>
#include <string>

#include "tools/road/RoadCount.h"

namespace road {

// The tree's .cpp file of an addr2line location ("/tree/host/Medium.cpp:12"),
// relative to `tree` (a real path); "" for a header, a file outside the tree
// or under one of its build folders, or an unknown place ("??:0").
std::string TreeFile(const std::string& location, const std::string& tree);

class FunctionNames {
  public:
    // For the functions of `binary`, a path to it.
    explicit FunctionNames(const std::string& binary);
    ~FunctionNames();
    FunctionNames(const FunctionNames&) = delete;
    FunctionNames& operator=(const FunctionNames&) = delete;

    // The function at `offset` from the binary's start. False, with the
    // reason, when addr2line cannot be started or stops answering.
    bool Name(uint64_t offset, const std::string& tree, FunctionPlace* place, std::string* error);

  private:
    bool Start(std::string* error);
    bool ReadLine(std::string* line);

    std::string binary_;
    int socket_ = -1;  // addr2line's input and output
    std::string buffered_;
};

}  // namespace road

#endif
