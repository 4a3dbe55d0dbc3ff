/*
 * Builds the runner's option table, reads the command line through it into a RunnerOptions, and
 * words the --help text and exit statuses. The table rows carry closures that hold a pointer into
 * the caller's RunnerOptions, so that object has to outlive the table. ParseOptions makes two
 * passes: ParseToolOptions applies single options through those closures, then CheckCombinations
 * judges the filled struct, since one option alone cannot show a conflict with another. Usage
 * builds the same table over a throwaway struct, which keeps help and parser in step. Fields that
 * start at -1 and the *Given flags record whether an option appeared, and the second pass relies
 * on them.
 */
#include "tools/runner/Options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "follow/RunRecording.h"
#include "sources/InputKinds.h"
#include "tools/common/SizeValue.h"
#include "tools/common/WholeNumber.h"
#include "tools/runner/LifecycleScript.h"

namespace runner {

namespace {

// At most a day a file: nothing longer is a medium.
const common::WholeRange MEDIUM_LATENCY_RANGE = {0, 86400000};
// Neither this range nor the latency's reaches below zero, because -1 in RunnerOptions means the
// option was not given and CheckCombinations tests for >= 0. A range that let negative values in
// would make a given option look absent. The upper bound does not fit in 32 bits, hence the LL and
// the int64_t target.
const common::WholeRange MEDIUM_SPEED_RANGE = {1, 1000000000000LL};

// The option sets `target` to `value`.
std::function<bool(const std::vector<std::string>&, std::string*)> Sets(bool* target) {
    // The pointer is captured by value and written when the option is met, long after Sets has
    // returned. It therefore has to point into the RunnerOptions the table was made for, not at a
    // local of the function that adds the row.
    return [target](const std::vector<std::string>&, std::string*) {
        *target = true;
        return true;
    };
}
// Stores the text as given and cannot fail, so whatever reads the field later has to cope with a
// bad path or script. It reads values[0] without looking at the count, so it belongs only on rows
// declared ONE, never on a FLAG, which carries no value.
std::function<bool(const std::vector<std::string>&, std::string*)> Takes(std::string* target) {
    return [target](const std::vector<std::string>& values, std::string*) {
        *target = values[0];
        return true;
    };
}

// The name is checked before anything is stored, so a refused scene leaves the options as they
// were.
bool ApplyScene(const std::string& name, RunnerOptions* options, std::string* error) {
    if (!sources::IsScene(name)) {
        *error = "--scene: unknown scene '" + name +
                 "' (known scenes: " + sources::SceneNamesText() + ")";
        return false;
    }
    options->scene = name;
    // The scene field starts out with a default name and cannot show whether the user chose one.
    // This flag can, even when the user names the default scene, and CheckCombinations uses it to
    // refuse --scene beside --input.
    options->sceneGiven = true;
    return true;
}

// Refuses in two stages with different messages: text that is not of the form WxH first, then a
// well-formed size the camera cannot have, for which CheckFrameSize supplies the reason. Width,
// height and sizeGiven change together or not at all.
bool ApplySize(const std::string& text, RunnerOptions* options, std::string* error) {
    int64_t width, height;
    std::string reason;
    if (!common::ParseSize(text, &width, &height)) {
        *error = "--size needs WxH, e.g. 160x120, not '" + text + "'";
        return false;
    }
    if (!rig::sensor::CheckFrameSize(width, height, &reason)) {
        *error = "--size " + reason;
        return false;
    }
    // The numbers stay in 64 bits until CheckFrameSize has accepted them. Narrowing them before
    // that check could turn a huge number into a small one that passes.
    options->width = static_cast<int32_t>(width);
    options->height = static_cast<int32_t>(height);
    options->sizeGiven = true;
    return true;
}

// A whole-number option's value within its range; refused with the range
// and the value. `what` names the unit as the help does: "whole milliseconds".
std::function<bool(const std::vector<std::string>&, std::string*)> TakesWhole(
    const std::string& name, const std::string& what, common::WholeRange range, int64_t* target) {
    // Name, unit and range are copied into the closure because it runs after TakesWhole has
    // returned, when references to its parameters would dangle. Only the target is a pointer, and
    // ParseWholeNumber writes the number through it directly. The refusal names the option, so
    // several numeric options can share this one function.
    return [name, what, range, target](const std::vector<std::string>& values, std::string* error) {
        if (!common::ParseWholeNumber(values[0], range, target)) {
            *error = name + " needs " + what + " from " + common::RangeText(range) + ", not '" +
                     values[0] + "'";
            return false;
        }
        return true;
    };
}

// What the options say together, once each is read.
bool CheckCombinations(const RunnerOptions& options, std::string* error) {
    // The checks run from top to bottom and stop at the first conflict, so the user gets one
    // message even when several apply. A frames value of 0 or more means --frames was given, as
    // the field starts at -1.
    if (!options.lifecycle.empty() && options.frames >= 0) {
        *error = "--frames and --lifecycle exclude each other: the script's frames:K say how many";
        return false;
    }
    // Looping needs something to start over. The built-in scene does not count as an input here,
    // so --loop with --scene alone is refused too.
    if (options.loop && options.inputs.empty()) {
        *error = "--loop plays --input's files over again: give --input";
        return false;
    }
    // Without --loop the run ends when each input has been played once, but a looped list has no
    // such end. For example, --input a.fbk --loop leaves frames at -1 and the script empty and is
    // refused here, while adding --frames 50 passes.
    if (options.loop && options.frames < 0 && options.lifecycle.empty()) {
        *error = "--loop needs --frames N (or --lifecycle) to say when to stop";
        return false;
    }
    if (options.instant && options.paced) {
        *error = "--instant and --paced exclude each other: an instant camera keeps no pace";
        return false;
    }
    // Together with the check above this leaves --paced and --real-time as the one pair of the
    // three timing flags that may be combined.
    if (options.instant && options.realTime) {
        *error = "--instant and --real-time exclude each other: an instant camera never waits";
        return false;
    }
    // What counts is that a model option was given, not its value: --real-time with
    // --medium-latency 0 is refused, and so is naming the default latency, since both replace the
    // -1.
    if (options.realTime && (options.mediumLatencyMs >= 0 || options.mediumSpeed >= 0)) {
        *error =
            "--real-time times the medium by the wall clock: --medium-latency and "
            "--medium-speed model it in simulated time";
        return false;
    }
    // Tests the flag and not the scene's name, which is filled by default; testing the name would
    // refuse every run with --input.
    if (options.sceneGiven && !options.inputs.empty()) {
        *error = "--scene and --input exclude each other: the scene stands in for inputs";
        return false;
    }
    return true;
}

// What is filmed, and how pictures become frames.
void AddInputOptions(RunnerOptions* options, const RunnerOptions& defaults,
                     std::vector<common::ToolOption>* table) {
    // This row is a named variable because it needs a member set after its initialiser; the plain
    // rows go straight into the table.
    common::ToolOption input{
        "--input",
        "",
        common::ToolOption::LIST,
        "FILE...",
        "at least one file",
        "inputs in the order given: " + sources::InputKindsHelp() +
            "; a list with pictures starts over to fill --frames; a directory gives "
            "its files of those kinds in name order",
        "none: the built-in scene",
        [options](const std::vector<std::string>& values, std::string*) {
            // Appends instead of assigning, so a repeated option adds to the list: --input a b
            // --input c gives a, b, c in that order.
            options->inputs.insert(options->inputs.end(), values.begin(), values.end());
            return true;
        }};
    // Has to come before the push_back, which copies the row; set afterwards it would change only
    // this local and not the table.
    input.repeatable = true;
    table->push_back(input);
    table->push_back({"--loop", "", common::ToolOption::FLAG, "", "",
                      "play the inputs over again until --frames are delivered",
                      "off: each input once", Sets(&options->loop)});
    table->push_back({"--scene", "", common::ToolOption::ONE, "NAME",
                      "a name (known scenes: " + sources::SceneNamesText() + ")",
                      "built-in scene filmed when no input is given: " + sources::SceneNamesText(),
                      defaults.scene,
                      [options](const std::vector<std::string>& values, std::string* error) {
                          return ApplyScene(values[0], options, error);
                      }});
    table->push_back({"--list-scenes", "", common::ToolOption::FLAG, "", "",
                      "print the built-in scenes, a line each with what it shows, and do "
                      "nothing else",
                      "", Sets(&options->listScenes)});
    table->push_back(
        {"--size", "", common::ToolOption::ONE, "WxH", "WxH, e.g. 160x120",
         "LAYER_H size of frames made from pictures and the scene: " + common::FrameSizeRange(),
         std::to_string(defaults.width) + "x" + std::to_string(defaults.height),
         [options](const std::vector<std::string>& values, std::string* error) {
             return ApplySize(values[0], options, error);
         }});
    table->push_back({"--fit", "", common::ToolOption::ONE, "MODE", "crop, pad or stretch",
                      "how a picture of another shape than --size becomes a frame: crop (scaled "
                      "to cover, the centre cut out, as a camera would see it), pad (scaled to "
                      "fit, black borders) or stretch (scaled to the size, shape lost)",
                      pictures::PictureFitName(defaults.fit),
                      [options](const std::vector<std::string>& values, std::string* error) {
                          // On success the parser has already written the fit, so only the flag is
                          // left to set. The fit starts as crop, and the flag is what tells an
                          // explicit --fit crop from no --fit at all.
                          if (!pictures::ParsePictureFit(values[0], &options->fit)) {
                              *error = "--fit: '" + values[0] + "' is none of crop, pad, stretch";
                              return false;
                          }
                          options->fitGiven = true;
                          return true;
                      }});
}

// Why `name` cannot be an image's name; empty when it can be. The name is
// a file's in every directory searched, so it holds no slash, and no space
// or control character, which a list written with spaces after its commas
// would bring in.
std::string NameRefusal(const std::string& name) {
    // The first offending character from the left decides the reason, so 'a b/c' is refused for
    // its space and not for its slash.
    if (name.empty()) return "a name is empty";
    const std::string cannot = "'" + name + "' cannot be an image's name: it holds ";
    for (const char c : name) {
        if (c == '/') return cannot + "a slash";
        // A tab is also below 0x20; testing it here first makes the message say a space, which is
        // how it looks to the user.
        if (c == ' ' || c == '\t') return cannot + "a space";
        // Plain char may be signed, and then the bytes of a UTF-8 letter, 0x80 and up, are
        // negative and would compare as below 0x20. The cast keeps such names from being refused
        // as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return cannot + "a control character";
    }
    return "";
}

// Which objects run, where their images are, and how they are connected.
void AddObjectOptions(RunnerOptions* options, std::vector<common::ToolOption>* table) {
    table->push_back(
        {"--objects", "", common::ToolOption::ONE, "NAMES", "image names separated by commas",
         "the objects the system loads, initialises and runs, in this order, each by the name of "
         "its image (NAME.so): e.g. recorder, or vedrolux,recorder; the summary then gives each "
         "object's figures",
         "vedrolux", [options](const std::vector<std::string>& values, std::string* error) {
             // Drops the default object, so that the list replaces it. Without this, --objects
             // recorder would run vedrolux as well, and --objects vedrolux would be refused as a
             // duplicate.
             options->objects.clear();
             // The added comma closes the last name, so the loop needs no special case for it.
             // With vedrolux,recorder the first comma is at 8: the name is the first 8 characters,
             // 9 are erased, and 'recorder,' remains for the second turn, after which nothing is
             // left. An empty name shows up as an empty piece, so 'a,,b', 'a,' and an empty value
             // are each refused by NameRefusal.
             std::string rest = values[0] + ",";
             for (size_t comma; (comma = rest.find(',')) != std::string::npos;
                  rest.erase(0, comma + 1)) {
                 const std::string name = rest.substr(0, comma);
                 const std::string refusal = NameRefusal(name);
                 if (!refusal.empty()) {
                     *error = "--objects '" + values[0] + "': " + refusal;
                     return false;
                 }
                 // Compares with the names accepted so far from this same list. A refusal here or
                 // above leaves those names in options->objects with objectsGiven still false, so
                 // the struct is not fit for a run after a false return.
                 for (const std::string& named : options->objects) {
                     if (named != name) continue;
                     *error = "--objects: " + name + " is named twice";
                     return false;
                 }
                 options->objects.push_back(name);
             }
             // Set once the whole list has passed. It tells --objects vedrolux from the default,
             // which holds the same name, because the summary gives each object's figures only
             // when the option was given.
             options->objectsGiven = true;
             return true;
         }});
    common::ToolOption path = {
        "--object-path", "", common::ToolOption::ONE, "DIR", "a directory",
        "a directory of object images NAME.so, searched before those beside vedrolux-host and "
        "the installed ones (../lib/vedrolux beside it); may be given again, each searched in "
        "the order given",
        "", [options](const std::vector<std::string>& values, std::string* error) {
            struct stat status;
            // stat follows symbolic links, so a link to a directory is accepted. The directory is
            // checked while the command line is read, which lets the message name the option and
            // the path together.
            if (stat(values[0].c_str(), &status) != 0) {
                *error = "--object-path " + values[0] + ": " + std::strerror(errno);
                return false;
            }
            // The mode may be read only now: status is uninitialised until stat has succeeded.
            if (!S_ISDIR(status.st_mode)) {
                *error = "--object-path " + values[0] + ": not a directory";
                return false;
            }
            // The path is kept as written, so a relative one keeps depending on the working
            // directory. The order of appending is the order of the search.
            options->objectPaths.push_back(values[0]);
            return true;
        }};
    // As with --input, the flag must be set before the row is copied into the table.
    path.repeatable = true;
    table->push_back(path);
    table->push_back({"--list-objects", "", common::ToolOption::FLAG, "", "",
                      "list the object images on the object path, in the order searched: "
                      "name, execution model, entry table pairs, the CPU and byte order each "
                      "is built for, its path; then exit",
                      "", Sets(&options->listObjects)});
    // The last column describes what an empty connections field means; the field itself stays
    // empty when the option is absent.
    table->push_back({"--connections", "", common::ToolOption::ONE, "FILE", "a file",
                      "connection table: a line each, a subject's service then an observer's, "
                      "# comments; a connection given twice, or a service no object or device "
                      "registers, is refused before anything starts",
                      "every observer of the camera's image data a loaded object registered, "
                      "connected to the camera",
                      Takes(&options->connections)});
}

// Where the object writes and what the system tells it.
void AddRunOptions(RunnerOptions* options, const RunnerOptions& defaults,
                   std::vector<common::ToolOption>* table) {
    table->push_back({"--medium", "", common::ToolOption::ONE, "DIR", "a directory",
                      "host directory standing for the medium /MS/; its OPEN-R/MW/DATA/P/ is "
                      "created as on a prepared medium",
                      defaults.medium, Takes(&options->medium)});
    table->push_back({"--unprepared-medium", "", common::ToolOption::FLAG, "", "",
                      "use the medium directory as it is: create nothing in it", "off",
                      Sets(&options->unpreparedMedium)});
    // Only the script's text is stored. ParseOptions can therefore return true with a script that
    // has a bad step in it, and the caller still has to parse and check it. The two ranges in the
    // help come from the constants, so the text follows when a limit changes.
    table->push_back({"--lifecycle", "", common::ToolOption::ONE, "STEPS",
                      "steps, e.g. start,frames:2,stop,destroy",
                      "lifecycle messages and frame deliveries after initialise and connect, "
                      "comma-separated: start, stop, destroy, frames:K (the next K frames; while "
                      "stopped, before the first start too, they are delivered anyway and ignored; "
                      "the K of all steps " +
                          common::RangeText(FRAMES_RANGE) +
                          " in all), at:MS (frames as the camera's clock gives them until MS "
                          "milliseconds, " +
                          common::RangeText(AT_RANGE) +
                          ", where the next step happens); nothing may follow destroy; e.g. "
                          "start,frames:2,stop,frames:1,start,frames:3,stop,destroy",
                      "start,frames:N,stop,destroy with N from --frames",
                      Takes(&options->lifecycle)});
    // The range appears in three places of this row and in the --lifecycle help, all from
    // FRAMES_RANGE, so help, refusal and parser state one limit. The default is told in words
    // because the field's -1 is a marker and not a count of frames.
    table->push_back(
        {"--frames", "", common::ToolOption::ONE, "N",
         "a whole number from " + common::RangeText(FRAMES_RANGE),
         "frames the camera delivers, " + common::RangeText(FRAMES_RANGE),
         "each input once, or " + std::to_string(SCENE_DEFAULT_FRAMES) + " of the scene",
         TakesWhole("--frames", "a whole number", FRAMES_RANGE, &options->frames)});
}

// What the runner writes of the run, and how strictly it ends.
// The camera's timing and the medium model.
void AddTimeOptions(RunnerOptions* options, std::vector<common::ToolOption>* table) {
    // The camera's timing is held in separate flags and not in one mode, so rows can be applied in
    // the order typed; CheckCombinations sorts out which may stand together once all are read.
    table->push_back({"--paced", "", common::ToolOption::FLAG, "", "",
                      "play .fbk inputs at the camera's pace: block k is captured at k/30 s, and "
                      "blocks captured while the object is busy are lost (frames from pictures "
                      "and the scene always are)",
                      "off: every block in turn, each at the first frame time after readiness",
                      Sets(&options->paced)});
    table->push_back({"--instant", "", common::ToolOption::FLAG, "", "",
                      "the camera captures the next frame the moment readiness arrives (with "
                      "several observers, once each sent the last has answered), so nothing is "
                      "lost, as a host without a clock would",
                      "off: frame k at k/30 s of simulated time", Sets(&options->instant)});
    table->push_back({"--real-time", "", common::ToolOption::FLAG, "", "",
                      "pace the run by the wall clock instead of simulated time: the camera "
                      "waits for its frame times and the medium's real time counts",
                      "off: simulated time", Sets(&options->realTime)});
    // The help shows the model's default from the host constant, while an absent option leaves the
    // field at -1. Code that uses the field has to replace the -1 with that default itself.
    table->push_back(
        {"--medium-latency", "", common::ToolOption::ONE, "MS",
         "whole milliseconds from " + common::RangeText(MEDIUM_LATENCY_RANGE),
         "simulated time the medium takes for every file the object opens, besides its bytes, " +
             common::RangeText(MEDIUM_LATENCY_RANGE) + " ms",
         std::to_string(host::DEFAULT_MEDIUM_LATENCY_MS),
         TakesWhole("--medium-latency", "whole milliseconds", MEDIUM_LATENCY_RANGE,
                    &options->mediumLatencyMs)});
    // Same arrangement as the latency: -1 stays when the option is absent, and the default shown
    // is the host's constant. Zero is outside the range, so a given speed is at least 1 byte a
    // second.
    table->push_back({"--medium-speed", "", common::ToolOption::ONE, "BYTES/S",
                      "whole bytes a second from " + common::RangeText(MEDIUM_SPEED_RANGE),
                      "the medium's simulated write speed, " +
                          common::RangeText(MEDIUM_SPEED_RANGE) + " bytes a second",
                      std::to_string(host::DEFAULT_MEDIUM_SPEED),
                      TakesWhole("--medium-speed", "whole bytes a second", MEDIUM_SPEED_RANGE,
                                 &options->mediumSpeed)});
}

// These rows mostly store paths and create or open nothing, so a command line refused by a later
// option has not touched any output.
void AddOutputOptions(RunnerOptions* options, std::vector<common::ToolOption>* table) {
    // The frame limit is only quoted in the help here; parsing accepts --record together with a
    // larger --frames, so the limit has to be applied after parsing.
    table->push_back({"--record", "", common::ToolOption::ONE, "DIR", "a directory",
                      "save every delivered frame as DIR/frame-NNNNNN.fbk (NNNNNN its delivery "
                      "count from 000001, at most " +
                          std::to_string(follow::RECORDING_MAX_FRAMES) +
                          " frames, an at:MS counting the frames its time can bring); a frame "
                          "that cannot be written ends the run after it, with status 1; DIR "
                          "is made if missing and must not hold a recording yet; play it back "
                          "with --input DIR",
                      "none", Takes(&options->record)});
    table->push_back({"--frame-log", "", common::ToolOption::ONE, "FILE", "a file",
                      "one JSON object per line: a header of what ran, then one for every "
                      "delivered frame (handled and at which step, its tag information, dropped "
                      "frames, the files it wrote and whether each succeeded), and last the "
                      "summary's figures with the exit status and the signal that ended the run, "
                      "if one did; not '-': standard output is the object's console",
                      "none",
                      [options](const std::vector<std::string>& values, std::string* error) {
                          // Not a file named "-", and not mixed into the console.
                          if (values[0] == "-") {
                              *error =
                                  "--frame-log -: standard output is the object's "
                                  "console; name a file";
                              return false;
                          }
                          // Only the exact text '-' was refused above, so './-' still reaches a
                          // file of that name.
                          options->frameLog = values[0];
                          return true;
                      }});
    table->push_back({"--report", "", common::ToolOption::ONE, "FILE", "a file",
                      "after the run, one self-contained HTML page of the files on the medium, "
                      "the colour frequencies, the console and the log; a run a signal ended "
                      "says so at its top",
                      "none", Takes(&options->report)});
    table->push_back({"--quiet", "", common::ToolOption::FLAG, "", "",
                      "for scripts: no progress line and no notes (fewer frames than asked "
                      "for, an option that does nothing, an interruption); of the runner's own "
                      "lines only the summary and what failed",
                      "off", Sets(&options->quiet)});
    // The status numbers in the text are built from the constants, so it reads status 4 for a
    // refused block and status 3 for a region left alive, and keeps matching RunnerStatuses if
    // they are renumbered.
    table->push_back({"--strict", "", common::ToolOption::FLAG, "", "",
                      "exit with status " + std::to_string(STATUS_CAPTURE_FAILED) +
                          " also when the object refused a block, as when it could not write "
                          "a file on the medium (a region left alive is status " +
                          std::to_string(STATUS_FAULT) + " either way)",
                      "off: refused blocks leave the status 0", Sets(&options->strict)});
}

// The colour table the camera detects with.
void AddColorTableOptions(RunnerOptions* options, std::vector<common::ToolOption>* table) {
    // The size of 1344 bytes is written out by hand in this row and the next, so a change of the
    // record's size means editing both. The two options do not exclude each other: one names a
    // table to read, the other a file to write.
    table->push_back({"--color-table", "", common::ToolOption::ONE, "FILE", "a table file",
                      "the camera detects with the colour table in FILE (1344 bytes, as "
                      "--save-color-table and vedrolux-cdt write it) in place of the one the "
                      "object installs: LAYER_C and the tag row's frequencies of every frame, "
                      ".fbk frames too, are made afresh from LAYER_M",
                      "the object's table", Takes(&options->colorTable)});
    table->push_back({"--save-color-table", "", common::ToolOption::ONE, "FILE", "a file",
                      "write the colour table the object hands to OPENR::SetCdtVectorData, its "
                      "1344 bytes as they stood at the call",
                      "none", Takes(&options->saveColorTable)});
}

}  // namespace

// The order of the calls below is the order of the help, so moving a group moves its section
// there.
std::vector<common::ToolOption> RunnerOptionTable(RunnerOptions* options) {
    // Defaults are read from a fresh struct and not from *options, so the help shows the initial
    // values even if the caller's struct has been changed. It may end with this function, because
    // the rows keep their own copies of the texts.
    const RunnerOptions defaults;
    std::vector<common::ToolOption> table;
    AddInputOptions(options, defaults, &table);
    AddObjectOptions(options, &table);
    AddRunOptions(options, defaults, &table);
    AddTimeOptions(options, &table);
    AddOutputOptions(options, &table);
    AddColorTableOptions(options, &table);
    table.push_back(
        {"--help", "-h", common::ToolOption::FLAG, "", "", "this text", "", Sets(&options->help)});
    table.push_back(common::VersionOption(&options->version));
    return table;
}

bool ParseOptions(int argc, char** argv, RunnerOptions* options, std::string* error) {
    // A refused option ends the parse before any combination is looked at, with the reason already
    // in error.
    if (!ParseToolOptions(RunnerOptionTable(options), argc, argv, nullptr, error)) return false;
    // The options that only print something skip the combination checks, as no run follows. So
    // --help --loop succeeds, although --loop alone would be refused for lack of an input.
    return options->help || options->version || options->listScenes || options->listObjects ||
           CheckCombinations(*options, error);
}

// The leading numbers come from the STATUS constants. The signal row's 130, 143 and 141 are
// written by hand as 128 + 2, 128 + 15 and 128 + 13, and need editing if STATUS_SIGNAL_BASE
// changes.
std::vector<common::ToolStatus> RunnerStatuses() {
    return {
        {std::to_string(STATUS_DONE),
         "the run went through (blocks the object refused are counted in the summary)"},
        {std::to_string(STATUS_FILES),
         "an input could not be read, or the medium, a recording, the frame log, the report or "
         "the standard output could not be made or written"},
        {std::to_string(STATUS_OPTIONS),
         "a bad option, lifecycle script or connection table (a line it cannot read, or a "
         "service no object or device registered); an object name no directory of the object "
         "path has an image of, or one that cannot be a name"},
        {std::to_string(STATUS_FAULT),
         "the system saw a fault: it refused an object image (a file that is no module, one "
         "built for another CPU or byte order, one with no object image in it or that it cannot "
         "load, a name other than the one asked for, an execution model other than \"mCOOP\"), "
         "a call the object "
         "should not have made, a message an entry did not finish, or a region left alive that "
         "nobody holds"},
        {std::to_string(STATUS_CAPTURE_FAILED),
         "the capture failed: the object could not write a file on the medium (it carried on, "
         "and the summary counts the files failed); with --strict also when the object refused "
         "a block or a layer of it (it logged an error that no failed file accounts for)"},
        {std::to_string(STATUS_SIGNAL_BASE) + " + N",
         "ended by signal N: 130 for SIGINT (Ctrl-C), 143 for SIGTERM, 141 for SIGPIPE (the "
         "standard output closed by its reader, as head does)"},
    };
}

std::string Usage() {
    // The table needs a struct for its closures to point into, even when only its texts are
    // wanted. This local lives until the whole string is built, and using it keeps a request for
    // help from changing any caller's options.
    RunnerOptions unused;
    return "usage: vedrolux-host [options]\n"
           "Runs the vedrolux object on the emulated robot system.\n" +
           std::string(common::OPTION_VALUES_HELP) + ToolOptionsHelp(RunnerOptionTable(&unused)) +
           ToolStatusesHelp(RunnerStatuses());
}

}  // namespace runner
