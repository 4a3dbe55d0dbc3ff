/*
 * Starts programs in a child process, collects their two outputs and exit status, and compares the
 * files and text they leave. RunLine and RunHost only assemble the words; Run does the forking,
 * redirecting and waiting. The parent reads both pipes before it reaps the child, so output and
 * status come back together.
 */
#include "tests/support/RunHost.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "files/Directory.h"
#include "tests/support/Emulator.h"
#include "tests/support/ObjectOnHost.h"

namespace testsupport {

// words needs at least one element, the program. The status stays -1 when a pipe or the fork fails
// or a signal ends the child; the child itself exits with 126 if /dev/null or the directory cannot
// be used, and 127 if the exec fails.
HostRun Run(const std::vector<std::string>& words, const std::string& directory,
            const std::function<void()>& inChild) {
    HostRun run{-1, "", ""};
    int out[2], err[2];
    if (pipe(out) != 0) return run;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        // The directory changes before the exec, so a relative program path with a slash is
        // resolved from there.
        if (in < 0 || chdir(directory.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        // Runs after the redirection, so what it writes to descriptors 1 and 2 is caught too.
        if (inChild) inChild();
        ExecProgram(words[0], std::vector<std::string>(words.begin() + 1, words.end()));
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(out[1]);
    close(err[1]);
    // Both outputs read as they come, so that neither pipe fills and stops
    // the program.
    pollfd ends[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* caught[2] = {&run.console, &run.log};
    for (int openEnds = 2; openEnds > 0;) {
        if (poll(ends, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) continue;
            char bytes[65536];
            const ssize_t got = read(ends[i].fd, bytes, sizeof bytes);
            if (got > 0) {
                caught[i]->append(bytes, static_cast<size_t>(got));
            } else {
                close(ends[i].fd);
                // poll skips negative descriptors, so only the other pipe is still watched.
                ends[i].fd = -1;
                --openEnds;
            }
        }
    }
    for (pollfd& end : ends)
        if (end.fd >= 0) close(end.fd);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// Quotes have no meaning here: an argument containing a space becomes two words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

HostRun RunLine(const std::string& program, const std::string& line, const std::string& directory) {
    std::vector<std::string> words = Words(line);
    words.insert(words.begin(), program);
    return Run(words, directory);
}

HostRun RunHost(const std::vector<std::string>& args, const std::string& directory) {
    std::vector<std::string> words{VEDROLUX_HOST_PATH};
    words.insert(words.end(), args.begin(), args.end());
    return Run(words, directory);
}

std::string ToolPath(const std::string& name) {
    const std::string host = VEDROLUX_HOST_PATH;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, leaving the bare name.
    return host.substr(0, host.find_last_of('/') + 1) + name;
}

std::vector<std::string> ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    std::vector<files::DirectoryFile> files;
    std::string error;
    if (!files::ListRegularFiles(directory, &files, &error)) return names;
    for (const files::DirectoryFile& file : files) names.push_back(file.name);
    return names;
}

void ExpectSameFiles(const std::string& a, const std::string& b) {
    const std::vector<std::string> names = ListFiles(a);
    ASSERT_EQ(names, ListFiles(b)) << a << " and " << b;
    for (const std::string& name : names)
        EXPECT_EQ(ReadFile(a + "/" + name), ReadFile(b + "/" + name)) << name;
}

// A final newline adds no empty line: "a\n\nb\n" gives a, an empty line and b.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// A line counts once however often needle occurs in it.
int CountLines(const std::string& text, const std::string& needle) {
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.find(needle) != std::string::npos;
    return count;
}

}  // namespace testsupport
