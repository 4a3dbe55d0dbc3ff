// The lifecycle script's parser: each step, and each bad form refused with
// one line that names it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tools/runner/LifecycleScript.h"

namespace {

// A script text goes through the parser once for each row of CASES, and the test compares the
// returned flag, the error line and the steps; a second table checks the upper bound ScriptFrames
// works out from finished steps, and a last test the script built when only a frame count is
// given. These three steps and the helpers Frames and At write the expected steps in short. The 0
// is only a filler: a count is compared for FRAMES steps alone.
const runner::ScriptStep START = {runner::ScriptStep::START, 0};
const runner::ScriptStep STOP = {runner::ScriptStep::STOP, 0};
const runner::ScriptStep DESTROY = {runner::ScriptStep::DESTROY, 0};
runner::ScriptStep Frames(int64_t count) { return {runner::ScriptStep::FRAMES, count}; }
// The brace list sets the kind and the frame count, so the time is assigned by name afterwards:
// At(250) is an AT step with 0 frames and 250 milliseconds.
runner::ScriptStep At(int64_t milliseconds) {
    runner::ScriptStep step = {runner::ScriptStep::AT, 0};
    step.milliseconds = milliseconds;
    return step;
}

// A row expects either an error or steps. An empty `error` also means that the parser must return
// true; a refused row leaves `steps` empty, and the test doesn't look at them. The frame limit
// holds for each step and for their sum: 4294967294 + 1 passes, 4294967295 + 1 is refused. Times
// may repeat but not fall: at:0 twice passes, at:299 after at:300 does not.
struct ScriptCase {
    const char* name;
    std::string text;
    std::string error;  // empty: accepted as `steps`
    std::vector<runner::ScriptStep> steps;
};

// One row a case.
// clang-format off
const ScriptCase CASES[] = {
    {"one step", "start", "", {START}},
    {"every kind", "start,frames:2,stop,frames:1,start,frames:3,stop,destroy", "",
     {START, Frames(2), STOP, Frames(1), START, Frames(3), STOP, DESTROY}},
    {"no frames", "frames:0", "", {Frames(0)}},
    {"the most frames", "frames:4294967295", "", {Frames(4294967295LL)}},
    {"the most frames in two steps", "frames:4294967294,stop,frames:1", "",
     {Frames(4294967294LL), STOP, Frames(1)}},
    {"frames past 32 bits", "frames:4294967296",
     "--lifecycle: 'frames:4294967296' needs a whole number of frames from 0 to 4294967295, as in frames:3", {}},
    {"steps past 32 bits together", "frames:4294967295,start,frames:1",
     "--lifecycle: the frames:K steps ask for 4294967296 frames, more than 4294967295 in all", {}},
    {"the latest time", "at:4294967295", "", {At(4294967295LL)}},
    {"empty", "", "--lifecycle: the script is empty", {}},
    {"an empty step", "start,,stop", "--lifecycle: unknown step '' (start, stop, destroy, frames:K, at:MS)", {}},
    {"a trailing comma", "start,", "--lifecycle: unknown step '' (start, stop, destroy, frames:K, at:MS)", {}},
    {"a leading comma", ",start", "--lifecycle: unknown step '' (start, stop, destroy, frames:K, at:MS)", {}},
    {"a capital", "Start", "--lifecycle: unknown step 'Start' (start, stop, destroy, frames:K, at:MS)", {}},
    {"a space", "start, stop", "--lifecycle: unknown step ' stop' (start, stop, destroy, frames:K, at:MS)", {}},
    {"frames without a count", "frames:",
     "--lifecycle: 'frames:' needs a whole number of frames from 0 to 4294967295, as in frames:3", {}},
    {"frames without a colon", "frames", "--lifecycle: unknown step 'frames' (start, stop, destroy, frames:K, at:MS)", {}},
    {"negative frames", "frames:-1",
     "--lifecycle: 'frames:-1' needs a whole number of frames from 0 to 4294967295, as in frames:3", {}},
    {"frames with a tail", "frames:2x",
     "--lifecycle: 'frames:2x' needs a whole number of frames from 0 to 4294967295, as in frames:3", {}},
    {"a time", "start,at:250,stop", "", {START, At(250), STOP}},
    {"times at once and later", "at:0,start,at:0,stop,at:10", "", {At(0), START, At(0), STOP, At(10)}},
    {"a time going back", "start,at:300,stop,at:299",
     "--lifecycle: 'at:299' comes after at:300: times only go forward", {}},
    {"a time without milliseconds", "at:",
     "--lifecycle: 'at:' needs a whole number of milliseconds from 0 to 4294967295, as in at:500", {}},
    {"a time in seconds", "at:1.5",
     "--lifecycle: 'at:1.5' needs a whole number of milliseconds from 0 to 4294967295, as in at:500", {}},
    {"a time past 32 bits", "at:4294967296",
     "--lifecycle: 'at:4294967296' needs a whole number of milliseconds from 0 to 4294967295, as in at:500", {}},
    {"a time past the clock", "at:9223372036854776",
     "--lifecycle: 'at:9223372036854776' needs a whole number of milliseconds from 0 to 4294967295, as in at:500", {}},
    {"a step after destroy", "start,destroy,start",
     "--lifecycle: 'start' comes after destroy, which is final", {}},
    {"frames after destroy", "destroy,frames:1",
     "--lifecycle: 'frames:1' comes after destroy, which is final", {}},
    {"destroy twice", "start,stop,destroy,destroy",
     "--lifecycle: 'destroy' comes after destroy, which is final", {}},
    {"frames past 64 bits", "frames:9223372036854775808",
     "--lifecycle: 'frames:9223372036854775808' needs a whole number of frames from 0 to 4294967295, as in frames:3", {}},
};
// clang-format on

class LifecycleScriptParse : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LifecycleScriptParse, GivesTheStepsOrOneLine) {
    const ScriptCase& c = GetParam();
    std::vector<runner::ScriptStep> steps = {DESTROY};  // replaced, never appended to
    std::string error;
    // The expected result is derived from the error text, so a new row needs no flag of its own.
    EXPECT_EQ(runner::ParseLifecycleScript(c.text, &steps, &error), c.error.empty());
    // Compared for accepted scripts too: success must leave the error empty.
    EXPECT_EQ(error, c.error);
    if (!c.error.empty()) return;
    // ASSERT, not EXPECT: the loop below indexes both vectors by the same i, and a parser giving
    // more steps than the row has would make it read past the end of c.steps.
    ASSERT_EQ(steps.size(), c.steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, c.steps[i].kind) << "step " << i;
        // Count and time are compared only for the kind that uses them, so what the parser leaves
        // in the other field is not fixed by this test.
        if (steps[i].kind == runner::ScriptStep::FRAMES) {
            EXPECT_EQ(steps[i].frames, c.steps[i].frames) << "step " << i;
        }
        if (steps[i].kind == runner::ScriptStep::AT) {
            EXPECT_EQ(steps[i].milliseconds, c.steps[i].milliseconds) << "step " << i;
        }
    }
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so "frames past 32
// bits" becomes frames_past_32_bits. Two rows must still differ after this, since GoogleTest
// refuses duplicate names.
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) {
    std::string name;
    // The cast keeps a char with a negative value out of isalnum, whose behaviour is undefined for
    // it.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Each row becomes a test of its own, such as
// Forms/LifecycleScriptParse.GivesTheStepsOrOneLine/one_step, and can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Forms, LifecycleScriptParse, ::testing::ValuesIn(CASES), CaseName);

// The most frames a script can deliver, in frames: a clocked or paced
// camera gives one per frame time (1/30 s) up to the last at:, an instant
// one one per handled frame's millisecond; one more may be on its way.
TEST(LifecycleScriptFrames, CountsFramesNotMilliseconds) {
    struct Row {
        const char* name;
        std::vector<runner::ScriptStep> steps;
        rig::CameraTiming timing;
        int64_t frames;
    };
    // Clocked, 1000 ms hold 1000 * 30 / 1000 = 30 frame times, and one more makes 31; instant,
    // they hold 1000, so 1001. With both kinds of step the parts add up: at:100 gives 3, frames:4
    // gives 4, and one more makes 8. A script without at: gets no extra frame, so 3 + 2 stays 5.
    const Row rows[] = {
        {"frames alone", {START, Frames(3), STOP, Frames(2)}, rig::CAMERA_CLOCKED, 5},
        {"a second, clocked", {START, At(1000), STOP}, rig::CAMERA_CLOCKED, 31},
        {"a second, paced", {START, At(1000), STOP}, rig::CAMERA_PACED, 31},
        {"a second, instant", {START, At(1000), STOP}, rig::CAMERA_INSTANT, 1001},
        {"1000 s, clocked", {START, At(1000000), STOP, DESTROY}, rig::CAMERA_CLOCKED, 30001},
        {"a time and frames", {START, At(100), Frames(4), STOP}, rig::CAMERA_CLOCKED, 8},
    };
    for (const Row& row : rows)
        EXPECT_EQ(runner::ScriptFrames(row.steps, row.timing), row.frames) << row.name;
}

TEST(LifecycleDefaultScript, StartsDeliversStopsAndDestroys) {
    const std::vector<runner::ScriptStep> steps = runner::DefaultScript(5);
    // The checks below index four steps, so a shorter script must end the test here.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, runner::ScriptStep::START);
    EXPECT_EQ(steps[1].kind, runner::ScriptStep::FRAMES);
    EXPECT_EQ(steps[1].frames, 5);
    EXPECT_EQ(steps[2].kind, runner::ScriptStep::STOP);
    EXPECT_EQ(steps[3].kind, runner::ScriptStep::DESTROY);
}

}  // namespace
