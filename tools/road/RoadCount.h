// One frame's road, counted from the functions entered and left: from the
// first entry of a SendFrame(bool) to the end of the first NotifyEntry
// after it, the tree's files control passes through, their folders, and how
// often control changes folder, on a call and on a return. A function's
// folder is that of the .cpp file defining it; functions of no such file
// (the C++ library's, those defined in headers) leave the folder as it was.
#ifndef VEDROLUX_TOOLS_ROAD_ROADCOUNT_H
#define VEDROLUX_TOOLS_ROAD_ROADCOUNT_H

#include <string>
#include <utility>
#include <vector>

namespace road {

// A function as its debug information names it.
struct FunctionPlace {
    std::string name;  // demangled, with its parameters: "host::Camera::SendFrame(bool)"
    std::string file;  // the tree's .cpp file defining it, relative to the tree; "" for none
};

class RoadCount {
  public:
    // Makes a function known; Enter and Exit take the number returned.
    int Add(const FunctionPlace& function);

    // The events of one thread, in their order; those after the end are
    // ignored.
    void Enter(int function);
    void Exit(int function);

    bool Started() const { return started_; }
    bool Ended() const { return ended_; }

    // Once ended: "files F, folders D, folder changes C (A after
    // NotifyEntry)", then every pair of folders control went between, most
    // changes first (the first met first among equals), then the folders.
    std::string Figure() const;
    // Before the end: the one line that says why there is no figure.
    std::string Failure() const;

  private:
    struct Function {
        int file;    // -1 for none
        int folder;  // -1 for none
        bool startsRoad;
        bool endsRoad;      // a NotifyEntry, free or a member
        bool notifyEntry;   // any name ending so: changes from here are after it
    };
    void Count(bool enter, const Function& function);
    int FolderPair(int a, int b);

    std::vector<Function> functions_;
    std::vector<std::string> files_, folders_;
    bool started_ = false, ended_ = false;
    int notifyDepth_ = 0;
    // For each function on the stack since the start, the folder of the
    // innermost one of the tree at or below it (-1 for none).
    std::vector<int> stack_;
    int folder_ = -1;
    bool afterNotify_ = false;
    std::vector<bool> filesSeen_;
    long changes_ = 0, changesAfterNotify_ = 0;
    std::vector<std::pair<std::string, long>> pairs_;  // in the order first met
};

}  // namespace road

#endif
