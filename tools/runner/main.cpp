// vedrolux-host: boots the object on the emulated robot system, lets the
// service manager connect it to the camera, runs the lifecycle script (by
// default start, the frames, stop, destroy) and closes with a summary line.
// On request it records the frames, logs every frame as a JSON line and
// writes a report page of the run.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/Console.h"
#include "host/Medium.h"
#include "host/Regions.h"
#include "host/Session.h"
#include "host/System.h"
#include "inspect/FrameLedger.h"
#include "inspect/FrameLog.h"
#include "inspect/FrameRecorder.h"
#include "inspect/ReportPage.h"
#include "tools/runner/Inputs.h"
#include "tools/runner/LifecycleScript.h"
#include "tools/runner/MediumFiles.h"
#include "tools/runner/Options.h"
#include "tools/runner/Progress.h"
#include "tools/runner/RunnerOutput.h"

namespace {

// Log lines of the writers that say a file was not written.
bool IsFailedFileLine(const char* line) {
    return std::strstr(line, "] can't open ") != nullptr ||
           std::strstr(line, "] can't write ") != nullptr;
}

int64_t ScriptFrames(const std::vector<ScriptStep>& script) {
    int64_t frames = 0;
    for (const ScriptStep& step : script)
        if (step.kind == ScriptStep::FRAMES) frames += step.frames;
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    std::vector<ScriptStep> script;
    if (!options.lifecycle.empty() && !ParseLifecycleScript(options.lifecycle, &script, &error)) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 2;
    }
    // Every input is read and checked before the medium is touched.
    std::unique_ptr<host::FrameSource> source;
    int64_t frames;
    if (!MakeFrameSource(options, &source, &frames, &error)) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 1;
    }
    if (options.frames >= 0) frames = options.frames;
    if (script.empty()) script = DefaultScript(frames);
    const int64_t total = ScriptFrames(script);
    if (!options.record.empty() && total > host::RECORDING_MAX_FRAMES) {
        std::fprintf(stderr, "vedrolux-host: --record keeps at most %lld frames, not %lld\n",
                     static_cast<long long>(host::RECORDING_MAX_FRAMES),
                     static_cast<long long>(total));
        return 2;
    }
    // So are the files the runner itself writes.
    host::FrameRecorder recorder;
    if (!options.record.empty() && !recorder.Open(options.record, &error)) {
        std::fprintf(stderr, "vedrolux-host: --record %s\n", error.c_str());
        return 1;
    }
    OutputFile frameLog, report;
    if ((!options.frameLog.empty() && !frameLog.Open(options.frameLog, &error)) ||
        (!options.report.empty() && !report.Open(options.report, &error))) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 1;
    }

    host::SetMediumDirectory(options.medium);
    if (!options.unpreparedMedium && !host::PrepareMedium(&error)) {
        std::fprintf(stderr, "vedrolux-host: medium %s\n", error.c_str());
        return 1;
    }
    host::Console& console = host::Console::Instance();
    int64_t failedFiles = 0;
    console.AddLogListener([&](const char* line) { failedFiles += IsFailedFileLine(line); });

    Progress progress(total);
    if (progress.Active()) {
        console.SetEcho(false);
        console.AddConsoleListener([&](const char* text) { progress.Print(text); });
        console.AddLogListener([&](const char* line) { progress.Log(line); });
    }
    std::unique_ptr<host::FrameLedger> ledger;
    if (frameLog.IsOpen() || report.IsOpen()) {
        ledger.reset(new host::FrameLedger(host::MediumPath(host::MEDIUM_DATA_DIR)));
        console.AddLogListener([&](const char* line) { ledger->Logged(line); });
        if (frameLog.IsOpen())
            ledger->SetFrameClosed([&](const host::FrameRecord& frame) {
                frameLog.Write(host::FrameLogLine(frame) + "\n");
            });
    }
    std::string transcript, logText;
    if (report.IsOpen()) {
        console.AddConsoleListener([&](const char* text) { transcript += text; });
        console.AddLogListener([&](const char* line) { logText += line; });
    }

    host::Session session(source.get());
    host::EmulatedCamera& camera = session.Camera();
    camera.SetFrameObserver([&](int64_t index, const std::vector<uint8_t>& block) {
        if (!options.record.empty()) recorder.Record(index + 1, block);
        if (ledger) ledger->Delivered(block, session.Started());
        progress.Frame();
    });
    session.Boot();
    RunScript(script, &session);
    if (ledger) ledger->Finish();
    progress.Finish();

    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "vedrolux-host: frames delivered %lld, handled %lld, acknowledged %lld, "
                  "files on the medium %zu, files failed %lld, regions alive %zu",
                  static_cast<long long>(camera.Delivered()),
                  static_cast<long long>(session.Handled()),
                  static_cast<long long>(camera.Acknowledged()), CountMediumFiles(options.medium),
                  static_cast<long long>(failedFiles), host::RegionsAlive());
    std::fprintf(stderr, "%s\n", summary);

    bool written = true;
    if (!recorder.Error().empty()) {
        std::fprintf(stderr, "vedrolux-host: --record %s\n", recorder.Error().c_str());
        written = false;
    }
    if (frameLog.IsOpen() && !frameLog.Close(&error)) {
        std::fprintf(stderr, "vedrolux-host: --frame-log %s\n", error.c_str());
        written = false;
    }
    if (report.IsOpen()) {
        host::ReportContent content;
        content.dataDirectory = host::MediumPath(host::MEDIUM_DATA_DIR);
        content.frames = ledger->Frames();
        content.console = transcript;
        content.log = logText;
        content.summary = summary;
        content.encoder = ReportEncoder();
        report.Write(host::ReportPage(content));
        if (!report.Close(&error)) {
            std::fprintf(stderr, "vedrolux-host: --report %s\n", error.c_str());
            written = false;
        }
    }
    if (!camera.Error().empty()) {
        std::fprintf(stderr, "vedrolux-host: %s\n", camera.Error().c_str());
        return 1;
    }
    if (!written) return 1;
    if (!host::System::Instance().Faults().empty() || host::RegionsAlive() != 0) return 3;
    return 0;
}
