// What the system tells its outcome listeners: the files opened on the
// medium to be written and how each ended, as the medium saw them, and the
// log's entries with their level, each with the object whose entry ran.
#include "host/Outcomes.h"
#include "host/System.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/Medium.h"
#include "platform/Console.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// Every outcome as one line, in the order told.
class Transcript : public host::OutcomeListener {
  public:
    void NotificationTaken(ObjectId object) override { Add(object, "taken"); }
    void NotificationDone(ObjectId object, bool answered) override {
        Add(object, answered ? "done, answered" : "done, not answered");
    }
    void FileOpened(ObjectId object, const char* path, bool opened) override {
        Add(object, std::string(opened ? "opened " : "not opened ") + path);
    }
    void FileClosed(ObjectId object, const char* path, bool written) override {
        Add(object, std::string(written ? "written " : "not written ") + path);
    }
    void Logged(ObjectId object, int level, const char* text, bool inNotification) override {
        Add(object, "level " + std::to_string(level) + (inNotification ? " in frame: " : ": ") +
                        text);
    }
    std::vector<std::string> lines;

  private:
    // The identifier is written in hex as an unsigned number: 0x300 gives "300 ", and the one
    // reported while no entry runs gives "ffffffff ". Eight digits, the space and the terminator
    // take 10 of the 16 bytes.
    void Add(ObjectId object, const std::string& what) {
        char id[16];
        std::snprintf(id, sizeof id, "%x ", static_cast<unsigned>(object));
        lines.push_back(id + what);
    }
};

class Outcomes : public testsupport::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
        // Added last, so that nothing done in preparing the medium can appear in a test's
        // transcript.
        host::AddOutcomeListener(&told_);
    }
    void TearDown() override {
        // The host was given a pointer to told_, which dies with the fixture, so it is taken back
        // first.
        host::RemoveOutcomeListener(&told_);
        HostTest::TearDown();
    }
    testsupport::ScratchDir medium_;
    testsupport::ScratchDir elsewhere_;
    Transcript told_;
};

const char* const A = "/MS/OPEN-R/MW/DATA/P/A.BMP";

TEST_F(Outcomes, AFileWrittenOnTheMediumIsOpenedThenWritten) {
    FILE* file = std::fopen(A, "w");
    ASSERT_NE(file, nullptr);
    std::fwrite("abc", 1, 3, file);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(told_.lines, (std::vector<std::string>{"ffffffff opened /MS/OPEN-R/MW/DATA/P/A.BMP",
                                                     "ffffffff written /MS/OPEN-R/MW/DATA/P/A.BMP"}));
}

TEST_F(Outcomes, OnlyFilesOnTheMediumOpenedToBeWrittenAreTold) {
    // Creates the file, since "r" and "r+" do not open one that does not exist; the lines this
    // adds are then cleared.
    std::fclose(std::fopen(A, "w"));
    told_.lines.clear();
    FILE* read = std::fopen(A, "r");
    ASSERT_NE(read, nullptr);
    std::fclose(read);
    FILE* other = std::fopen(elsewhere_.File("x").c_str(), "w");
    ASSERT_NE(other, nullptr);
    std::fclose(other);
    EXPECT_EQ(told_.lines, std::vector<std::string>{});
    for (const char* mode : {"a", "r+", "wb"}) {
        FILE* file = std::fopen(A, mode);
        ASSERT_NE(file, nullptr) << mode;
        std::fclose(file);
    }
    // Three modes, each telling one open and one close.
    EXPECT_EQ(told_.lines.size(), 6u);
}

TEST_F(Outcomes, AFileThatCannotBeOpenedEndsThere) {
    // The directory does not exist, so fopen gives null. With no stream there is no close to tell,
    // hence one line and not a pair.
    EXPECT_EQ(std::fopen("/MS/OPEN-R/NO/SUCH/B.BMP", "w"), nullptr);
    EXPECT_EQ(told_.lines, std::vector<std::string>{"ffffffff not opened /MS/OPEN-R/NO/SUCH/B.BMP"});
}

// The medium on /dev: its "full" takes the stream's bytes into its buffer,
// and the close that writes them fails.
TEST_F(Outcomes, AFileWhoseBytesDoNotReachTheMediumIsNotWritten) {
    // /MS/full now maps to /dev/full, which opens as usual but fails writes with ENOSPC. Three
    // bytes fit the buffer, so the first real write happens inside fclose.
    host::SetMediumDirectory("/dev");
    FILE* file = std::fopen("/MS/full", "w");
    ASSERT_NE(file, nullptr);
    std::fwrite("abc", 1, 3, file);
    EXPECT_NE(std::fclose(file), 0);
    EXPECT_EQ(told_.lines,
              (std::vector<std::string>{"ffffffff opened /MS/full", "ffffffff not written /MS/full"}));
}

TEST_F(Outcomes, AWriteThatFailsLeavesTheFileNotWrittenEvenIfTheCloseSucceeds) {
    host::SetMediumDirectory("/dev");
    FILE* file = std::fopen("/MS/full", "w");
    ASSERT_NE(file, nullptr);
    // Two whole buffers: written past the buffer, straight to /dev/full,
    // leaving nothing in it for the close to fail on.
    const std::vector<char> bytes(2 * host::MEDIUM_STREAM_BUFFER_SIZE, 'x');
    // fwrite comes up short here, and fclose then returns 0 with nothing left to flush. The
    // outcome cannot rest on the close's result alone: a failed write has to be remembered until
    // the file is closed.
    EXPECT_LT(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    EXPECT_EQ(std::fclose(file), 0);
    ASSERT_EQ(told_.lines.size(), 2u);
    EXPECT_EQ(told_.lines[1], "ffffffff not written /MS/full");
}

TEST_F(Outcomes, EachOutcomeNamesTheObjectWhoseEntryRanAndTheLogSaysWhetherInAFrame) {
    // The second argument marks the entry as a notification's, which gives the "taken" line; the
    // one to EntryEnds chooses between "answered" and "not answered".
    host::Current().Outcomes().EntryBegins(0x300, true);
    FILE* file = std::fopen(A, "w");
    ASSERT_NE(file, nullptr);
    SysLog(1, "%s %d", "logged", 7);
    host::Current().Outcomes().EntryEnds(true);
    // Closed after its entry: still the file of the object that opened it.
    std::fclose(file);
    // An entry that is no notification tells neither its beginning nor its end, so the false given
    // to EntryEnds leaves no line here; after the notification that follows, the same false gives
    // "done, not answered".
    host::Current().Outcomes().EntryBegins(0x100, false);
    SysLog(2, "at init");
    host::Current().Outcomes().EntryEnds(false);
    host::Current().Outcomes().EntryBegins(0x100, true);
    host::Current().Outcomes().EntryEnds(false);
    // No entry is running, so the object is ffffffff and not 100, the last one that ran.
    SysLog(1, "outside");
    EXPECT_EQ(told_.lines, (std::vector<std::string>{
                               "300 taken",
                               "300 opened /MS/OPEN-R/MW/DATA/P/A.BMP",
                               "300 level 1 in frame: logged 7",
                               "300 done, answered",
                               "300 written /MS/OPEN-R/MW/DATA/P/A.BMP",
                               "100 level 2: at init",
                               "100 taken",
                               "100 done, not answered",
                               "ffffffff level 1: outside",
                           }));
}

TEST_F(Outcomes, ARemovedListenerIsToldNothingMore) {
    Transcript other;
    // told_ hears both messages and `other` the first alone. `other` is a local and must be
    // removed before it goes out of scope.
    host::AddOutcomeListener(&other);
    SysLog(1, "both");
    host::RemoveOutcomeListener(&other);
    SysLog(1, "one");
    EXPECT_EQ(other.lines, std::vector<std::string>{"ffffffff level 1: both"});
    EXPECT_EQ(told_.lines.size(), 2u);
}

}  // namespace
