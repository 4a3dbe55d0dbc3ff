/*
 * Refuses a run whose outputs would overwrite each other, or an input, or land in a directory kept
 * for another output. PathLeadsTo first turns each path into an absolute one with its links
 * followed, which works for files not made yet too; CheckOutputsApart then compares the results
 * pair by pair.
 */
#include "tools/runner/OutputsApart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <deque>

namespace runner {

namespace {

// Linux's own bound on the links one path may pass through.
const int MOST_LINKS = 40;

// Empty parts vanish, so "/a//b/" gives a and b. The leading slash is lost as well, and callers
// must test for it themselves.
std::deque<std::string> PartsOf(const std::string& path) {
    std::deque<std::string> parts;
    size_t from = 0;
    while (from <= path.size()) {
        size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        if (slash > from) parts.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return parts;
}

std::string WorkingDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

// The same file or directory: one path, or one inode (a hard link).
bool SameThing(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The added slash keeps "/out2/x" from counting as inside "/out". A directory is not inside
// itself.
bool Inside(const std::string& path, const std::string& directory) {
    const std::string prefix = directory == "/" ? "/" : directory + "/";
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string PathLeadsTo(const std::string& path) {
    std::deque<std::string> left = PartsOf(path);
    if (path.empty() || path[0] != '/') {
        std::deque<std::string> base = PartsOf(WorkingDirectory());
        left.insert(left.begin(), base.begin(), base.end());
    }
    std::string resolved;
    int links = 0;
    while (!left.empty()) {
        const std::string part = left.front();
        left.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            // An empty `resolved` stands for the root, where ".." stays put. Links before this
            // point are already followed, so cutting the last part gives the real parent.
            resolved.erase(resolved.empty() ? 0 : resolved.rfind('/'));
            continue;
        }
        const std::string next = resolved + "/" + part;
        struct stat info;
        char target[PATH_MAX];
        ssize_t length;
        // A part that does not exist fails lstat and is kept as a plain name. After 40 links the
        // rest are kept too, so a circle of links ends.
        if (links < MOST_LINKS && lstat(next.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
            (length = readlink(next.c_str(), target, sizeof target - 1)) > 0) {
            ++links;
            const std::string to(target, static_cast<size_t>(length));
            std::deque<std::string> parts = PartsOf(to);
            left.insert(left.begin(), parts.begin(), parts.end());
            // An absolute target starts again from the root; a relative one continues from the
            // link's own directory.
            if (to[0] == '/') resolved.clear();
            continue;
        }
        resolved = next;
    }
    return resolved.empty() ? "/" : resolved;
}

bool CheckOutputsApart(const std::vector<NamedOutput>& outputs, std::string* error) {
    std::vector<std::string> leads;
    for (const NamedOutput& output : outputs) leads.push_back(PathLeadsTo(output.path));
    for (size_t i = 0; i < outputs.size(); ++i) {
        const NamedOutput& output = outputs[i];
        const std::string named = output.option + " " + output.path + ": ";
        for (size_t j = 0; j < i; ++j) {
            // Two inputs may be the same file, but an output may match neither an input nor
            // another output.
            if ((output.input && outputs[j].input) || !SameThing(leads[i], leads[j])) continue;
            *error = named + "the same " + (output.directoryName.empty() ? "file" : "directory") +
                     " as " + outputs[j].option + " " + outputs[j].path;
            return false;
        }
        // Goes over all entries, not just earlier ones, since the enclosing directory may be
        // listed later.
        for (size_t j = 0; j < outputs.size(); ++j) {
            if (j == i || output.input || outputs[j].directoryName.empty() ||
                !Inside(leads[i], leads[j])) continue;
            *error = named + "inside " + outputs[j].directoryName + " " + outputs[j].path +
                     outputs[j].owner;
            return false;
        }
    }
    return true;
}

}  // namespace runner
