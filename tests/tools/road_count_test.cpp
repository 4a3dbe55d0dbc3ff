// One frame's road counted from entries and exits given by hand: where the
// road starts and ends, which functions change the folder, and the place of
// an addr2line location in the tree.
#include "tools/road/FunctionNames.h"
#include "tools/road/RoadCount.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// Events apart by ";": "+name@file" enters, "-name@file" leaves; "@" alone
// for a function of no tree file.
std::string Count(const std::string& events, road::RoadCount* count) {
    // Keyed by the whole "name@file" text, so that a function entered again, or left, gets the id
    // that Add gave it at its first mention. The same name in two files makes two functions.
    std::map<std::string, int> known;
    std::istringstream words(events);
    std::string word;
    // A ";" at the very end adds no word, but two in a row would give an empty one, on which
    // substr(1) throws.
    while (std::getline(words, word, ';')) {
        const std::string function = word.substr(1);
        auto found = known.find(function);
        if (found == known.end()) {
            const size_t at = function.find('@');
            // The first "@" parts the name from the file. "std::sort()@" leaves the file empty,
            // which is how the rows write a function that belongs to no folder of the tree.
            found = known.emplace(function, count->Add({function.substr(0, at), function.substr(at + 1)}))
                        .first;
        }
        // Every sign other than "+" counts as leaving, so a mistyped sign in a row would pass as
        // an exit.
        if (word[0] == '+')
            count->Enter(found->second);
        else
            count->Exit(found->second);
    }
    // The figure is asked for only once the road has ended. Otherwise the reason comes back in the
    // same string, so one column of the table can hold either.
    return count->Ended() ? count->Figure() : count->Failure();
}

// The second row traced: SendFrame puts the road in rig, and its return changes nothing. Deliver
// goes to host (1), NotifyEntry to object (2), and its return to host (3) ends the road. That
// makes 3 changes, 2 of them after NotifyEntry, as the change made by entering it counts too.
TEST(RoadCount, CountsFromTheFirstSendFrameToTheEndOfTheFirstNotifyEntryAfterIt) {
    // In the fourth row both SendFrame and Run return to callers that were never seen entering, so
    // the folder stays rig. The next call, D in host, is then change 3 after the two that P made,
    // and R.cpp is not among the 4 files.
    const struct {
        const char* name;
        // A start needs SendFrame(bool) as a member: the row without a start does enter a plain
        // SendFrame(bool). In the last row the inner NotifyEntry returns while the outer one is
        // still open, so nothing ends.
        const char* events;
        // A pair counts both directions together under its names in alphabetical order. The pairs
        // run from the highest count down and add up to the folder changes, as 2 + 1 = 3 in the
        // second row. The last line lists the folders alphabetically.
        const char* figure;
    } rows[] = {
        {"a call into another folder and its return change it twice",
         "+C::SendFrame(bool)@rig/C.cpp;+NotifyEntry(void const*)@object/E.cpp"
         ";-NotifyEntry(void const*)@object/E.cpp",
         "files 2, folders 2, folder changes 2 (2 after NotifyEntry)\n"
         "  object <-> rig 2\n"
         "folders: object rig\n"},
        {"what comes before the first SendFrame and after the end is not counted",
         "+NotifyEntry(void const*)@object/E.cpp;+F()@show/F.cpp;-F()@show/F.cpp"
         ";-NotifyEntry(void const*)@object/E.cpp"
         ";+C::SendFrame(bool)@rig/C.cpp;-C::SendFrame(bool)@rig/C.cpp"
         ";+Q::Deliver()@host/Q.cpp;+NotifyEntry(void const*)@object/E.cpp"
         ";-NotifyEntry(void const*)@object/E.cpp;-Q::Deliver()@host/Q.cpp"
         ";+C::SendFrame(bool)@rig/C.cpp;+F()@show/F.cpp",
         "files 3, folders 3, folder changes 3 (2 after NotifyEntry)\n"
         "  host <-> object 2\n"
         "  host <-> rig 1\n"
         "folders: host object rig\n"},
        {"headers and the library leave the folder as it was, also when they call back",
         "+C::SendFrame(bool)@rig/C.cpp;+std::sort()@;+Less()@rig/L.cpp;-Less()@rig/L.cpp"
         ";+Less()@rig/L.cpp;-Less()@rig/L.cpp;-std::sort()@;+Band::Rows()@"
         ";+NotifyEntry(void const*)@object/E.cpp;-NotifyEntry(void const*)@object/E.cpp"
         ";-Band::Rows()@",
         "files 3, folders 2, folder changes 2 (2 after NotifyEntry)\n"
         "  object <-> rig 2\n"
         "folders: object rig\n"},
        {"a return past the first function keeps its folder until the next call",
         "+C::SendFrame(bool)@rig/C.cpp;+P()@host/P.cpp;-P()@host/P.cpp;-C::SendFrame(bool)@rig/C.cpp"
         ";-Run()@tools/runner/R.cpp;+D()@host/D.cpp;+NotifyEntry(void const*)@object/E.cpp"
         ";-NotifyEntry(void const*)@object/E.cpp",
         "files 4, folders 3, folder changes 5 (2 after NotifyEntry)\n"
         "  host <-> rig 3\n"
         "  host <-> object 2\n"
         "folders: host object rig\n"},
        {"a NotifyEntry inside a NotifyEntry ends nothing; a member NotifyEntry ends too",
         "+C::SendFrame(bool)@rig/C.cpp;+NotifyEntry(void const*)@object/E.cpp"
         ";+R::NotifyEntry(void const*)@recorder/E.cpp;-R::NotifyEntry(void const*)@recorder/E.cpp"
         ";-NotifyEntry(void const*)@object/E.cpp;+F()@show/F.cpp",
         "files 3, folders 3, folder changes 4 (4 after NotifyEntry)\n"
         "  object <-> rig 2\n"
         "  object <-> recorder 2\n"
         "folders: object recorder rig\n"},
        {"a name that only ends in NotifyEntry starts the changes after it but ends nothing",
         "+C::SendFrame(bool)@rig/C.cpp;+PreNotifyEntry(void const*)@host/P.cpp"
         ";-PreNotifyEntry(void const*)@host/P.cpp;+NotifyEntry(void const*)@object/E.cpp"
         ";-NotifyEntry(void const*)@object/E.cpp",
         "files 3, folders 3, folder changes 4 (4 after NotifyEntry)\n"
         "  host <-> rig 2\n"
         "  object <-> rig 2\n"
         "folders: host object rig\n"},
        {"equal counts keep the order first met; a file at the top is folder .",
         "+C::SendFrame(bool)@rig/C.cpp;+M()@main.cpp;+A()@a/A.cpp;-A()@a/A.cpp;-M()@main.cpp"
         ";+NotifyEntry(void const*)@object/E.cpp;-NotifyEntry(void const*)@object/E.cpp",
         "files 4, folders 4, folder changes 6 (2 after NotifyEntry)\n"
         "   <-> rig 2\n"
         "   <-> a 2\n"
         "  object <-> rig 2\n"
         "folders: . a object rig\n"},
        {"no SendFrame: no start",
         "+NotifyEntry(void const*)@object/E.cpp;-NotifyEntry(void const*)@object/E.cpp"
         ";+SendFrame(bool)@rig/C.cpp",
         "count-road: the run entered no SendFrame(bool), so the road has no start"},
        {"no NotifyEntry that ends after it: no end",
         "+C::SendFrame(bool)@rig/C.cpp;+NotifyEntry(void const*)@object/E.cpp"
         ";+NotifyEntry(void const*)@object/E.cpp;-NotifyEntry(void const*)@object/E.cpp",
         "count-road: no NotifyEntry(void const*) ended after the first SendFrame(bool)"},
    };
    // A new RoadCount for each row, because a road that has ended takes in nothing more and would
    // hand its figure on to the next row.
    for (const auto& row : rows) {
        road::RoadCount count;
        EXPECT_EQ(Count(row.events, &count), row.figure) << row.name;
    }
}

// The end has to hold for good: a process goes on calling functions after its first frame, and
// they must not change a figure that is already complete.
TEST(RoadCount, IgnoresEverythingAfterTheEnd) {
    road::RoadCount count;
    const std::string figure =
        Count("+C::SendFrame(bool)@rig/C.cpp;+NotifyEntry(void const*)@object/E.cpp"
              ";-NotifyEntry(void const*)@object/E.cpp",
              &count);
    // A function in a third folder, so that a leak would show. Counted, its entry and exit would
    // turn 2 files, 2 folders and 2 changes into 3, 3 and 4.
    const int other = count.Add({"F()", "show/F.cpp"});
    count.Enter(other);
    count.Exit(other);
    // This also proves that the saved text is a figure: had the road not ended, Count would have
    // returned the failure text.
    EXPECT_TRUE(count.Ended());
    EXPECT_EQ(count.Figure(), figure);
}

// The root must match as a whole directory name, so "/no/such/treehouse" is outside
// "/no/such/tree". Below it, "build" and "build-road" are left out, and so are headers, whose code
// then stays in the folder of its caller.
TEST(RoadTreeFile, KeepsOnlyTheTreesCppFilesOutsideItsBuildFolders) {
    const struct {
        const char* location;
        // The path from the root without the line number, or empty for no tree file, the same
        // empty file that the "@" events pass to Add.
        const char* file;
    } rows[] = {
        {"/no/such/tree/host/Medium.cpp:12", "host/Medium.cpp"},
        {"/no/such/tree/rig/sensor/Frame.cpp:7 (discriminator 2)", "rig/sensor/Frame.cpp"},
        {"/no/such/tree/top.cpp:1", "top.cpp"},
        {"/no/such/tree/host/Medium.h:3", ""},
        {"/no/such/tree/build-road/generated/Version.cpp:1", ""},
        {"/no/such/tree/build/x.cpp:1", ""},
        {"/no/such/treehouse/host/Medium.cpp:12", ""},
        {"/usr/include/c++/12/bits/stl_vector.h:1287", ""},
        {"??:0", ""},
        {"??:?", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(road::TreeFile(row.location, "/no/such/tree"), row.file) << row.location;
}

}  // namespace
