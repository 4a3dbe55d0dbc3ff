/*
 * Turns a stream of function entries and returns into counts of files touched and folder changes,
 * between a start and an end recognised by function name. Add classifies a function once, so Enter
 * and Exit work on its number and flags and compare no names. Both pass their event to Count,
 * which keeps a stack of folders and tallies the moves between them. Figure only reads those
 * tallies, and Failure tells from started_ which end of the road is lacking.
 */
#include "tools/road/RoadCount.h"

#include <algorithm>
#include <set>

namespace road {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The position in the list is the name's number, so names are only appended, never moved or
// removed.
int Intern(std::vector<std::string>* names, const std::string& name) {
    const auto found = std::find(names->begin(), names->end(), name);
    if (found != names->end()) return static_cast<int>(found - names->begin());
    names->push_back(name);
    return static_cast<int>(names->size()) - 1;
}

}  // namespace

int RoadCount::Add(const FunctionPlace& place) {
    Function function;
    function.file = -1;
    function.folder = -1;
    if (!place.file.empty()) {
        function.file = Intern(&files_, place.file);
        const size_t slash = place.file.rfind('/');
        function.folder =
            Intern(&folders_, slash == std::string::npos ? "" : place.file.substr(0, slash));
        // Keeps one flag per file at the same index as files_; new flags start false and those
        // already set stay set.
        filesSeen_.resize(files_.size());
    }
    function.startsRoad = EndsWith(place.name, "::SendFrame(bool)");
    function.endsRoad = place.name == "NotifyEntry(void const*)" ||
                        EndsWith(place.name, "::NotifyEntry(void const*)");
    // Wider than endsRoad: "host::PreNotifyEntry(void const*)" matches here, but has no "::" right
    // before NotifyEntry and so cannot end the road.
    function.notifyEntry = EndsWith(place.name, "NotifyEntry(void const*)");
    functions_.push_back(function);
    return static_cast<int>(functions_.size()) - 1;
}

void RoadCount::Enter(int index) {
    if (ended_) return;
    const Function& function = functions_[index];
    if (!started_) {
        if (!function.startsRoad) return;
        started_ = true;
        Count(true, function);
        return;
    }
    Count(true, function);
    // A nested one raises the depth to 2, so Exit ends the road with the outermost, when the depth
    // is back at 0.
    if (function.endsRoad) ++notifyDepth_;
}

void RoadCount::Exit(int index) {
    if (!started_ || ended_) return;
    const Function& function = functions_[index];
    // Counted before the end is decided, so a folder change made by the last return is still in
    // the figure.
    Count(false, function);
    if (function.endsRoad && --notifyDepth_ == 0) ended_ = true;
}

void RoadCount::Count(bool enter, const Function& function) {
    if (enter) {
        // Set before the folders are compared, so the change into this function already counts as
        // after it.
        if (function.notifyEntry) afterNotify_ = true;
        if (function.file >= 0) filesSeen_[function.file] = true;
        const int below = stack_.empty() ? -1 : stack_.back();
        stack_.push_back(function.folder >= 0 ? function.folder : below);
    } else if (!stack_.empty()) {
        // A return past the first function on the stack (the caller of
        // SendFrame returning) leaves the folder as it was.
        stack_.pop_back();
    }
    // With folder 0 current, entering a function of folder 1 is one change and returning from it
    // another; a function without a folder repeats the value below it and makes none.
    const int here = !stack_.empty() && stack_.back() >= 0 ? stack_.back() : folder_;
    if (folder_ >= 0 && here != folder_) {
        ++changes_;
        if (afterNotify_) ++changesAfterNotify_;
        const std::string& a = folders_[folder_];
        const std::string& b = folders_[here];
        // Sorted names give both directions one key, so a call and its return add to the same
        // pair.
        const std::string pair = a < b ? a + " <-> " + b : b + " <-> " + a;
        auto found = std::find_if(pairs_.begin(), pairs_.end(),
                                  [&](const std::pair<std::string, long>& p) { return p.first == pair; });
        if (found == pairs_.end())
            pairs_.emplace_back(pair, 1);
        else
            ++found->second;
    }
    folder_ = here;
}

std::string RoadCount::Figure() const {
    std::set<std::string> files, folders;
    for (size_t i = 0; i < files_.size(); ++i) {
        // A function can be made known without being entered on the road; its file is then left
        // out.
        if (!filesSeen_[i]) continue;
        files.insert(files_[i]);
        const size_t slash = files_[i].rfind('/');
        folders.insert(slash == std::string::npos ? "" : files_[i].substr(0, slash));
    }
    std::string figure = "files " + std::to_string(files.size()) + ", folders " +
                         std::to_string(folders.size()) + ", folder changes " +
                         std::to_string(changes_) + " (" + std::to_string(changesAfterNotify_) +
                         " after NotifyEntry)\n";
    std::vector<std::pair<std::string, long>> pairs = pairs_;
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const std::pair<std::string, long>& a,
                        const std::pair<std::string, long>& b) { return a.second > b.second; });
    for (const auto& pair : pairs) figure += "  " + pair.first + " " + std::to_string(pair.second) + "\n";
    figure += "folders:";
    for (const std::string& folder : folders) figure += " " + (folder.empty() ? "." : folder);
    return figure + "\n";
}

std::string RoadCount::Failure() const {
    if (!started_) return "count-road: the run entered no SendFrame(bool), so the road has no start";
    return "count-road: no NotifyEntry(void const*) ended after the first SendFrame(bool)";
}

}  // namespace road
