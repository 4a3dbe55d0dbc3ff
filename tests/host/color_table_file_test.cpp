// Table files: the empty table's bytes spelt out, every way a record can be
// wrong and the line that says so, channels put and read back, and files
// that are whole or not there.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rig/sensor/ColorTableFile.h"
#include "tests/support/Bytes.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

// Lays the word down lowest byte first, whatever the host's own order: 4096 (0x1000) becomes 00 10
// 00 00. Nothing checks the range, so offset + 4 must not pass the end of the vector.
void Put(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ColorTableFile, EmptyTableIsTheRecordNewWritesWithoutItsRegion) {
    // 1344 is a 192-byte head and eight channel records of 144 bytes. The zero fill is part of the
    // expectation: words not put below, such as the count in use at 32 and each channel's bit at
    // base + 8, must be 0.
    std::vector<uint8_t> expected(1344, 0);
    Put(expected, 12, 4096);
    Put(expected, 16, 1028);
    Put(expected, 20, 192);
    Put(expected, 24, 144);
    Put(expected, 28, 8);
    Put(expected, 36, 0xFFFFFFFFu);
    for (int i = 0; i < 8; ++i) {
        // Channel 0 starts at 192, channel 1 at 336 and channel 7 at 1200, which ends exactly at
        // 1344.
        const size_t base = 192 + 144 * static_cast<size_t>(i);
        Put(expected, base, 21);
        Put(expected, base + 4, 0xFFFFFFFFu);
        // The 32 entries of four bytes run from base + 12 to base + 139, and the record's last
        // four bytes stay 0.
        for (int n = 0; n < 32; ++n) Put(expected, base + 12 + 4 * n, 0x80808080u);
    }
    EXPECT_EQ(rig::sensor::EmptyCdtRecord(), expected);
    std::string reason;
    // The fresh channels' bit of 0 is accepted here only because none is in use; the
    // FreshChannelInUse case raises the count and is refused.
    EXPECT_TRUE(rig::sensor::CheckCdtRecord(expected, &reason)) << reason;
    EXPECT_TRUE(rig::sensor::CdtChannelsOf(expected).empty());
}

// One way to spoil an empty table, with the exact refusal expected. The name becomes part of the
// test's name, so it must be unique in the list and hold only letters, digits and underscores.
struct BadRecord {
    const char* name;
    // offset, word; SIZE_MAX offset: cut the record to `word` bytes.
    std::vector<std::pair<size_t, uint32_t>> changes;
    const char* reason;
};

class ColorTableFileRefuses : public ::testing::TestWithParam<BadRecord> {};

TEST_P(ColorTableFileRefuses, SayingWhatIsWrong) {
    std::vector<uint8_t> record = rig::sensor::EmptyCdtRecord();
    // Changes are applied in order to a fresh record. A cut must not be followed by a word beyond
    // the new end, since Put would write outside the vector.
    for (const auto& change : GetParam().changes) {
        if (change.first == SIZE_MAX) {
            record.resize(change.second);
        } else {
            Put(record, change.first, change.second);
        }
    }
    std::string reason;
    EXPECT_FALSE(rig::sensor::CheckCdtRecord(record, &reason));
    // The whole text is compared, so a case must leave whatever is checked ahead of its own fault
    // in order, or another reason comes back.
    EXPECT_EQ(reason, GetParam().reason);
}

// Offset 200 is channel 0's bit (192 + 8), 336 is channel 1's kind and 344 its bit. ChannelKind
// gives channel 0 a good bit first, so that the refusal is about channel 1. Bit 6 is 2 and 4
// together; 256 is a single bit, but above 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTableFileRefuses,
    ::testing::Values(
        BadRecord{"Short", {{SIZE_MAX, 1343}}, "a colour table is 1344 bytes, not 1343"},
        BadRecord{"Empty", {{SIZE_MAX, 0}}, "a colour table is 1344 bytes, not 0"},
        BadRecord{"TableKind", {{16, 1027}}, "the table's kind is 1027, not 1028"},
        BadRecord{"ChannelOffset", {{20, 196}}, "the first channel's offset is 196, not 192"},
        BadRecord{"ChannelSize", {{24, 143}}, "the channel record size is 143, not 144"},
        BadRecord{"Capacity", {{28, 9}}, "the channel capacity is 9, not 8"},
        BadRecord{"TooManyInUse", {{32, 9}}, "the channels in use are 9, not 0 to 8"},
        BadRecord{"NegativeInUse", {{32, 0xFFFFFFFFu}}, "the channels in use are -1, not 0 to 8"},
        // The fresh channels have bit 0: in use, they are not channels yet.
        BadRecord{
            "FreshChannelInUse", {{32, 1}}, "channel 0 has bit 0x0, not one of 1, 2, 4 ... 128"},
        BadRecord{
            "TwoBits", {{32, 1}, {200, 6}}, "channel 0 has bit 0x6, not one of 1, 2, 4 ... 128"},
        BadRecord{"BitBeyondAByte",
                  {{32, 1}, {200, 256}},
                  "channel 0 has bit 0x100, not one of 1, 2, 4 ... 128"},
        BadRecord{"ChannelKind",
                  {{32, 2}, {200, 1}, {336, 20}, {344, 2}},
                  "channel 1 has kind 20, not 21"}),
    [](const ::testing::TestParamInfo<BadRecord>& info) { return info.param.name; });

TEST(ColorTableFile, ChannelsPutAreReadBackInOrderAndCounted) {
    std::vector<uint8_t> record = rig::sensor::EmptyCdtRecord();
    rig::sensor::CdtChannelRecord first{0x1001, {}}, second{-1, {}};
    // The bits are deliberately not those of the positions: 16 goes into channel 0 and 1 into
    // channel 1, so a bit worked out from the index would fail.
    first.channel.bit = 16;
    second.channel.bit = 1;
    // Entries differ along the table and between the channels, so a swapped byte, entry or channel
    // shows. For n = 5 the first channel gets 5, 6, 7, 250 and the second 0, 10, 2, 200.
    for (int n = 0; n < 32; ++n) {
        const uint8_t a[4] = {uint8_t(n), uint8_t(n + 1), uint8_t(n + 2), uint8_t(255 - n)};
        const uint8_t b[4] = {0, uint8_t(2 * n), 2, 200};
        std::copy(a, a + 4, first.channel.entries[n]);
        std::copy(b, b + 4, second.channel.entries[n]);
    }
    rig::sensor::PutCdtChannel(&record, 0, first);
    EXPECT_EQ(testsupport::Word32At(record, 32), 1u);
    // Putting at the index equal to the count takes the next channel into use, so the count goes
    // from 1 to 2.
    rig::sensor::PutCdtChannel(&record, 1, second);
    EXPECT_EQ(testsupport::Word32At(record, 32), 2u);
    // Replacing the first leaves the count alone.
    rig::sensor::PutCdtChannel(&record, 0, first);
    EXPECT_EQ(testsupport::Word32At(record, 32), 2u);
    // Entry 5 of the first channel as bytes, lowest address first.
    EXPECT_EQ(testsupport::Word32At(record, 192 + 12 + 4 * 5), 0xFA070605u);
    EXPECT_EQ(testsupport::Word32At(record, 192 + 4), 0x1001u);
    // Channel 1 starts at 192 + 144 = 336, and its bit lies 8 bytes in.
    EXPECT_EQ(testsupport::Word32At(record, 336 + 8), 1u);

    std::string reason;
    ASSERT_TRUE(rig::sensor::CheckCdtRecord(record, &reason)) << reason;
    const std::vector<rig::sensor::CdtChannelRecord> channels = rig::sensor::CdtChannelsOf(record);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].sensor, 0x1001);
    EXPECT_EQ(channels[1].sensor, -1);
    EXPECT_EQ(channels[0].channel.bit, 16);
    // 128 bytes are the 32 entries of four bytes each.
    EXPECT_EQ(0, std::memcmp(channels[1].channel.entries, second.channel.entries, 128));
    // The camera's table of the file: both channels, whatever sensor each names.
    const rig::sensor::ColorTable table = rig::sensor::ColorTableOf(record);
    // Entry 5: Cr 5 to 6 and Cb 7 to 250 for bit 16, Cr 0 to 10 and Cb 2
    // to 200 for bit 1.
    EXPECT_EQ(table.Classify(5 * 8, 5, 7), 16 | 1);
    // 40 and 47 both fall in entry 5, which covers eight values. Cr 7 is one past the first
    // channel's 6, while Cr 7 and Cb 3 lie within the second's ranges, so only bit 1 is left.
    EXPECT_EQ(table.Classify(5 * 8 + 7, 7, 3), 1);
    // Cr 11 is one past the second channel's upper limit of 10 and beyond the first's 6, so no bit
    // is set.
    EXPECT_EQ(table.Classify(5 * 8, 11, 3), 0);
}

TEST(ColorTableFile, ReadingRefusesFilesThatAreNoTableWithOneLine) {
    testsupport::ScratchDir dir;
    std::vector<uint8_t> record = rig::sensor::EmptyCdtRecord();
    record.push_back(0);
    testsupport::WriteFile(dir.File("long.cdt"), record);
    std::vector<uint8_t> read;
    std::string error;
    EXPECT_FALSE(rig::sensor::ReadColorTableFile(dir.File("long.cdt"), &read, &error));
    EXPECT_EQ(error, dir.File("long.cdt") + ": a colour table is 1344 bytes, not 1345");
    // Told by its size, before a byte of it is read: 200 GB, sparse.
    testsupport::WriteFile(dir.File("huge.cdt"), std::string());
    // 200 shifted by 30 is 214748364800, the size in the message below; the ull suffix keeps the
    // shift from overflowing an int.
    ASSERT_EQ(truncate(dir.File("huge.cdt").c_str(), static_cast<off_t>(200ull << 30)), 0);
    EXPECT_FALSE(rig::sensor::ReadColorTableFile(dir.File("huge.cdt"), &read, &error));
    EXPECT_EQ(error, dir.File("huge.cdt") + ": a colour table is 1344 bytes, not 214748364800");
    EXPECT_FALSE(rig::sensor::ReadColorTableFile(dir.File("none.cdt"), &read, &error));
    EXPECT_EQ(error, dir.File("none.cdt") + ": No such file or directory");
    // The scratch directory itself exists but is no regular file, so it is told apart from a
    // missing path.
    EXPECT_FALSE(rig::sensor::ReadColorTableFile(dir.Path(), &read, &error));
    EXPECT_EQ(error, dir.Path() + ": not a regular file");
}

TEST(ColorTableFile, WrittenWholeOrNotAtAll) {
    testsupport::ScratchDir dir;
    const std::vector<uint8_t> record = rig::sensor::EmptyCdtRecord();
    std::string error;
    ASSERT_TRUE(rig::sensor::WriteColorTableFile(dir.File("t.cdt"), record, &error)) << error;
    std::vector<uint8_t> read;
    ASSERT_TRUE(rig::sensor::ReadColorTableFile(dir.File("t.cdt"), &read, &error)) << error;
    EXPECT_EQ(read, record);
    // A directory in the way: refused, and no half-written file is left.
    ASSERT_EQ(mkdir(dir.File("in-the-way").c_str(), 0777), 0);
    EXPECT_FALSE(rig::sensor::WriteColorTableFile(dir.File("in-the-way"), record, &error));
    EXPECT_EQ(error, dir.File("in-the-way") + ": Is a directory");
    // The list must hold the earlier table alone, so a temporary file left by the refused write
    // would fail here.
    EXPECT_EQ(testsupport::ListFiles(dir.Path()), std::vector<std::string>{"t.cdt"});
    // Missing parent directories are not made: the write fails with the system's own message.
    EXPECT_FALSE(rig::sensor::WriteColorTableFile(dir.File("no/such/dir.cdt"), record, &error));
    EXPECT_EQ(error, dir.File("no/such/dir.cdt") + ": No such file or directory");
}

}  // namespace
