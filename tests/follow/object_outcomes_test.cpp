// The run's figures from the system's outcomes: failed files and refused
// blocks, counted alike for every object and whatever the words logged.
#include "follow/ObjectOutcomes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays short scripts of outcomes into a follow::ObjectOutcomes and checks the two totals it
// arrives at. Each row of CASES holds a script and its expected totals; Tell turns the script's
// steps into calls in their order. Every row runs as a test of its own with a new counter, so
// nothing carries over between rows.
const ObjectId CAMERA_OBJECT = 0x100, RECORDER_OBJECT = 0x300;

// One outcome: 'T' a notification taken, 'D' done, 'o' a file opened, 'x'
// one that failed to open, 'w' a file written, 'f' one not written, a digit
// a log entry at that level (in the notification when one is taken).
struct Step {
    ObjectId object;
    char what;
};

struct OutcomeCase {
    const char* name;
    std::vector<Step> steps;
    // Counted inside a notification or outside one, for either object.
    int64_t failedFiles;
    // At most one for each notification, however many errors it logs. A failed file accounts for
    // one error line: 'x' with one '1' refuses nothing, while 'x' with two leaves an error over
    // and gives 1.
    int64_t refusedBlocks;
};

// The flag is shared by all objects, so a script must finish one object's notification before it
// takes another's.
void Tell(follow::ObjectOutcomes* outcomes, const std::vector<Step>& steps) {
    bool inNotification = false;
    for (const Step& step : steps) {
        switch (step.what) {
            case 'T':
                inNotification = true;
                outcomes->NotificationTaken(step.object);
                break;
            case 'D':
                inNotification = false;
                outcomes->NotificationDone(step.object, true);
                break;
            case 'o':
            case 'x':
                outcomes->FileOpened(step.object, "/MS/F", step.what == 'o');
                break;
            case 'w':
            case 'f':
                outcomes->FileClosed(step.object, "/MS/F", step.what == 'w');
                break;
            default:
                // The level is the digit's distance from '0', so '1' logs at level 1. A letter
                // with no case above would also land here, as a meaningless level.
                outcomes->Logged(step.object, step.what - '0', "any words", inNotification);
        }
    }
}

const ObjectId C = CAMERA_OBJECT, R = RECORDER_OBJECT;

const OutcomeCase CASES[] = {
    {"files written", {{C, 'T'}, {C, 'o'}, {C, 'w'}, {C, 'o'}, {C, 'w'}, {C, 'D'}}, 0, 0},
    {"an error and no file", {{C, 'T'}, {C, '1'}, {C, 'D'}}, 0, 1},
    {"two errors and no file are one block", {{C, 'T'}, {C, '1'}, {C, '1'}, {C, 'D'}}, 0, 1},
    {"an error beside a file written: a layer refused",
     {{C, 'T'}, {C, '1'}, {C, 'o'}, {C, 'w'}, {C, 'D'}}, 0, 1},
    {"a file that failed to open and its line", {{C, 'T'}, {C, 'x'}, {C, '1'}, {C, 'D'}}, 1, 0},
    {"a file not written and its line",
     {{C, 'T'}, {C, 'o'}, {C, 'f'}, {C, '1'}, {C, 'D'}}, 1, 0},
    {"a failed file and an error more", {{C, 'T'}, {C, 'x'}, {C, '1'}, {C, '1'}, {C, 'D'}}, 1, 1},
    {"another level is no error", {{C, 'T'}, {C, '2'}, {C, 'D'}}, 0, 0},
    {"an error outside a frame", {{C, '1'}, {C, 'T'}, {C, 'D'}}, 0, 0},
    {"a failed file outside a frame", {{C, 'x'}, {C, '1'}, {C, 'T'}, {C, 'D'}}, 1, 0},
    {"each frame counted once, alone",
     {{C, 'T'}, {C, '1'}, {C, 'D'}, {C, 'T'}, {C, 'o'}, {C, 'w'}, {C, 'D'}, {C, 'T'}, {C, '1'}, {C, 'D'}},
     0, 2},
    {"the recorder's failed files and refusals count as the camera object's",
     {{R, 'T'}, {R, 'o'}, {R, 'f'}, {R, 'D'}, {R, 'T'}, {R, '1'}, {R, 'D'}, {C, 'T'}, {C, 'x'}, {C, 'D'}},
     2, 1},
};

class ObjectOutcomesCount : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ObjectOutcomesCount, FailedFilesAndRefusedBlocks) {
    follow::ObjectOutcomes outcomes;
    Tell(&outcomes, GetParam().steps);
    EXPECT_EQ(outcomes.FailedFiles(), GetParam().failedFiles);
    EXPECT_EQ(outcomes.RefusedBlocks(), GetParam().refusedBlocks);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ObjectOutcomesCount, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "files
                             // written" becomes files_written. Row names must still differ after
                             // this, as the framework wants each name once.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
