/*
 * Puts a source that detects with a table from a file around the camera's source, and writes out
 * the table the object handed over. Each function succeeds without touching a file when its option
 * is empty.
 */
#include "tools/runner/ColorTables.h"

#include <cstdio>

#include "rig/sensor/ColorTableFile.h"
#include "rig/sensor/ImageSensorDevice.h"
#include "sources/ColorTableSource.h"

namespace runner {

bool UseColorTable(const RunnerOptions& options, std::unique_ptr<rig::FrameSource>* source,
                   std::string* error) {
    if (options.colorTable.empty()) return true;
    std::vector<uint8_t> record;
    if (!rig::sensor::ReadColorTableFile(options.colorTable, &record, error)) {
        *error = "--color-table " + *error;
        return false;
    }
    // The caller's source moves into the new one, which then takes its place. The file has been
    // read by now, so a failed read leaves *source as it was.
    std::unique_ptr<sources::ColorTableSource> detecting(
        new sources::ColorTableSource(std::move(*source), rig::sensor::ColorTableOf(record)));
    detecting->SetRefusalObserver([](int64_t index, const std::string& reason) {
        // The index counts from 0 and the message from 1: index 0 is reported as frame 1.
        std::fprintf(stderr,
                     "vedrolux-host: frame %lld not detected with --color-table: %s; delivered "
                     "as it came\n",
                     static_cast<long long>(index + 1), reason.c_str());
    });
    *source = std::move(detecting);
    return true;
}

bool CheckColorTableToSave(const RunnerOptions& options, std::string* error) {
    if (options.saveColorTable.empty() || !rig::sensor::RecordAtSet().empty()) return true;
    *error =
        "--save-color-table " + options.saveColorTable + ": no object handed over a colour table";
    return false;
}

bool SaveColorTable(const RunnerOptions& options, std::string* error) {
    error->clear();
    if (options.saveColorTable.empty()) return true;
    // Checked again here, so an empty record is never written as a file.
    if (!CheckColorTableToSave(options, error)) return false;
    if (rig::sensor::WriteColorTableFile(options.saveColorTable, rig::sensor::RecordAtSet(), error))
        return true;
    *error = "--save-color-table " + *error;
    return false;
}

}  // namespace runner
