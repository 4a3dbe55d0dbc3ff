/*
 * Counts instructions by running a given program under valgrind's callgrind and reading back the
 * profiles it dumps. CountInstructions picks the operations, spawns the child and waits for it,
 * then pairs the numbered dump files with a list of expected parts purely by position, so that
 * list must follow the order in which the child runs. BuildIdentity describes the compiler and
 * flags as one line of text, and RecordedCount looks such a line up in a file of earlier counts.
 */
#include "bench/InstructionCounts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench/CountedOperations.h"
#include "rig/sensor/FrameSynthesis.h"

// POSIX leaves this declaration to the program; Spawn hands it on so that the child gets the same
// environment.
extern char** environ;

#ifndef VEDROLUX_SOURCE_DIR
#define VEDROLUX_SOURCE_DIR ""
#endif
#ifndef VEDROLUX_COUNT_FLAGS
#define VEDROLUX_COUNT_FLAGS ""
#endif

namespace bench {

namespace {

// Tries each PATH folder in turn and skips empty entries. An unset PATH reads as no folders, so
// the answer is false.
bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path == nullptr ? "" : path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Runs argv with stdout and stderr to `log`; its exit status, or -1.
int Spawn(const std::vector<std::string>& args, const std::string& log) {
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // returns. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added: stdout must be the log before stderr is made a copy of
    // it. Sharing one open file, the two streams also share an offset and don't overwrite each
    // other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and gives -1, as does one that could not be
    // started or waited for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LastLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone has no first character to cut from, and substr would throw on npos.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool CountInstructions(const std::string& program, const std::string& scratch, int width,
                       int height, const std::vector<std::string>& operations, bool frames,
                       std::vector<Counted>* counted, std::string* error) {
    if (!OnPath("valgrind")) {
        *error = "no valgrind on PATH (Debian: apt-get install valgrind)";
        return false;
    }
    std::vector<std::string> chosen;
    // The outer loop runs over the known names, so `chosen` takes their order whatever the
    // caller's, and an unknown name drops out. With `operations` empty the inner loop never runs,
    // and every name is taken afterwards.
    for (const std::string& name : CountedOperationNames())
        for (const std::string& wanted : operations)
            if (operations.empty() || wanted == name) chosen.push_back(name);
    if (operations.empty()) chosen = CountedOperationNames();
    const std::string out = scratch + "/callgrind.out";
    const std::string log = scratch + "/callgrind.log";
    // Collection starts switched off. Each toggle turns it on at entry to the named function and
    // off on leaving, and each dump-after writes a profile at that exit, so one call makes one
    // numbered file.
    std::vector<std::string> args = {"valgrind",
                                     "--tool=callgrind",
                                     "--callgrind-out-file=" + out,
                                     "--collect-atstart=no",
                                     std::string("--toggle-collect=") + COUNTED_GATE,
                                     std::string("--dump-after=") + COUNTED_GATE,
                                     std::string("--toggle-collect=") + COUNTED_HANDLER,
                                     std::string("--dump-after=") + COUNTED_HANDLER,
                                     program,
                                     "--inside",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     frames ? "frames" : "no-frames"};
    args.insert(args.end(), chosen.begin(), chosen.end());
    const int status = Spawn(args, log);
    if (status != 0) {
        *error =
            "valgrind " + program + " failed (" + std::to_string(status) + "): " + LastLine(log);
        return false;
    }
    std::vector<Counted> parts;
    for (const std::string& name : chosen) {
        Counted c;
        c.name = name;
        c.pixels = CountedPixels(name, width, height);
        parts.push_back(c);
    }
    if (frames) {
        for (int i = 0; i < COUNTED_FILE_FRAMES + COUNTED_TAG_FRAMES; ++i) {
            Counted c;
            c.name = i < COUNTED_FILE_FRAMES ? "frame " + std::to_string(i) : "tag-line frame";
            // The emulated system's frames are counted at the default size, not at the `width` and
            // `height` given for the operations.
            c.pixels = static_cast<double>(rig::sensor::DEFAULT_FRAME_SIZE.width) *
                       rig::sensor::DEFAULT_FRAME_SIZE.height;
            parts.push_back(c);
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        // Callgrind numbers its dumps from 1. With two operations and the frames there are 2 + 4 +
        // 1 = 7 parts, read from callgrind.out.1 to callgrind.out.7.
        const std::string part = out + "." + std::to_string(i + 1);
        if (!ReadCallgrindProfile(part, VEDROLUX_SOURCE_DIR, &parts[i].split, error)) return false;
        std::remove(part.c_str());
    }
    // Appended only once every part is read, so a failure leaves the caller's list as it was.
    counted->insert(counted->end(), parts.begin(), parts.end());
    return true;
}

std::string BuildIdentity() {
#if defined(__clang__)
    const std::string compiler = std::string("clang++ ") + __clang_version__;
#else
    const std::string compiler = std::string("g++ ") + __VERSION__;
#endif
    return Trim(compiler) + " " + Trim(VEDROLUX_COUNT_FLAGS);
}

// Each line holds a count, a space and an identity; "1250 g++ 12 -O2" gives 1250 for "g++ 12 -O2".
// The first match wins. No match also returns 0 but leaves `error` alone, which is how a caller
// tells it from an unreadable file.
double RecordedCount(const std::string& file, const std::string& identity, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = file + ": cannot be read";
        return 0;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        // strtod reads from the start of the line and stops by itself at the space before the
        // identity.
        if (Trim(line.substr(space + 1)) == identity) return std::strtod(line.c_str(), nullptr);
    }
    return 0;
}

}  // namespace bench
