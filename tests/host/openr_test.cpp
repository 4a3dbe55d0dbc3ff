// The emulated robot's primitives and colour detection tables, called
// directly: the sensor's locator, the fresh record, installation by sensor
// and channel, and refusal of regions and records it does not know.
#include "host/testing/Openr.h"
#include "rig/sensor/ImageSensorDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/Regions.h"
#include "host/System.h"
#include "platform/OPENR.h"
#include "platform/RCRegion.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/ImageSensor.h"
#include "tests/support/Bytes.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// Byte offset of channel record `index`: 192 for 0, 336 for 1, 480 for 2. A record is three words,
// 32 entries of 4 bytes and 4 bytes more, so the eighth ends at 1344, the length over which whole
// records are compared below.
size_t Channel(int index) { return 192 + 144 * static_cast<size_t>(index); }

// A new table region; its bytes.
uint8_t* NewTable(SharedRegionId* region) {
    // EXPECT and not ASSERT, because ASSERT_* returns without a value and so needs a void
    // function. The caller has the region to delete.
    CdtVectorData* data = nullptr;
    EXPECT_EQ(OPENR::NewCdtVectorData(region, &data), oSUCCESS);
    return reinterpret_cast<uint8_t*>(data);
}

// Channel record `index`: sensor, bit, and entry n as the bytes
// {crMin(n), crMax(n), cbMin, cbMax}.
template <typename CrRange>
void FillChannel(uint8_t* record, int index, int32_t sensor, uint32_t bit, CrRange crRange,
                 uint8_t cbMin, uint8_t cbMax) {
    // The word at `base`, the channel's kind, stays as NewCdtVectorData wrote it, and the header's
    // count of channels in use, at byte 32, is not raised: a filled channel counts for nothing
    // until the test stores that count.
    const size_t base = Channel(index);
    testsupport::PutWord32(record, base + 4, static_cast<uint32_t>(sensor));
    testsupport::PutWord32(record, base + 8, bit);
    for (int n = 0; n < 32; ++n) {
        uint8_t* entry = record + base + 12 + 4 * n;
        crRange(n, &entry[0], &entry[1]);
        entry[2] = cbMin;
        entry[3] = cbMax;
    }
}

// With Cb 0 to 255 as well, such a channel matches any colour, so one installed by mistake would
// put its bit into each result of Classify.
void AnyCr(int, uint8_t* low, uint8_t* high) {
    *low = 0;
    *high = 255;
}

// Each test starts with no calls counted and a sensor with no table installed.
class SensorTest : public testsupport::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        sensor_.Attach(host::Current());
    }
    void TearDown() override {
        sensor_.Detach(host::Current());
        HostTest::TearDown();
    }

    rig::sensor::ImageSensorDevice sensor_;
};

class Primitives : public SensorTest {};

TEST_F(Primitives, OnlyTheSensorsLocatorOpensAndGivesItsIdentifier) {
    // A failed open writes its out-argument, as a robot's may, with an id
    // that is neither a sensor's nor the undefined -1 an object might hope for.
    const char* const refused[] = {"PRM:/r1/c1/c2/c3/i1-FbkImageSensor:F2",
                                   "PRM:/r1/c1/c2/c3/i1-FbkImageSensor:F", nullptr};
    for (const char* locator : refused) {
        SCOPED_TRACE(locator == nullptr ? "null" : locator);
        PrimitiveId id = 77;
        EXPECT_NE(OPENR::OpenPrimitive(locator, &id), oSUCCESS);
        EXPECT_NE(id, 77);
        EXPECT_NE(id, 0x1001);
        EXPECT_NE(id, -1);
    }
    PrimitiveId id = 77;
    EXPECT_EQ(OPENR::OpenPrimitive("PRM:/r1/c1/c2/c3/i1-FbkImageSensor:F1", &id), oSUCCESS);
    EXPECT_EQ(id, 0x1001);
    // Refused opens count too: three in the loop, the null locator among them, and the one that
    // succeeded.
    EXPECT_EQ(host::CallCount(host::OPENR_OPEN_PRIMITIVE), 4);
}

TEST_F(Primitives, NewWritesTheFreshRecordInAPageOfItsOwn) {
    SharedRegionId region = 0;
    const uint8_t* record = NewTable(&region);
    ASSERT_NE(record, nullptr);
    RCRegion* shared = host::FindRegion(region);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Size(), 4096u);
    EXPECT_EQ(static_cast<const void*>(record), shared->Base());

    // Word i lies at byte 4i. Words 4 to 7 hold the table's kind, the first channel's offset, the
    // channel size and the capacity; word 8, the count of channels in use, starts at 0.
    const uint32_t header[13] = {
        static_cast<uint32_t>(region), 0, 0, 4096, 1028, 192, 144, 8, 0, 0xFFFFFFFFu, 0, 0, 0};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(testsupport::Word32At(record, 4 * i), header[i]) << "header word " << i;
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(testsupport::Word32At(record, Channel(c)), 21u);
        EXPECT_EQ(testsupport::Word32At(record, Channel(c) + 4), 0xFFFFFFFFu);
        EXPECT_EQ(testsupport::Word32At(record, Channel(c) + 8), 0u);
        for (int n = 0; n < 32; ++n)
            EXPECT_EQ(testsupport::Word32At(record, Channel(c) + 12 + 4 * n), 0x80808080u);
    }
    EXPECT_EQ(sensor_.RecordAfterNew(), std::vector<uint8_t>(record, record + 1344));

    EXPECT_EQ(OPENR::DeleteCdtVectorData(region), oSUCCESS);
    EXPECT_EQ(host::RegionsAlive(), 0u);
    EXPECT_NE(OPENR::DeleteCdtVectorData(region), oSUCCESS);
    EXPECT_NE(OPENR::SetCdtVectorData(region), oSUCCESS);
}

TEST_F(Primitives, SetInstallsTheChannelsInUseThatNameTheSensorAndKeepsThemAfterDelete) {
    SharedRegionId region;
    uint8_t* record = NewTable(&region);
    // Entry n takes Cr 4n to 4n + 3 with Cb 100: Y / 8 picks the entry.
    FillChannel(
        record, 0, 0x1001, 8,
        [](int n, uint8_t* low, uint8_t* high) {
            *low = static_cast<uint8_t>(4 * n);
            *high = static_cast<uint8_t>(4 * n + 3);
        },
        100, 100);
    // Counted in use, but its sensor is the -1 of a fresh channel. It would match every colour, so
    // the exact 8s and 0s below show that its bit 16 was not added.
    FillChannel(record, 1, -1, 16, AnyCr, 0, 255);
    // In the record but not in use.
    FillChannel(record, 2, 0x1001, 32, AnyCr, 0, 255);
    testsupport::PutWord32(record, 32, 2);
    ASSERT_EQ(OPENR::SetCdtVectorData(region), oSUCCESS);
    // Deleted before the first lookup, so the sensor has to classify from what it kept, not from
    // the region.
    ASSERT_EQ(OPENR::DeleteCdtVectorData(region), oSUCCESS);

    const rig::sensor::ColorTable& table = sensor_.Table();
    // Y 7 picks entry 0, Cr 0 to 3, so Cr 4 misses; Y 8 picks entry 1, Cr 4 to 7; Y 255 picks
    // entry 31, Cr 124 to 127. Y 100 picks entry 12, where Cr 48 fits and Cb alone fails, one step
    // to either side of 100.
    EXPECT_EQ(table.Classify(7, 0, 100), 8);
    EXPECT_EQ(table.Classify(7, 3, 100), 8);
    EXPECT_EQ(table.Classify(7, 4, 100), 0);
    EXPECT_EQ(table.Classify(8, 4, 100), 8);
    EXPECT_EQ(table.Classify(255, 127, 100), 8);
    EXPECT_EQ(table.Classify(255, 123, 100), 0);
    EXPECT_EQ(table.Classify(100, 48, 101), 0);
    EXPECT_EQ(table.Classify(100, 48, 99), 0);
}

TEST_F(Primitives, DetectionBitsOfOverlappingChannelsAreOredAndABitIsReplacedByItsNewChannel) {
    SharedRegionId region;
    uint8_t* record = NewTable(&region);
    auto lower = [](int, uint8_t* low, uint8_t* high) {
        *low = 10;
        *high = 20;
    };
    auto upper = [](int, uint8_t* low, uint8_t* high) {
        *low = 15;
        *high = 30;
    };
    FillChannel(record, 0, 0x1001, 1, lower, 50, 60);
    FillChannel(record, 1, 0x1001, 64, upper, 55, 70);
    testsupport::PutWord32(record, 32, 2);
    ASSERT_EQ(OPENR::SetCdtVectorData(region), oSUCCESS);
    const rig::sensor::ColorTable& table = sensor_.Table();
    // The ranges overlap at Cr 15 to 20, Cb 55 to 60: (17, 57) lies in both and gives 1 | 64 = 65,
    // while (25, 65) lies in the upper one alone and Cr 31 is one past its end.
    EXPECT_EQ(table.Classify(0, 12, 52), 1);
    EXPECT_EQ(table.Classify(0, 17, 57), 65);
    EXPECT_EQ(table.Classify(0, 25, 65), 64);
    EXPECT_EQ(table.Classify(0, 31, 65), 0);

    // Bit 1 again, elsewhere: it takes the old channel's place.
    auto far = [](int, uint8_t* low, uint8_t* high) {
        *low = 200;
        *high = 210;
    };
    FillChannel(record, 0, 0x1001, 1, far, 0, 255);
    // Channel 1 is now outside the count, yet its bit 64 stays from the first call: installing
    // replaces channels by bit and leaves the others. `table` is a reference and shows the new
    // state without being fetched again.
    testsupport::PutWord32(record, 32, 1);
    ASSERT_EQ(OPENR::SetCdtVectorData(region), oSUCCESS);
    EXPECT_EQ(table.Channels().size(), 2u);
    EXPECT_EQ(table.Classify(0, 12, 52), 0);
    EXPECT_EQ(table.Classify(0, 205, 0), 1);
    EXPECT_EQ(table.Classify(0, 17, 57), 64);
    EXPECT_EQ(OPENR::DeleteCdtVectorData(region), oSUCCESS);
}

struct BadRecord {
    const char* name;
    size_t offset;
    uint32_t value;
};
// GoogleTest calls this to show a failing parameter by name; without it the struct would be
// printed as raw bytes.
void PrintTo(const BadRecord& bad, std::ostream* out) { *out << bad.name; }

class PrimitivesBadRecord : public SensorTest,
                            public ::testing::WithParamInterface<BadRecord> {};

TEST_P(PrimitivesBadRecord, IsRefusedAndInstallsNothing) {
    SharedRegionId region;
    uint8_t* record = NewTable(&region);
    // A record that would install, with bits 1, 2 and 4, before one word of it is spoiled. Some
    // cases spoil only channel 1 or 2, so the empty table shows that good channels ahead of a bad
    // one are not installed either.
    for (int i = 0; i < 3; ++i) FillChannel(record, i, 0x1001, 1u << i, AnyCr, 0, 255);
    testsupport::PutWord32(record, 32, 3);
    testsupport::PutWord32(record, GetParam().offset, GetParam().value);
    EXPECT_NE(OPENR::SetCdtVectorData(region), oSUCCESS);
    EXPECT_TRUE(sensor_.Table().Channels().empty());
    EXPECT_EQ(OPENR::DeleteCdtVectorData(region), oSUCCESS);
}

// 1027, 196, 148, 9 and 22 stand where a fresh record has 1028, 192, 144, 8 and 21. A detection
// bit must be a single bit within one byte: 3 has two, 0 has none and 256 needs a ninth.
INSTANTIATE_TEST_SUITE_P(
    Fields, PrimitivesBadRecord,
    ::testing::Values(BadRecord{"CountOverCapacity", 32, 9},
                      BadRecord{"NegativeCount", 32, 0xFFFFFFFFu}, BadRecord{"TableKind", 16, 1027},
                      BadRecord{"ChannelOffset", 20, 196}, BadRecord{"ChannelSize", 24, 148},
                      BadRecord{"Capacity", 28, 9}, BadRecord{"ChannelKind", 336, 22},
                      BadRecord{"TwoBits", 480 + 8, 3}, BadRecord{"NoBit", 480 + 8, 0},
                      BadRecord{"BitOverAByte", 192 + 8, 256}),
    [](const ::testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

TEST_F(Primitives, RegionsNotMadeByNewAreRefused) {
    // As large as a table's region, so size cannot be what tells the two apart. The refused delete
    // must leave it alive.
    RCRegion* frame = new RCRegion(4096);
    EXPECT_NE(OPENR::SetCdtVectorData(frame->Id()), oSUCCESS);
    EXPECT_NE(OPENR::DeleteCdtVectorData(frame->Id()), oSUCCESS);
    EXPECT_EQ(host::FindRegion(frame->Id()), frame);
    frame->RemoveReference();
    EXPECT_NE(OPENR::SetCdtVectorData(12345), oSUCCESS);
}

TEST_F(Primitives, AFailureAskedForComesOnceAndIsCountedWithItsRegion) {
    host::FailOnce(host::OPENR_NEW_CDT_VECTOR_DATA, 12);
    host::FailOnce(host::OPENR_SET_CDT_VECTOR_DATA, -4);
    SharedRegionId region = 99;
    CdtVectorData* data = nullptr;
    EXPECT_EQ(OPENR::NewCdtVectorData(&region, &data), 12);
    // Unlike a failed open, a failed New leaves its out-arguments as they were, and the failure is
    // used up: the next New succeeds.
    EXPECT_EQ(region, 99);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(host::RegionsAlive(), 0u);
    uint8_t* record = NewTable(&region);
    FillChannel(record, 0, 0x1001, 2, AnyCr, 0, 255);
    testsupport::PutWord32(record, 32, 1);
    EXPECT_EQ(OPENR::SetCdtVectorData(region), -4);
    EXPECT_TRUE(sensor_.Table().Channels().empty());
    // The record was seen as it stood, though the call failed.
    EXPECT_EQ(sensor_.RecordAtSet(), std::vector<uint8_t>(record, record + 1344));
    EXPECT_EQ(OPENR::SetCdtVectorData(region), oSUCCESS);
    EXPECT_EQ(sensor_.Table().Channels().size(), 1u);
    EXPECT_EQ(OPENR::DeleteCdtVectorData(region), oSUCCESS);

    EXPECT_EQ(host::CallCount(host::OPENR_NEW_CDT_VECTOR_DATA), 2);
    // The New that failed made no region and is recorded with 0; the failed Set is recorded with
    // the region it was given.
    EXPECT_EQ(host::CallRegions(host::OPENR_NEW_CDT_VECTOR_DATA),
              (std::vector<SharedRegionId>{0, region}));
    EXPECT_EQ(host::CallRegions(host::OPENR_SET_CDT_VECTOR_DATA),
              (std::vector<SharedRegionId>{region, region}));
    ASSERT_EQ(host::OpenrCalls().size(), 5u);
    // The calls in order are New failed, New, Set failed, Set, Delete, so index 2 is the failed
    // Set.
    EXPECT_EQ(host::OpenrCalls()[2].status, -4);

    host::ResetOpenrTesting();
    EXPECT_TRUE(host::OpenrCalls().empty());
    sensor_.Forget();
    EXPECT_TRUE(sensor_.RecordAtSet().empty());
    EXPECT_TRUE(sensor_.Table().Channels().empty());
}

}  // namespace
