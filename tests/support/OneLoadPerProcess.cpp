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
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Emulator.h"
#include "tests/support/RunHost.h"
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

// The full names of the tests the arguments select, from this binary's own
// listing of them.
bool SelectedTests(const std::vector<std::string>& arguments, std::vector<std::string>* tests) {
    std::vector<std::string> words{SelfPath()};
    words.insert(words.end(), arguments.begin() + 1, arguments.end());
    words.push_back("--gtest_list_tests");
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr) return false;
    const testsupport::HostRun listing =
        testsupport::Run(words, here, [] { setenv(ONE_TEST_VARIABLE, "1", 1); });
    std::istringstream lines(listing.console);
    std::string suite;
    for (std::string line; std::getline(lines, line);) {
        std::string text = line.substr(0, line.find_first_of(" #", line[0] == ' ' ? 2 : 0));
        if (line[0] != ' ') {
            suite = text;  // "Suite." as listed
        } else if (!text.empty()) {
            tests->push_back(suite + text.substr(2));
        }
    }
    return listing.status == 0;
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
