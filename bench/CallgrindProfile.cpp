/*
 * Sums the instruction costs in a callgrind output file by whose code spent them. One pass over
 * the text remembers the object and source file last named, and a function line turns the two into
 * the owner that receives the cost lines after it. Compressed names are resolved through tables
 * filled along the way, so the lines have to be taken in file order, including those that only
 * mention a callee.
 */
#include "bench/CallgrindProfile.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace bench {

namespace {

// The folders whose code a robot compiles: the object's own.
const char* const OBJECT_FOLDERS[] = {"objects/vedrolux/", "platform/"};
// The host's streams on the medium: its fopen, fwrite and fclose wrappers.
const char* const STREAM_FILES[] = {"system/host/Medium.cpp", "system/host/MediumWrites.cpp"};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names may be compressed: "(12) name" defines 12, "(12)" refers to it.
class NameTable {
  public:
    // With nothing after the bracket the text is a reference: once "(12) a.cpp" was seen, "(12)"
    // gives "a.cpp". An id not defined before gives an empty string, which as a source file
    // matches no folder.
    std::string Resolve(const std::string& text) {
        if (text.empty() || text[0] != '(') return text;
        const size_t close = text.find(')');
        if (close == std::string::npos) return text;
        const std::string id = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            const std::string name = text.substr(text.find_first_not_of(' ', close + 1));
            names_[id] = name;
            return name;
        }
        auto found = names_.find(id);
        return found == names_.end() ? std::string() : found->second;
    }

  private:
    std::map<std::string, std::string> names_;
};

}  // namespace

CodeOwner OwnerOf(const std::string& elfObject, const std::string& sourceFile,
                  const std::string& sourceRoot) {
    // The library is asked first, so C library code is LIBC whatever source file is named for it.
    // "/lib/libc.so.6" is cut to "libc.so.6", which starts with "libc.so".
    const std::string library = BaseName(elfObject);
    if (StartsWith(library, "libc.so") || StartsWith(library, "libc-") ||
        StartsWith(library, "libm.so") || StartsWith(library, "ld-linux") ||
        StartsWith(library, "ld-2") || StartsWith(library, "libgcc_s"))
        return CodeOwner::LIBC;
    // The closing slash keeps neighbours apart: with the root "/src/a", "/src/ab/x.cpp" does not
    // match "/src/a/".
    const std::string root = sourceRoot.empty() || sourceRoot.back() == '/' ? sourceRoot
                                                                            : sourceRoot + "/";
    if (!root.empty() && StartsWith(sourceFile, root)) {
        const std::string relative = sourceFile.substr(root.size());
        for (const char* folder : OBJECT_FOLDERS)
            if (StartsWith(relative, folder)) return CodeOwner::OBJECT;
        for (const char* file : STREAM_FILES)
            if (relative == file) return CodeOwner::STREAM;
    }
    return CodeOwner::HOST;
}

bool ReadCallgrindProfile(const std::string& path, const std::string& sourceRoot,
                          InstructionSplit* split, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    // The three kinds of name have their own ids, so "(1)" may be an object, a file and a function
    // at once.
    NameTable objects, files, functions;
    std::string object, file;
    CodeOwner owner = CodeOwner::HOST;
    bool sawIr = false;
    bool callCost = false;
    *split = InstructionSplit();
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const char first = line[0];
        if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '*') {
            // A cost line: a position, then Ir. The line after "calls=" is
            // the call's inclusive cost, already counted where it was spent.
            if (callCost) {
                callCost = false;
                continue;
            }
            const size_t space = line.find(' ');
            if (space == std::string::npos) continue;
            // The position is not needed, so a relative one needs no decoding: "+3 120" adds 120
            // to the current owner.
            const uint64_t ir = std::strtoull(line.c_str() + space + 1, nullptr, 10);
            switch (owner) {
                case CodeOwner::OBJECT: split->object += ir; break;
                case CodeOwner::STREAM: split->stream += ir; break;
                case CodeOwner::HOST: split->host += ir; break;
                case CodeOwner::LIBC: split->libc += ir; break;
            }
            continue;
        }
        const size_t equals = line.find('=');
        const size_t colon = line.find(':');
        // A colon ahead of the equals sign marks a header line such as "events: Ir". The order
        // matters because C++ names hold colons too: "fn=(3) A::B" has its equals sign first and
        // goes on as a name line.
        if (colon != std::string::npos && (equals == std::string::npos || colon < equals)) {
            if (StartsWith(line, "events:")) sawIr = line.find("Ir") != std::string::npos;
            continue;
        }
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "ob") {
            object = objects.Resolve(value);
        } else if (key == "fl") {
            file = files.Resolve(value);
        } else if (key == "fi" || key == "fe" || key == "cfi" || key == "cfl") {
            // Resolved for the table's sake: a name may be spelled out here and be only "(7)" in a
            // later fl line.
            files.Resolve(value);  // inlined code stays its function's
        } else if (key == "cob") {
            objects.Resolve(value);
        } else if (key == "fn") {
            functions.Resolve(value);
            // Settled once per function, from the ob and fl values in force here; a function line
            // without new ones before it keeps the last.
            owner = OwnerOf(object, file, sourceRoot);
        } else if (key == "cfn") {
            functions.Resolve(value);
        } else if (key == "calls") {
            callCost = true;
        }
    }
    // The split may already hold sums at this point, so its figures count only when the result is
    // true.
    if (!sawIr) {
        *error = path + ": no Ir events";
        return false;
    }
    return true;
}

}  // namespace bench
