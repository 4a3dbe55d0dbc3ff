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
    if (!rig::sensor::ReadColorTableFile(options.colorTable, &record, error)) return false;
    std::unique_ptr<sources::ColorTableSource> detecting(
        new sources::ColorTableSource(std::move(*source), rig::sensor::ColorTableOf(record)));
    detecting->SetRefusalObserver([](int64_t index, const std::string& reason) {
        std::fprintf(stderr,
                     "vedrolux-host: frame %lld not detected with --color-table: %s; delivered "
                     "as it came\n",
                     static_cast<long long>(index + 1), reason.c_str());
    });
    *source = std::move(detecting);
    return true;
}

bool SaveColorTable(const RunnerOptions& options, const rig::sensor::ImageSensorDevice& sensor,
                    std::string* error) {
    error->clear();
    if (options.saveColorTable.empty()) return true;
    const std::vector<uint8_t>& record = sensor.RecordAtSet();
    if (record.empty()) {
        *error = options.saveColorTable + ": the object handed over no colour table";
        return false;
    }
    return rig::sensor::WriteColorTableFile(options.saveColorTable, record, error);
}

}  // namespace runner
