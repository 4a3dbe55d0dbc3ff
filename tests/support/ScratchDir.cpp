/*
 * Makes a uniquely named directory with mkdtemp and removes it through the shell in the
 * destructor, but only if the constructor made it.
 */
#include "tests/support/ScratchDir.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

ScratchDir::ScratchDir(const std::string& parent, const std::string& prefix) : path_(parent) {
    std::string pattern = parent + "/" + prefix + "-XXXXXX";
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    if (mkdtemp(&pattern[0]) != nullptr) {
        path_ = pattern;
        made_ = true;
    }
}

ScratchDir::~ScratchDir() {
    if (!made_) return;
    const std::string command = "rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", path_.c_str());
}

}  // namespace testsupport
