// fuzz_redetect: a colour table file and a frame block from the same input,
// as vedrolux-host --color-table reads and detects them: the first 1344
// bytes are the table (checked as a table file is; a table that fails the
// check, or a short input, leaves the object's ball channel), the rest the
// block. Detecting afresh writes into the block, so it must stay inside it;
// a block it refuses must come back untouched, and one it takes must come
// back the same when detected again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzFiles.h"
#include "host/System.h"
#include "rig/sensor/ColorTableFile.h"
#include "sources/Redetect.h"

namespace {

const size_t TABLE_BYTES = 1344;

rig::sensor::ColorTable BallTable() {
    rig::sensor::ColorChannel channel;
    channel.bit = 1;
    for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n) {
        const uint8_t entry[4] = {static_cast<uint8_t>(n < 20 ? 150 : 160), 230, 120, 190};
        for (int k = 0; k < 4; ++k) channel.entries[n][k] = entry[k];
    }
    rig::sensor::ColorTable table;
    table.Install(channel);
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The object's readers and writers log on the console of a system: the target's own.
    static host::System system;
    rig::sensor::ColorTable table = BallTable();
    size_t blockStart = 0;
    if (size >= TABLE_BYTES) {
        const std::vector<uint8_t> record(data, data + TABLE_BYTES);
        std::string reason;
        if (rig::sensor::CheckCdtRecord(record, &reason)) {
            if (rig::sensor::CdtChannelsOf(record).size() > 8)
                fuzzing::Broken("more than 8 channels");
            table = rig::sensor::ColorTableOf(record);
        } else if (reason.empty() || reason.find('\n') != std::string::npos) {
            fuzzing::Broken("a refused table without one line of reason");
        }
        blockStart = TABLE_BYTES;
    }
    const std::vector<uint8_t> given(data + blockStart, data + size);
    std::vector<uint8_t> block = given;
    std::string reason;
    if (!sources::RedetectBlock(table, &block, &reason)) {
        if (block != given) fuzzing::Broken("a refused block was changed");
        if (reason.empty()) fuzzing::Broken("a refusal without a reason");
        return 0;
    }
    std::vector<uint8_t> again = block;
    if (!sources::RedetectBlock(table, &again, &reason)) fuzzing::Broken("taken once, refused twice");
    if (again != block) fuzzing::Broken("detecting afresh twice gave another block");
    return 0;
}
