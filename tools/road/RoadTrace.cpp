// The trace of an instrumented build (-finstrument-functions), preloaded
// into the runner: every function entered and left, as its file and its
// offset in that file, written to $VEDROLUX_ROAD_TRACE for count-road.py.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Enough for the first frames of a run; the rest is not needed.
const long MAX_EVENTS = 20000000;

FILE* Trace() __attribute__((no_instrument_function));
FILE* Trace() {
    static FILE* trace = [] {
        const char* path = std::getenv("VEDROLUX_ROAD_TRACE");
        return path != nullptr ? std::fopen(path, "w") : nullptr;
    }();
    return trace;
}

void Note(char kind, void* function) __attribute__((no_instrument_function));
void Note(char kind, void* function) {
    static long events = 0;
    FILE* trace = Trace();
    if (trace == nullptr || ++events > MAX_EVENTS) return;
    Dl_info info;
    if (dladdr(function, &info) == 0 || info.dli_fname == nullptr) return;
    std::fprintf(trace, "%c %s %lx\n", kind, info.dli_fname,
                 static_cast<unsigned long>(static_cast<char*>(function) -
                                            static_cast<char*>(info.dli_fbase)));
}

}  // namespace

extern "C" {
void __cyg_profile_func_enter(void* function, void*) __attribute__((no_instrument_function));
void __cyg_profile_func_exit(void* function, void*) __attribute__((no_instrument_function));
void __cyg_profile_func_enter(void* function, void*) { Note('E', function); }
void __cyg_profile_func_exit(void* function, void*) { Note('X', function); }
}
