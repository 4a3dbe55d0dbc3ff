/*
 * Puts the emulator's words, when the build names one, ahead of the program and its arguments,
 * then hands them all to execvp.
 */
#include "tests/support/Emulator.h"

#include <unistd.h>

namespace testsupport {

namespace {

// The build's CMAKE_CROSSCOMPILING_EMULATOR, its words joined by '|'; empty
// for a native build.
#ifdef VEDROLUX_EMULATOR
const char* const EMULATOR = VEDROLUX_EMULATOR;
#else
const char* const EMULATOR = "";
#endif

}  // namespace

std::vector<std::string> ProgramWords(const std::string& program) {
    std::vector<std::string> words;
    std::string word;
    for (const char* c = EMULATOR; *c != '\0'; ++c) {
        if (*c == '|') {
            // Empty words are dropped, so an empty EMULATOR yields the program alone and "a||b"
            // yields a, b, program.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += *c;
        }
    }
    if (!word.empty()) words.push_back(word);
    words.push_back(program);
    return words;
}

void ExecProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = ProgramWords(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into these strings, so words must stay unchanged from here to the exec.
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
}

}  // namespace testsupport
