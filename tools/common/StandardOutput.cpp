/*
 * Writes go through stdio, and their failures are read back from the stream when it is flushed or
 * closed. The stream remembers only that a write failed, so the errno of the first one is kept
 * here beside it. Two flags join the query and the closing call: a reason already given out is not
 * printed again, yet still turns status 0 into 1.
 */
#include "tools/common/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace common {

namespace {

bool told = false;
bool failed = false;
// The errno of the first write of PrintOut's that failed.
int printError = 0;

// The reason a flush or an earlier write failed; empty when none did.
std::string Reason(int flushed, int knownError) {
    if (flushed != 0) return std::strerror(errno);
    if (std::ferror(stdout) == 0) return "";
    if (knownError == 0) knownError = printError;
    return knownError != 0 ? std::strerror(knownError) : "not all of it could be written";
}

}  // namespace

void PrintOut(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 && printError == 0) printError = errno;
}

void FlushOut() {
    if (std::fflush(stdout) != 0 && printError == 0) printError = errno;
}

std::string StandardOutputError(int knownError) {
    errno = 0;
    const std::string reason = Reason(std::fflush(stdout), knownError);
    if (reason.empty()) return "";
    told = failed = true;
    return "standard output: " + reason;
}

void StandardOutputTold() { told = true; }

int StandardOutputEnds(const char* tool, int status) {
    errno = 0;
    std::string reason = Reason(std::fflush(stdout), 0);
    if (std::fclose(stdout) != 0 && reason.empty()) reason = std::strerror(errno);
    if (!reason.empty() && !told)
        std::fprintf(stderr, "%s: standard output: %s\n", tool, reason.c_str());
    if (!reason.empty()) failed = true;
    // A tool's own failure status stands: 2 stays 2, and only 0 becomes 1.
    return failed && status == 0 ? 1 : status;
}

}  // namespace common
