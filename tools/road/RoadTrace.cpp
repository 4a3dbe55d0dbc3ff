// Preloaded into a program built with -finstrument-functions: counts one
// frame's road in the process itself (RoadCount), naming each function the
// first time it is entered (FunctionNames), and writes the figure, or the
// one line that says why there is none, to $VEDROLUX_ROAD_COUNT. The tree
// whose files count is $VEDROLUX_ROAD_SOURCE. Nothing is written while the
// program runs but that file, once.
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "tools/road/FunctionNames.h"
#include "tools/road/RoadCount.h"

namespace {

struct Road {
    std::string countPath, tree;
    road::RoadCount count;
    // By address while its binary stays loaded; -1 for a function that
    // dladdr cannot place, whose events are not counted.
    std::unordered_map<void*, int> byAddress;
    std::map<std::pair<std::string, uintptr_t>, int> byOffset;
    std::map<std::string, std::unique_ptr<road::FunctionNames>> names;
    pthread_t thread{};
    bool threadKnown = false;
    bool written = false;
    bool anyEvent = false;
};

// One thread notes at a time, so that a second thread is seen even while
// the first is busy naming a function; a thread already noting (a function
// entered from within the note) is not counted again.
std::mutex noting;
thread_local bool inside = false;

std::string RealPath(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

// Made at the first event and never destroyed: the program's functions are
// entered and left until its very end.
Road* TheRoad() {
    static Road* road = [] () -> Road* {
        const char* count = std::getenv("VEDROLUX_ROAD_COUNT");
        const char* tree = std::getenv("VEDROLUX_ROAD_SOURCE");
        if (count == nullptr || tree == nullptr) return nullptr;
        Road* made = new Road;
        made->countPath = count;
        made->tree = RealPath(tree);
        return made;
    }();
    return road;
}

void Write(Road* road, const std::string& text) {
    road->written = true;
    FILE* file = std::fopen(road->countPath.c_str(), "w");
    if (file == nullptr) return;
    std::fputs(text.c_str(), file);
    if (!text.empty() && text.back() != '\n') std::fputc('\n', file);
    std::fclose(file);
}

std::string BinaryPath(const char* name) {
    // The main program's name is the one it was started by.
    if (name[0] == '\0' || std::string(name) == program_invocation_name) {
        char path[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        if (length > 0) return std::string(path, static_cast<size_t>(length));
    }
    return name;
}

// The function's number in the count, -1 for none; on a failure the reason
// is written and the count stops.
int FunctionOf(Road* road, void* address) {
    const auto known = road->byAddress.find(address);
    if (known != road->byAddress.end()) return known->second;
    Dl_info info;
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        road->byAddress[address] = -1;
        return -1;
    }
    const std::string binary = BinaryPath(info.dli_fname);
    const uintptr_t offset = static_cast<uintptr_t>(static_cast<char*>(address) -
                                                    static_cast<char*>(info.dli_fbase));
    const auto placed = road->byOffset.find({binary, offset});
    if (placed != road->byOffset.end()) return road->byAddress[address] = placed->second;
    std::unique_ptr<road::FunctionNames>& names = road->names[binary];
    if (!names) names.reset(new road::FunctionNames(binary));
    road::FunctionPlace place;
    std::string error;
    if (!names->Name(offset, road->tree, &place, &error)) {
        Write(road, "count-road: " + error);
        return -1;
    }
    const int function = road->count.Add(place);
    road->byOffset[{binary, offset}] = function;
    return road->byAddress[address] = function;
}

void NoteAlone(Road* road, bool enter, void* address) __attribute__((no_instrument_function));
void NoteAlone(Road* road, bool enter, void* address) {
    if (road->written) return;
    road->anyEvent = true;
    if (!road->threadKnown) {
        road->thread = pthread_self();
        road->threadKnown = true;
    }
    if (!pthread_equal(road->thread, pthread_self())) {
        Write(road, "count-road: a second thread ran instrumented code; the road is one thread's");
        return;
    }
    const int function = FunctionOf(road, address);
    if (function < 0 || road->written) return;
    if (enter)
        road->count.Enter(function);
    else
        road->count.Exit(function);
    if (road->count.Ended()) Write(road, road->count.Figure());
}

void Note(bool enter, void* address) __attribute__((no_instrument_function));
void Note(bool enter, void* address) {
    Road* road = TheRoad();
    if (road == nullptr || inside) return;
    inside = true;
    {
        std::lock_guard<std::mutex> one(noting);
        NoteAlone(road, enter, address);
    }
    inside = false;
}

// At the program's end, the count says why it has no figure.
__attribute__((destructor)) void Finish() {
    Road* road = TheRoad();
    if (road == nullptr) return;
    std::lock_guard<std::mutex> one(noting);
    if (road->written) return;
    Write(road, road->anyEvent ? road->count.Failure()
                               : "count-road: no instrumented function ran (is the program built "
                                 "with -finstrument-functions?)");
}

}  // namespace

extern "C" {
void __cyg_profile_func_enter(void* function, void*) __attribute__((no_instrument_function));
void __cyg_profile_func_exit(void* function, void*) __attribute__((no_instrument_function));
void __cyg_profile_func_enter(void* function, void*) { Note(true, function); }
void __cyg_profile_func_exit(void* function, void*) { Note(false, function); }

// A binary unloaded may leave its addresses to another: what is known by
// address is forgotten (by offset it stays).
int dlclose(void* handle) {
    static int (*const real)(void*) =
        reinterpret_cast<int (*)(void*)>(dlsym(RTLD_NEXT, "dlclose"));
    Road* road = TheRoad();
    if (road != nullptr) {
        std::lock_guard<std::mutex> one(noting);
        road->byAddress.clear();
    }
    return real(handle);
}
}
