/*
 * Asks a running addr2line for the function at an offset and cuts its source path down to one
 * relative to the tree. The first call to Name starts the process, and later calls reuse it over
 * the same socket. One address line goes out and two lines come back, so both answers must be read
 * before the next question, or names and places would slip against each other.
 */
#include "tools/road/FunctionNames.h"

#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace road {

namespace {

std::string RealPath(const std::string& path) {
    char real[PATH_MAX];
    // A path that does not resolve, such as a source no longer on disk, is used as it stands.
    return realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool SendAll(int socket, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = send(socket, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        // send may take only part of the text, so the loop goes on from `done`.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string TreeFile(const std::string& location, const std::string& tree) {
    if (location.rfind("??", 0) == 0) return "";
    // "path:line" or "path:line (discriminator n)": the path is all before the last colon.
    const size_t colon = location.rfind(':');
    const std::string path = RealPath(colon == std::string::npos ? location : location.substr(0, colon));
    // The slash is part of the comparison, so "/tree2/a.cpp" is not taken to lie in "/tree".
    // `tree` must not end in a slash itself.
    if (path.compare(0, tree.size() + 1, tree + "/") != 0) return "";
    const std::string file = path.substr(tree.size() + 1);
    // A function defined in a header (an accessor, a template) is part of
    // its caller's road: only the .cpp files count.
    if (file.rfind("build", 0) == 0 || !EndsWith(file, ".cpp")) return "";
    return file;
}

FunctionNames::FunctionNames(const std::string& binary) : binary_(binary) {}

FunctionNames::~FunctionNames() {
    // Closing its input ends addr2line.
    if (socket_ >= 0) close(socket_);
}

bool FunctionNames::Start(std::string* error) {
    // One socket both ways: a send to an addr2line that has died fails
    // (MSG_NOSIGNAL) rather than killing the run with SIGPIPE.
    int ends[2];
    // Both ends close on exec, but the copies dup2 makes as 0 and 1 do not. The child thus holds
    // no copy of this side's end, and closing that ends its input.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        *error = std::string("cannot make a socket for addr2line: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    // addr2line is not to be counted itself, nor to write a count at its end.
    std::vector<char*> environment;
    // The lengths 11 and 20 take in the '=', so a longer name that merely begins alike is kept.
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0 &&
            std::strncmp(*variable, "VEDROLUX_ROAD_COUNT=", 20) != 0)
            environment.push_back(*variable);
    environment.push_back(nullptr);
    // -f puts the function's name on a line before its location, and -C demangles it.
    std::string program = "addr2line", functions = "-f", demangle = "-C", executable = "-e";
    char* argv[] = {&program[0], &functions[0], &demangle[0], &executable[0], &binary_[0], nullptr};
    pid_t child;
    const int spawned =
        posix_spawnp(&child, "addr2line", &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // With this end left open here, a read after addr2line's death would wait forever instead of
    // seeing the end.
    close(ends[1]);
    // posix_spawnp returns the error number itself, so `spawned` is used and not errno.
    if (spawned != 0) {
        close(ends[0]);
        *error = std::string("cannot start addr2line: ") + std::strerror(spawned);
        return false;
    }
    socket_ = ends[0];
    return true;
}

bool FunctionNames::ReadLine(std::string* line) {
    for (;;) {
        // A read can bring half a line or several. What follows the newline stays in `buffered_`
        // for the next call.
        const size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            *line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        char chunk[4096];
        const ssize_t n = read(socket_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffered_.append(chunk, static_cast<size_t>(n));
    }
}

bool FunctionNames::Name(uint64_t offset, const std::string& tree, FunctionPlace* place,
                         std::string* error) {
    if (socket_ < 0 && !Start(error)) return false;
    char address[32];
    // The newline ends the question: offset 4198 is sent as "0x1066\n".
    std::snprintf(address, sizeof address, "0x%llx\n", static_cast<unsigned long long>(offset));
    std::string location;
    if (!SendAll(socket_, address) || !ReadLine(&place->name) || !ReadLine(&location)) {
        *error = "addr2line gave no answer for " + binary_;
        return false;
    }
    place->file = TreeFile(location, tree);
    return true;
}

}  // namespace road
