/*
 * Collects the console and log text from Started on, then has Finished join it with the ledger's
 * frames, the connections and the closing figures in one ReportContent. The page is rendered and
 * written in a single step at the end, so a run that never reaches Finished leaves no new report.
 */
#include "tools/runner/ReportOutput.h"

#include "follow/RunSummary.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "host/System.h"
#include "show/ReportPage.h"
#include "tools/runner/RunnerOutput.h"

namespace runner {

void ReportOutput::Started(host::System& system) {
    host::Console& console = system.Console();
    console.AddConsoleListener([this](const char* text) { console_ += text; });
    console.AddLogListener([this](const char* line) { log_ += line; });
}

bool ReportOutput::Finished(const RunEnd& end, std::string* error) {
    show::ReportContent content;
    content.dataDirectory = host::MediumPath(host::MEDIUM_DATA_DIR);
    content.frames = ledger_->Frames();
    content.console = console_;
    content.log = log_;
    content.summary = end.summary;
    for (const std::string& line : follow::UnansweredLines(end.figures))
        content.objectLines.push_back("vedrolux-host: " + line);
    // The unanswered lines above go in for one object too; figures by object only where there are
    // several.
    if (end.figures.severalObjects)
        for (const std::string& line : follow::ObjectLines(end.figures))
            content.objectLines.push_back("vedrolux-host: " + line);
    content.interruption = end.interruption;
    content.framesLost = end.figures.Of("framesLost");
    content.colorTable = colorTable_;
    content.provenance = provenance_;
    // Set on the content's copy, since provenance_ is a const reference to the plan's own.
    content.provenance.connections = connections_;
    content.encoder = ReportEncoder();
    if (ReplaceFile(path_, show::ReportPage(content), error)) return true;
    *error = "--report " + *error;
    return false;
}

}  // namespace runner
