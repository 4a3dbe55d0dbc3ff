// Where the runner finds object images: each --object-path in the order
// given, then beside the runner; --list-objects says what it finds there. A
// name no directory has, a name that cannot be one or a path that is no
// directory is a bad option (status 2); an image found and refused is a
// fault (status 3), said in the object's terms.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "host/ModuleFile.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tests/support/ScratchDir.h"

namespace {

using testsupport::HostRun;
using testsupport::RunHost;

std::string BuiltImage(const std::string& name) { return testsupport::BuiltObject(name).image; }

void LinkImage(const std::string& image, const std::string& path) {
    ASSERT_EQ(symlink(image.c_str(), path.c_str()), 0) << path;
}

// An ELF header of 64 bytes built by hand: a shared object of `machine`,
// of the word size and byte order given.
std::string ElfHeader(int elfClass, bool big, int machine) {
    std::string bytes(64, '\0');
    bytes[0] = 0x7f;
    bytes[1] = 'E';
    bytes[2] = 'L';
    bytes[3] = 'F';
    bytes[4] = static_cast<char>(elfClass);
    bytes[5] = static_cast<char>(big ? 2 : 1);
    bytes[6] = 1;
    auto word = [&](int at, int value) {
        bytes[at + (big ? 1 : 0)] = static_cast<char>(value & 0xff);
        bytes[at + (big ? 0 : 1)] = static_cast<char>(value >> 8);
    };
    word(16, 3);  // ET_DYN
    word(18, machine);
    return bytes;
}

const std::string THIS_RUNNER = host::DescribeBuild(host::OwnModuleFile());
// A 32-bit big-endian CPU this runner is not: MIPS, as a robot's, unless the
// runner runs on one itself.
const bool ON_MIPS = host::OwnModuleFile().machine == 8;
const int OTHER_MACHINE = ON_MIPS ? 20 : 8;
const std::string OTHER_CPU = ON_MIPS ? "32-bit PowerPC big-endian" : "32-bit MIPS big-endian";

TEST(ObjectPath, EachDirectoryIsSearchedInTheOrderGivenThenBesideTheRunner) {
    testsupport::ScratchDir dir;
    ASSERT_EQ(mkdir(dir.File("A").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.File("B").c_str(), 0755), 0);
    LinkImage(BuiltImage("recorder"), dir.File("A/recorder.so"));
    LinkImage(BuiltImage("vedrolux"), dir.File("B/vedrolux.so"));
    // B's vedrolux is found before A's, which is no module: A comes first.
    HostRun both = RunHost({"--objects", "vedrolux,recorder", "--object-path", dir.File("A"),
                            "--object-path", dir.File("B"), "--instant", "--frames", "2"},
                           dir.Path());
    EXPECT_EQ(both.status, 0) << both.log;
    testsupport::WriteFile(dir.File("A/vedrolux.so"), "not a module\n");
    HostRun first = RunHost({"--objects", "vedrolux", "--object-path", dir.File("A"),
                             "--object-path", dir.File("B"), "--medium", "M"},
                            dir.Path());
    EXPECT_EQ(first.status, 3);
    EXPECT_EQ(first.log, "vedrolux-host: object image " + dir.File("A/vedrolux.so") +
                             ": a file that is no module (no ELF header)\n");
    EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
    // Neither has it: the runner's own directory has.
    HostRun beside = RunHost({"--objects", "recorder", "--object-path", dir.File("B"),
                              "--instant", "--frames", "1"},
                             dir.Path());
    EXPECT_EQ(beside.status, 0) << beside.log;
}

TEST(ObjectPath, ListObjectsGivesEachImageInTheOrderSearched) {
    testsupport::ScratchDir dir;
    ASSERT_EQ(mkdir(dir.File("A").c_str(), 0755), 0);
    LinkImage(BuiltImage("recorder"), dir.File("A/recorder.so"));
    testsupport::WriteFile(dir.File("A/mips.so"), ElfHeader(1, true, OTHER_MACHINE));
    testsupport::WriteFile(dir.File("A/notes.so"), "text\n");
    testsupport::WriteFile(dir.File("A/notes.txt"), "not an image: another suffix\n");
    HostRun run = RunHost({"--list-objects", "--object-path", dir.File("A")}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    const std::vector<std::string> lines = testsupport::Lines(run.console);
    ASSERT_GE(lines.size(), 5u) << run.console;
    EXPECT_EQ(lines[0], "mips  -  -  " + OTHER_CPU + "  " + dir.File("A/mips.so") +
                            "  (not loaded: built for " + OTHER_CPU + "; this runner is " +
                            THIS_RUNNER + ")");
    EXPECT_EQ(lines[1], "notes  -  -  -  " + dir.File("A/notes.so") +
                            "  (not loaded: a file that is no module (no ELF header))");
    EXPECT_EQ(lines[2], "recorder  mCOOP  6  " + THIS_RUNNER + "  " + dir.File("A/recorder.so"));
    // Beside the runner: its recorder is not the one --objects takes.
    EXPECT_EQ(testsupport::CountLines(run.console, "/recorder.so  (not loaded: an earlier "
                                                   "directory's recorder.so is the one --objects "
                                                   "takes)"),
              1)
        << run.console;
    EXPECT_EQ(testsupport::CountLines(run.console, "vedrolux  mCOOP  8  " + THIS_RUNNER + "  " +
                                                       BuiltImage("vedrolux")),
              1)
        << run.console;
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;  // DIR stands for the scratch directory
    int status;
    const char* line;  // DIR as above, RUNNER for the runner's directory
};

class ObjectRefused : public ::testing::TestWithParam<Refusal> {};

std::string Filled(std::string text, const std::string& dir, const std::string& runner) {
    for (size_t at; (at = text.find("OTHER")) != std::string::npos;) text.replace(at, 5, OTHER_CPU);
    for (size_t at; (at = text.find("RUNNER")) != std::string::npos;) text.replace(at, 6, runner);
    for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir);
    return text;
}

TEST_P(ObjectRefused, BeforeAnythingRunsWithOneLine) {
    const Refusal& c = GetParam();
    testsupport::ScratchDir dir;
    testsupport::WriteFile(dir.File("mips.so"), ElfHeader(1, true, OTHER_MACHINE));
    testsupport::WriteFile(dir.File("mipsel64.so"), ElfHeader(2, false, 8));
    testsupport::WriteFile(dir.File("text.so"), "#!/bin/sh\n");
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(Filled(arg, dir.Path(), ""));
    args.push_back("--medium");
    args.push_back("M");
    HostRun run = RunHost(args, dir.Path());
    const std::string runner = BuiltImage("x").substr(0, BuiltImage("x").rfind('/'));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.console, "");
    // A refused image's line ends with what this runner is.
    EXPECT_EQ(run.log, "vedrolux-host: " + Filled(c.line, dir.Path(), runner) +
                           (c.status == 3 ? THIS_RUNNER : "") + "\n");
    EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectRefused,
    ::testing::Values(
        Refusal{"NoImageOfThatName", {"--objects", "recoder", "--object-path", "DIR"}, 2,
                "--objects: no object image recoder.so in DIR and RUNNER"},
        Refusal{"ASpaceInAName", {"--objects", "vedrolux, recorder"}, 2,
                "--objects 'vedrolux, recorder': ' recorder' cannot be an image's name: it holds "
                "a space"},
        Refusal{"AnEmptyName", {"--objects", "vedrolux,,recorder"}, 2,
                "--objects 'vedrolux,,recorder': a name is empty"},
        Refusal{"APathThatIsMissing", {"--object-path", "DIR/none"}, 2,
                "--object-path DIR/none: No such file or directory"},
        Refusal{"APathThatIsAFile", {"--object-path", "DIR/text.so"}, 2,
                "--object-path DIR/text.so: not a directory"},
        Refusal{"AnImageOfAnotherCpu", {"--objects", "mips", "--object-path", "DIR"}, 3,
                "object image DIR/mips.so: built for OTHER; this runner is "},
        Refusal{"AnImageOfAnotherWordSize", {"--objects", "mipsel64", "--object-path", "DIR"}, 3,
                "object image DIR/mipsel64.so: built for 64-bit MIPS little-endian; this runner "
                "is "}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(ObjectPath, AModuleWithoutAnObjectImageOrAFileThatIsNoneIsRefusedAsAFault) {
    testsupport::ScratchDir dir;
    LinkImage(VEDROLUX_NOT_AN_OBJECT, dir.File("plain.so"));
    testsupport::WriteFile(dir.File("text.so"), "#!/bin/sh\n");
    for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
             {"plain", "no object image in it: it defines no OBJECT_IMAGE"},
             {"text", "a file that is no module (no ELF header)"}}) {
        HostRun run =
            RunHost({"--objects", name, "--object-path", dir.Path(), "--medium", "M"}, dir.Path());
        EXPECT_EQ(run.status, 3) << name;
        EXPECT_EQ(run.log, "vedrolux-host: object image " + dir.File(name + ".so") + ": " + why + "\n");
        EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
    }
}

}  // namespace
