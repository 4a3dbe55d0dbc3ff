#include "tests/support/RunHost.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/support/Emulator.h"
#include "tests/support/ObjectOnHost.h"

namespace testsupport {

namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

HostRun RunHost(const std::vector<std::string>& args, const std::string& directory) {
    std::string command = "cd " + Quote(directory) + " && " + ShellProgram(VEDROLUX_HOST_PATH);
    for (const std::string& arg : args) command += " " + Quote(arg);
    std::string out = directory + "/.host-stdout", err = directory + "/.host-stderr";
    command += " </dev/null >" + Quote(out) + " 2>" + Quote(err);
    int raw = std::system(command.c_str());
    HostRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.console = ReadFile(out);
    run.log = ReadFile(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

std::vector<std::string> ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        struct stat info;
        std::string path = directory + "/" + entry->d_name;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

int CountLines(const std::string& text, const std::string& needle) {
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.find(needle) != std::string::npos;
    return count;
}

}  // namespace testsupport
