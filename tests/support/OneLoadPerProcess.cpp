// The main of vedrolux_object_tests, whose tests load the object: one process
// is one load, so run as a whole this binary runs each selected test in a
// child process of its own (itself, with a filter naming that one test) and
// sums up. Asked for one test, or for the list, it is GoogleTest's own main.
// Each test has a system of its own, but a system cannot make an image's
// statics new: the process maps an image once, and a second load finds the
// object's statics as the first left them (vedrolux's layers saved once, the
// recorder's file count), so a test that loads one needs a fresh process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/Emulator.h"
#include "tests/support/SystemPerTest.h"

namespace {

// Set in the children, so that they run their one test themselves.
const char* const ONE_TEST_VARIABLE = "VEDROLUX_ONE_TEST_PER_PROCESS";

// This binary's path (under an emulator, the emulated program's, not the
// emulator's), to start it again through the same emulator.
std::string SelfPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "/proc/self/exe";
    path[length] = '\0';
    return path;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The full names of the tests the arguments select, from this binary's own
// listing of them.
bool SelectedTests(const std::vector<std::string>& arguments, std::vector<std::string>* tests) {
    std::string command = "env " + std::string(ONE_TEST_VARIABLE) + "=1 " +
                          testsupport::ShellProgram(SelfPath());
    for (size_t i = 1; i < arguments.size(); ++i) command += " " + Quoted(arguments[i]);
    command += " --gtest_list_tests";
    FILE* listing = popen(command.c_str(), "r");
    if (listing == nullptr) return false;
    std::string suite;
    char line[4096];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
        std::string text(line);
        text = text.substr(0, text.find_first_of(" \n#", text[0] == ' ' ? 2 : 0));
        if (line[0] != ' ') {
            suite = text;  // "Suite." as listed
        } else if (!text.empty()) {
            tests->push_back(suite + text.substr(2));
        }
    }
    return pclose(listing) == 0;
}

bool RunsAlone(const std::vector<std::string>& arguments, const std::string& test) {
    pid_t child = fork();
    if (child == 0) {
        setenv(ONE_TEST_VARIABLE, "1", 1);
        std::vector<std::string> own(arguments.begin() + 1, arguments.end());
        own.push_back("--gtest_filter=" + test);
        testsupport::ExecProgram(SelfPath(), own);
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::GiveEachTestASystem();
    if (std::getenv(ONE_TEST_VARIABLE) != nullptr || ::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    std::vector<std::string> tests;
    if (!SelectedTests(arguments, &tests)) {
        std::fprintf(stderr, "%s: cannot list its own tests\n", arguments[0].c_str());
        return 1;
    }
    if (tests.size() <= 1) return RUN_ALL_TESTS();
    std::vector<std::string> failed;
    for (const std::string& test : tests)
        if (!RunsAlone(arguments, test)) failed.push_back(test);
    std::printf("%zu tests, each in a process of its own: %zu passed, %zu failed\n", tests.size(),
                tests.size() - failed.size(), failed.size());
    for (const std::string& test : failed) std::printf("FAILED %s\n", test.c_str());
    return failed.empty() ? 0 : 1;
}
