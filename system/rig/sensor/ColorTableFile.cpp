/*
 * Converts between the raw bytes of a colour table record and the channels a ColorTable classifies
 * with, and moves such records to and from files. CheckCdtRecord is the gate: the decoding
 * functions index the bytes without testing bounds, so a record from elsewhere has to pass it
 * first. ReadColorTableFile does this before it reports success, after which CdtChannelsOf or
 * ColorTableOf can decode the result. In the other direction, EmptyCdtRecord gives a blank record,
 * PutCdtChannel fills it channel by channel and WriteColorTableFile stores it.
 */
#include "rig/sensor/ColorTableFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "files/Bytes.h"
#include "files/FileBytes.h"
#include "files/WholeFile.h"
#include "rig/sensor/CdtRecordLayout.h"
#include "rig/sensor/ImageSensor.h"

namespace rig::sensor {

namespace {

using namespace cdtrecord;


// The offset is not checked: the vector must hold four bytes from it on.
uint32_t GetWord(const std::vector<uint8_t>& bytes, size_t offset) {
    return files::LoadLittle32(&bytes[offset]);
}

int32_t GetInt(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int32_t>(GetWord(bytes, offset));
}

void PutWord(std::vector<uint8_t>* bytes, size_t offset, uint32_t value) {
    files::StoreLittle32(&(*bytes)[offset], value);
}

// Channel 2 starts at 192 + 2 * 144 = 480. Index 8 would give 1344, the end of the record, so 7 is
// the last usable one.
size_t ChannelBase(int index) {
    return static_cast<size_t>(CDT_FIRST_CHANNEL) + static_cast<size_t>(CDT_CHANNEL_BYTES) * index;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// The header word at `offset` must be `expected`.
bool Expect(const std::vector<uint8_t>& record, int offset, const char* field, int32_t expected,
            std::string* reason) {
    const int32_t value = GetInt(record, offset);
    if (value == expected) return true;
    *reason =
        std::string(field) + " is " + std::to_string(value) + ", not " + std::to_string(expected);
    return false;
}

}  // namespace

// Stops at the first fault and describes it in `reason`, which is left untouched on success.
bool CheckCdtRecord(const std::vector<uint8_t>& record, std::string* reason) {
    // The size comes first because every later read relies on the full 1344 bytes being there.
    if (record.size() != CDT_RECORD_BYTES) {
        *reason = "a colour table is " + std::to_string(CDT_RECORD_BYTES) + " bytes, not " +
                  std::to_string(record.size());
        return false;
    }
    if (!Expect(record, HEADER_KIND, "the table's kind", CDT_KIND_TABLE, reason) ||
        !Expect(record, HEADER_CHANNEL_OFFSET, "the first channel's offset", CDT_FIRST_CHANNEL,
                reason) ||
        !Expect(record, HEADER_CHANNEL_SIZE, "the channel record size", CDT_CHANNEL_BYTES,
                reason) ||
        !Expect(record, HEADER_CHANNEL_CAPACITY, "the channel capacity", CDT_CHANNELS, reason))
        return false;
    // Read as signed, so a word such as 0xFFFFFFFF shows up as -1 and is refused. The loops over
    // the channels in use trust this count.
    const int32_t count = GetInt(record, HEADER_CHANNEL_COUNT);
    if (count < 0 || count > CDT_CHANNELS) {
        *reason = "the channels in use are " + std::to_string(count) + ", not 0 to 8";
        return false;
    }
    // Records past the count are not looked at; in an empty table they hold bit 0, which would be
    // refused here.
    for (int i = 0; i < count; ++i) {
        const size_t base = ChannelBase(i);
        const int32_t kind = GetInt(record, base + CHANNEL_KIND);
        if (kind != CDT_KIND_CHANNEL_RECORD) {
            *reason = "channel " + std::to_string(i) + " has kind " + std::to_string(kind) +
                      ", not " + std::to_string(CDT_KIND_CHANNEL_RECORD);
            return false;
        }
        const uint32_t bit = GetWord(record, base + CHANNEL_BIT);
        // A power of two has no bit in common with the number below it: 4 & 3 is 0, but 6 & 5 is
        // 4. The limit of 128 keeps the value within the byte CdtChannelsOf narrows it to; 0x100
        // would become 0 there.
        if (bit == 0 || bit > 128 || (bit & (bit - 1)) != 0) {
            *reason = "channel " + std::to_string(i) + " has bit " + Hex(bit) +
                      ", not one of 1, 2, 4 ... 128";
            return false;
        }
    }
    return true;
}

// Needs a record that passed CheckCdtRecord, since the count and the offsets are used as they
// stand.
std::vector<CdtChannelRecord> CdtChannelsOf(const std::vector<uint8_t>& record) {
    std::vector<CdtChannelRecord> channels;
    const int32_t count = GetInt(record, HEADER_CHANNEL_COUNT);
    for (int i = 0; i < count; ++i) {
        const size_t base = ChannelBase(i);
        CdtChannelRecord channel;
        channel.sensor = GetInt(record, base + CHANNEL_PRIMITIVE_ID);
        channel.channel.bit = static_cast<uint8_t>(GetWord(record, base + CHANNEL_BIT));
        std::memcpy(channel.channel.entries, &record[base + CHANNEL_TABLE],
                    sizeof channel.channel.entries);
        channels.push_back(channel);
    }
    return channels;
}

std::vector<uint8_t> EmptyCdtRecord() {
    // The zero fill also supplies the fields not set below, among them the count of channels in
    // use and each channel's bit.
    std::vector<uint8_t> record(CDT_RECORD_BYTES, 0);
    // The size of the region, one page of 4096 bytes, and not of the 1344-byte record itself.
    PutWord(&record, HEADER_REGION_SIZE, static_cast<uint32_t>(CDT_PAGE_BYTES));
    PutWord(&record, HEADER_KIND, CDT_KIND_TABLE);
    PutWord(&record, HEADER_CHANNEL_OFFSET, CDT_FIRST_CHANNEL);
    PutWord(&record, HEADER_CHANNEL_SIZE, CDT_CHANNEL_BYTES);
    PutWord(&record, HEADER_CHANNEL_CAPACITY, CDT_CHANNELS);
    PutWord(&record, HEADER_ALL_ONES, 0xFFFFFFFFu);
    for (int i = 0; i < CDT_CHANNELS; ++i) {
        const size_t base = ChannelBase(i);
        PutWord(&record, base + CHANNEL_KIND, CDT_KIND_CHANNEL_RECORD);
        PutWord(&record, base + CHANNEL_PRIMITIVE_ID, static_cast<uint32_t>(PRIMITIVE_ID_UNDEF));
        for (int n = 0; n < COLOR_TABLE_ENTRIES; ++n)
            PutWord(&record, base + CHANNEL_TABLE + 4 * n, TABLE_WORD_AFTER_NEW);
    }
    return record;
}

// Overwrites whatever the channel record held. Neither the index nor the bit is checked here; a
// bad bit shows only when the record is next checked.
void PutCdtChannel(std::vector<uint8_t>* record, int index, const CdtChannelRecord& channel) {
    const size_t base = ChannelBase(index);
    PutWord(record, base + CHANNEL_KIND, CDT_KIND_CHANNEL_RECORD);
    PutWord(record, base + CHANNEL_PRIMITIVE_ID, static_cast<uint32_t>(channel.sensor));
    PutWord(record, base + CHANNEL_BIT, channel.channel.bit);
    std::memcpy(&(*record)[base + CHANNEL_TABLE], channel.channel.entries,
                sizeof channel.channel.entries);
    // The count only grows: writing index 2 into a table of 2 channels makes it 3, while rewriting
    // index 0 afterwards leaves it at 3.
    if (GetInt(*record, HEADER_CHANNEL_COUNT) < index + 1)
        PutWord(record, HEADER_CHANNEL_COUNT, static_cast<uint32_t>(index + 1));
}

// Where two channels in use carry the same bit, the later one wins, because Install replaces by
// bit.
ColorTable ColorTableOf(const std::vector<uint8_t>& record) {
    ColorTable table;
    for (const CdtChannelRecord& channel : CdtChannelsOf(record)) table.Install(channel.channel);
    return table;
}

bool ReadColorTableFile(const std::string& path, std::vector<uint8_t>* record, std::string* error) {
    // A file larger than a table is refused by its size, in the words of a
    // table of the wrong size, before any of it is read.
    struct stat info;
    // If stat fails or the path is not a regular file, this test is passed over and the read below
    // decides the outcome.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) > CDT_RECORD_BYTES) {
        *error = path + ": a colour table is " + std::to_string(CDT_RECORD_BYTES) + " bytes, not " +
                 std::to_string(static_cast<uint64_t>(info.st_size));
        return false;
    }
    // The limit is given again here because the size test above does not cover paths that are not
    // regular files, nor a file that grows in between.
    if (!files::ReadFileBytes(path, record, error, {CDT_RECORD_BYTES, "a colour table"}))
        return false;
    std::string reason;
    // Also catches a file that is too short. On failure `record` still holds the bytes that were
    // read, so callers must go by the return value.
    if (!CheckCdtRecord(*record, &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    return true;
}

bool WriteColorTableFile(const std::string& path, const std::vector<uint8_t>& record,
                         std::string* error) {
    // The record is written as given, without CheckCdtRecord; a malformed one would be refused
    // only when read back.
    return files::WriteWholeFile(path, record.data(), record.size(), error);
}

}  // namespace rig::sensor
