// vedrolux-host: boots the object on the emulated robot system, lets the
// service manager connect it to the camera, runs the lifecycle script (by
// default start, the frames, stop, destroy) and closes with a summary line.
// On request it records the frames, logs every frame as a JSON line and
// writes a report page of the run.
//
// A run is first planned and checked without touching anything, then
// accepted (the medium, the recording and the frame log made), then run,
// then concluded: a refused run leaves every file as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "follow/FrameLedger.h"
#include "follow/Provenance.h"
#include "follow/RunFigures.h"
#include "follow/RunRecording.h"
#include "follow/RunSummary.h"
#include "host/Clock.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "host/ObjectLoader.h"
#include "host/ObjectTime.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "rig/Session.h"
#include "tools/common/BuildVersion.h"
#include "tools/common/Counted.h"
#include "tools/common/IgnoredOption.h"
#include "tools/common/SceneList.h"
#include "tools/common/StandardOutput.h"
#include "tools/runner/ColorTables.h"
#include "tools/runner/FrameLogOutput.h"
#include "tools/runner/Inputs.h"
#include "tools/runner/Interrupt.h"
#include "tools/runner/LifecycleScript.h"
#include "tools/runner/Options.h"
#include "tools/runner/OutputChecks.h"
#include "tools/runner/OutputsApart.h"
#include "tools/runner/ProgressOutput.h"
#include "tools/runner/RecordingOutput.h"
#include "tools/runner/ReportOutput.h"
#include "tools/runner/RunObjects.h"
#include "tools/runner/RunOutput.h"
#include "tools/runner/SummaryOutput.h"

namespace runner {

namespace {

struct Plan {
    RunnerOptions options;
    std::vector<ScriptStep> script;
    FramePlan frames;
    // The frames the script asks the camera for.
    int64_t total = 0;
    follow::RunProvenance provenance;
};

// What the runner watches of the object while it runs.
struct Watch {
    // The run's figures, counted from what the system saw.
    follow::RunFigures figures;
    std::unique_ptr<follow::FrameLedger> ledger;
    // Why --save-color-table wrote nothing; empty when it did or was not asked.
    std::string tableError;
    // What the runner makes of the run, in the order they are told.
    std::vector<std::unique_ptr<RunOutput>> outputs;
    // The outputs know of the signal that ends the run.
    bool interruptTold = false;
};

void Say(const std::string& text) { std::fprintf(stderr, "vedrolux-host: %s\n", text.c_str()); }

// A note on a run that went through: --quiet leaves it out.
void Note(const RunnerOptions& options, const std::string& text) {
    if (!options.quiet) Say(text);
}

int Refuse(int status, const std::string& text) {
    Say(text);
    return status;
}

// The clock and the object's costs as the options set them.
void SetUpClock(const RunnerOptions& options) {
    host::MediumModel model;
    if (options.mediumLatencyMs >= 0)
        model.latency = options.mediumLatencyMs * host::MICROSECONDS_PER_MILLISECOND;
    if (options.mediumSpeed >= 0) model.bytesPerSecond = options.mediumSpeed;
    host::SetMediumModel(model);
    if (options.realTime) host::Clock::Instance().SetMode(host::Clock::REAL_TIME);
}

rig::CameraTiming CameraTimingOf(const RunnerOptions& options) {
    if (options.instant) return rig::CAMERA_INSTANT;
    return options.paced ? rig::CAMERA_PACED : rig::CAMERA_CLOCKED;
}

follow::RunProvenance Provenance(int argc, char** argv, const Plan& plan) {
    follow::RunProvenance run;
    run.command.assign(argv, argv + argc);
    run.inputs = plan.options.inputs;
    if (!plan.frames.onlyBlocks)
        run.cameraSize =
            std::to_string(plan.options.width) + "x" + std::to_string(plan.options.height);
    run.version = common::BuildVersion();
    run.date = follow::UtcDate(static_cast<long long>(std::time(nullptr)));
    return run;
}

// The options, the script and the inputs: read and checked, nothing written.
bool PlanRun(int argc, char** argv, Plan* plan, int* status) {
    std::string error;
    RunnerOptions& options = plan->options;
    if (!ParseOptions(argc, argv, &options, &error) ||
        (!options.help && !options.version && !options.listScenes && !options.listObjects &&
         !options.lifecycle.empty() &&
         !ParseLifecycleScript(options.lifecycle, &plan->script, &error))) {
        *status = Refuse(STATUS_OPTIONS, error);
        return false;
    }
    if (options.help || options.version || options.listScenes || options.listObjects) {
        common::PrintOut(options.help          ? Usage()
                         : options.version     ? common::VersionText("vedrolux-host")
                         : options.listObjects ? ListObjects(options)
                                               : common::SceneList());
        *status = STATUS_DONE;
        return false;
    }
    if (!MakeFrameSource(options, &plan->frames, &error) ||
        !UseColorTable(options, &plan->frames.source, &error)) {
        *status = Refuse(STATUS_FILES, error);
        return false;
    }
    if (plan->script.empty())
        plan->script =
            DefaultScript(options.frames >= 0 ? options.frames : plan->frames.defaultFrames);
    plan->total = ScriptFrames(plan->script, CameraTimingOf(options));
    plan->provenance = Provenance(argc, argv, *plan);
    if (!options.record.empty() && plan->total > follow::RECORDING_MAX_FRAMES) {
        *status = Refuse(STATUS_OPTIONS, "--record keeps at most " +
                                             std::to_string(follow::RECORDING_MAX_FRAMES) +
                                             " frames, not " + std::to_string(plan->total));
        return false;
    }
    return true;
}

// No output of the run on another or on an input file, nor inside the
// medium or the recording.
bool CheckOutputsApart(const RunnerOptions& options, std::string* error) {
    std::vector<NamedOutput> outputs;
    // Input files only: an output inside an input directory harms nothing read.
    std::vector<std::string> read = options.inputs;
    read.push_back(options.colorTable);
    for (size_t i = 0; i < read.size(); ++i) {
        struct stat info;
        if (read[i].empty() || stat(read[i].c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        NamedOutput input = {i + 1 < read.size() ? "--input" : "--color-table", read[i], "", ""};
        input.input = true;
        outputs.push_back(input);
    }
    const NamedOutput all[] = {
        {"--medium", options.medium, "the medium directory", ", which the object writes"},
        {"--record", options.record, "the recording directory", ", which holds its frames"},
        {"--frame-log", options.frameLog, "", ""},
        {"--report", options.report, "", ""},
        {"--save-color-table", options.saveColorTable, "", ""}};
    for (const NamedOutput& output : all)
        if (!output.path.empty()) outputs.push_back(output);
    return CheckOutputsApart(outputs, error);
}

// Every output the run will make or replace, checked without touching it.
bool CheckOutputs(const RunnerOptions& options, std::string* error) {
    const struct {
        const std::string& path;
        const char* option;
        OutputKind kind;
    } outputs[] = {{options.record, "--record", OUTPUT_DIRECTORY},
                   {options.frameLog, "--frame-log", OUTPUT_WRITTEN_IN_PLACE},
                   {options.report, "--report", OUTPUT_REPLACED_WHOLE},
                   {options.saveColorTable, "--save-color-table", OUTPUT_REPLACED_WHOLE}};
    for (const auto& output : outputs) {
        if (output.path.empty()) continue;
        std::string reason;
        const bool ok = output.kind == OUTPUT_DIRECTORY
                            ? CheckDirectoryTarget(output.path, &reason)
                            : CheckFileTarget(output.path, output.kind, &reason);
        if (!ok) {
            *error = std::string(output.option) + " " + reason;
            return false;
        }
    }
    // A recording directory that exists already must hold no recording;
    // opening one that exists makes nothing.
    struct stat info;
    follow::RunRecording probe;
    if (!options.record.empty() && stat(options.record.c_str(), &info) == 0 &&
        !probe.Open(options.record, error)) {
        *error = "--record " + *error;
        return false;
    }
    if (!options.unpreparedMedium && !CheckMediumTarget(options.medium, error)) {
        *error = "medium " + *error;
        return false;
    }
    // A medium used as it is must be there: the run would make none.
    if (options.unpreparedMedium) {
        const bool there = stat(options.medium.c_str(), &info) == 0;
        if (!there || !S_ISDIR(info.st_mode)) {
            *error = "medium " + options.medium + ": " +
                     (there ? "not a directory" : std::strerror(errno)) +
                     " (--unprepared-medium makes nothing)";
            return false;
        }
    }
    return true;
}

// Makes what the accepted run writes into: the medium, the recording's
// directory, the frame log; and the outputs, in the order they are told.
// On failure no more is made.
bool AcceptRun(const Plan& plan, Watch* watch, std::string* error) {
    const RunnerOptions& options = plan.options;
    host::SetMediumDirectory(options.medium);
    if (!options.unpreparedMedium && !host::PrepareMedium(error)) {
        *error = "medium " + *error;
        return false;
    }
    // The outputs in the order they are told: the progress line goes before
    // anything else is said; the frame log's last line holds the status, so
    // it comes last.
    std::unique_ptr<ProgressOutput> progressLine(new ProgressOutput(
        plan.total, !ScriptTimed(plan.script), !options.quiet && isatty(2) == 1));
    ProgressOutput* progress = progressLine.get();
    watch->outputs.push_back(std::move(progressLine));
    std::unique_ptr<SummaryOutput> summary(
        new SummaryOutput(plan.script, plan.total, plan.frames.available, options.quiet));
    if (options.objectsGiven) summary->ShowEachObject(&watch->figures);
    watch->outputs.push_back(std::move(summary));
    struct stat info;
    const bool recordMade = !options.record.empty() && stat(options.record.c_str(), &info) != 0;
    if (!options.record.empty()) {
        std::unique_ptr<RecordingOutput> recording(
            new RecordingOutput([progress](const std::string& line) { progress->Say(line); }));
        if (!recording->Open(options.record, error)) {
            *error = "--record " + *error;
            return false;
        }
        watch->outputs.push_back(std::move(recording));
    }
    if (!options.frameLog.empty() || !options.report.empty()) {
        watch->ledger.reset(new follow::FrameLedger(host::MediumPath(host::MEDIUM_DATA_DIR)));
        watch->ledger->SetObjectsNamed(options.objectsGiven);
    }
    if (!options.report.empty())
        watch->outputs.emplace_back(new ReportOutput(options.report, options.colorTable,
                                                     plan.provenance, watch->ledger.get()));
    if (!options.frameLog.empty()) {
        std::unique_ptr<FrameLogOutput> frameLog(new FrameLogOutput(plan.provenance));
        if (!frameLog->Open(options.frameLog, error)) {
            *error = "--frame-log " + *error;
            if (recordMade) rmdir(options.record.c_str());
            return false;
        }
        frameLog->Follow(watch->ledger.get());
        watch->outputs.push_back(std::move(frameLog));
    }
    return true;
}

// The system's outcome listeners: the figures' counts, and the ledger.
void WatchObject(Watch* watch) {
    watch->figures.Listen();
    if (watch->ledger) host::AddOutcomeListener(watch->ledger.get());
}

// An output cannot go on.
bool OutputEndsRun(const Watch& watch) {
    for (const auto& output : watch.outputs)
        if (output->EndsRun()) return true;
    return false;
}

// Connects the objects and runs the script; a signal, or an output that
// cannot go on, ends it after the frame in hand.
void Execute(const Plan& plan, rig::Session* session, Watch* watch) {
    rig::EmulatedCamera& camera = session->Camera();
    camera.SetDeliveryGate([watch] {
        if (OutputEndsRun(*watch)) return false;
        if (InterruptSignal() == 0) return true;
        if (!watch->interruptTold)
            for (const auto& output : watch->outputs) output->Interrupted(InterruptSignal());
        watch->interruptTold = true;
        return false;
    });
    camera.SetFrameObserver([session, watch](int64_t index, const uint8_t* block, size_t size) {
        const rig::CameraFrame& delivered = session->Camera().LastDelivered();
        DeliveredFrame frame{index, block, size, follow::FrameTiming(), session->Started()};
        frame.timing.captured = delivered.captured;
        frame.timing.delivered = delivered.delivered;
        frame.timing.lostBefore = delivered.lostBefore;
        if (watch->ledger) watch->ledger->Delivered(block, size, frame.handled, frame.timing);
        for (const auto& output : watch->outputs) output->Frame(frame);
    });
    camera.SetTiming(CameraTimingOf(plan.options));
    for (const auto& output : watch->outputs) output->Started();
    session->Connect();
    const std::vector<std::pair<std::string, std::string>> made = ConnectionsMade();
    for (const auto& output : watch->outputs) output->Connected(made);
    // The object has handed its table over in its initialisation.
    SaveColorTable(plan.options, &watch->tableError);
    RunScript(plan.script, session,
              [watch] { return InterruptSignal() != 0 || OutputEndsRun(*watch); });
    if (watch->ledger) watch->ledger->Finish();
}

// The run's closing figures, counted from what the system and the runner
// saw, and `signal`, the one that ended it (0: none).
follow::RunSummary Figures(rig::Session* session, const RunnerOptions& options, const Watch& watch,
                           int signal) {
    follow::RunSummary figures = watch.figures.Count(session, options.medium);
    if (signal != 0) figures.signal = follow::SignalName(signal);
    return figures;
}

// Which signal ended the run after how many frames; empty when none did.
std::string Interruption(const Plan& plan, rig::Session* session, int signal) {
    if (signal == 0) return "";
    return "interrupted by " + follow::SignalName(signal) + ": stopped after " +
           std::to_string(session->Camera().Delivered()) + " of " +
           common::Counted(plan.total, "frame", "frames");
}

// The exit status by the run's figures; `signal`: the one that ended the
// run; `written`: the runner's own outputs were written.
int ExitStatus(const RunnerOptions& options, rig::Session* session, const Watch& watch,
               const follow::RunSummary& figures, int signal, bool written) {
    if (signal != 0) return STATUS_SIGNAL_BASE + signal;
    if (!session->Camera().Error().empty()) return STATUS_FILES;
    if (!written || !watch.tableError.empty()) return STATUS_FILES;
    if (!host::System::Instance().Faults().empty() || figures.Of("regionsLeaked") != 0)
        return STATUS_FAULT;
    // The object carries on past a file it could not write, but the capture failed.
    if (figures.Of("filesFailed") > 0 || (options.strict && figures.Of("blocksRefused") > 0))
        return STATUS_CAPTURE_FAILED;
    return STATUS_DONE;
}

// Every output told the run is over, in turn, each with the status the
// ones before it leave; then why the run wrote less than it should have.
// The signal is read once, as the run's end is told: one caught until then,
// even after the last frame (in the object's stop), is said the same way
// everywhere; one caught later, while the summary and the files are being
// written, finds the run's work done and is not said (a second one still
// ends the process at once).
int Conclude(const Plan& plan, rig::Session* session, Watch* watch) {
    const RunnerOptions& options = plan.options;
    const int signal = InterruptSignal();
    RunEnd end;
    end.figures = Figures(session, options, *watch, signal);
    end.summary = "vedrolux-host: " + follow::SummaryText(end.figures);
    end.interruption = Interruption(plan, session, signal);
    end.endedByOutput = OutputEndsRun(*watch);
    end.session = session;
    // The console is all written before the frame log's last line says the
    // status. A reader gone (SIGPIPE) is told by the interruption's line.
    bool written = true;
    if (signal == SIGPIPE) {
        common::StandardOutputTold();
    } else {
        const std::string console =
            common::StandardOutputError(host::Console::Instance().OutputError());
        if (!console.empty()) Say(console);
        written = console.empty();
    }
    for (const auto& output : watch->outputs) {
        end.figures.status = ExitStatus(options, session, *watch, end.figures, signal, written);
        std::string error;
        if (!output->Finished(end, &error)) {
            if (!error.empty()) Say(error);
            written = false;
        }
    }
    if (!watch->tableError.empty()) Say(watch->tableError);
    if (!session->Camera().Error().empty()) Say(session->Camera().Error());
    return ExitStatus(options, session, *watch, end.figures, signal, written);
}

int Run(int argc, char** argv) {
    Plan plan;
    int status = STATUS_DONE;
    if (!PlanRun(argc, argv, &plan, &status)) return status;
    std::string error;
    std::vector<host::Connection> connections;
    if (!RunConnections(plan.options, &connections, &status, &error)) return Refuse(status, error);
    // The object images are read first: a refused object leaves nothing made.
    std::vector<rig::ObjectToLoad> objects;
    if (!ObjectsToLoad(plan.options, &objects, &error)) return Refuse(STATUS_OPTIONS, error);
    for (const rig::ObjectToLoad& object : objects)
        if (!host::System::Instance().Load(object.name, object.image, &error))
            return Refuse(STATUS_FAULT, error);
    if (!CheckOutputsApart(plan.options, &error)) return Refuse(STATUS_OPTIONS, error);
    if (!CheckOutputs(plan.options, &error)) return Refuse(STATUS_FILES, error);
    // Every object is initialised before the medium is prepared or anything
    // is written: a table naming a service nobody registered is refused
    // before any connection is made, the medium as it was.
    host::ServiceManager::Instance().SetConnections(connections);
    SetUpClock(plan.options);
    host::SetMediumDirectory(plan.options.medium);
    rig::Session session(plan.frames.source.get(), objects);
    if (!session.Initialise(&error))
        return Refuse(STATUS_OPTIONS,
                      (plan.options.connections.empty() ? "" : "--connections ") + error);
    // Without a table, the runner's own: made from the services registered.
    if (plan.options.connections.empty())
        host::ServiceManager::Instance().SetConnections(DefaultConnections());
    // The objects have handed their colour tables over in their initialisation.
    if (!CheckColorTableToSave(plan.options, &error)) return Refuse(STATUS_FILES, error);

    // From the first thing made on, a signal ends the run in order.
    CatchInterrupts();
    Watch watch;
    if (!AcceptRun(plan, &watch, &error)) return Refuse(STATUS_FILES, error);
    // Notes on an accepted run; a refused one says only why.
    // Options that do nothing for these inputs, said as every tool says it.
    const bool pictures = !plan.options.inputs.empty() && !plan.frames.onlyBlocks;
    if (plan.options.sizeGiven && plan.frames.onlyBlocks)
        Note(plan.options, common::IgnoredOption("--size", common::BLOCKS_CARRY_THEIR_SIZE));
    if (plan.options.fitGiven && !pictures)
        Note(plan.options, common::IgnoredOption("--fit", common::ONLY_PICTURES_ARE_FITTED));
    if (plan.options.loop && pictures)
        Note(plan.options,
             common::IgnoredOption("--loop", "a list with pictures starts over anyway"));
    if (plan.options.paced && !plan.frames.anyBlocks)
        Note(plan.options,
             common::IgnoredOption("--paced",
                                   "frames from pictures and the scene keep the camera's "
                                   "pace anyway; only frame block files are paced by it"));
    if (!plan.options.colorTable.empty())
        Note(plan.options, "the camera detects with the colour table " + plan.options.colorTable +
                               ", not the one the object installs");

    // An object nothing is connected to runs, but is sent nothing.
    for (const std::string& line : UnconnectedObjects()) Say(line);

    WatchObject(&watch);
    Execute(plan, &session, &watch);
    return Conclude(plan, &session, &watch);
}

}  // namespace

}  // namespace runner

int main(int argc, char** argv) {
    return common::StandardOutputEnds("vedrolux-host", runner::Run(argc, argv));
}
