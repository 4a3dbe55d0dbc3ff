// The object opens the image sensor and installs its colour detection table:
// the record it hands over, byte by byte, and what each failure leaves.
#include <gtest/gtest.h>

// Leak checking comes with AddressSanitizer, in g++ and clang builds alike.
#if defined(__SANITIZE_ADDRESS__)
#define VEDROLUX_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEDROLUX_HAS_LSAN 1
#endif
#endif
#ifdef VEDROLUX_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/Regions.h"
#include "host/System.h"
#include "host/testing/Openr.h"
#include "platform/OPENR.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/ImageSensorDevice.h"
#include "tests/support/Bytes.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::OpenrOperation;

std::vector<uint8_t> BytesAt(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
    return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + count);
}

size_t Channel(int index) { return 192 + 144 * static_cast<size_t>(index); }

const std::string LOG_PREFIX = testsupport::LogPrefix();

class ImageSensor : public testsupport::ObjectOnHost {
  protected:
    std::vector<OpenrOperation> Operations() {
        std::vector<OpenrOperation> operations;
        for (const host::OpenrCall& call : host::OpenrCalls()) operations.push_back(call.operation);
        return operations;
    }
    void ExpectInitRepliedZero() {
        const auto& replies = host::Current().Replies();
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].status, 0);
    }
};

TEST_F(ImageSensor, TheRecordHandedOverHoldsThreeChannelsAndLeavesTheRestAsNewWroteIt) {
    Boot();
    EXPECT_EQ(TakeLog(), "");
    ExpectInitRepliedZero();
    ASSERT_EQ(Operations(),
              (std::vector<OpenrOperation>{
                  host::OPENR_OPEN_PRIMITIVE, host::OPENR_NEW_CDT_VECTOR_DATA,
                  host::OPENR_SET_CDT_VECTOR_DATA, host::OPENR_DELETE_CDT_VECTOR_DATA}));
    const SharedRegionId region = host::CallRegions(host::OPENR_NEW_CDT_VECTOR_DATA).at(0);
    EXPECT_EQ(host::CallRegions(host::OPENR_SET_CDT_VECTOR_DATA).at(0), region);
    EXPECT_EQ(host::CallRegions(host::OPENR_DELETE_CDT_VECTOR_DATA).at(0), region);
    EXPECT_EQ(host::RegionsAlive(), 0u);

    const std::vector<uint8_t>& record = session_->Camera().Sensor().RecordAtSet();
    const std::vector<uint8_t>& fresh = session_->Camera().Sensor().RecordAfterNew();
    ASSERT_EQ(record.size(), 1344u);
    ASSERT_EQ(fresh.size(), 1344u);
    // The header differs from the fresh one in channelCount only.
    EXPECT_EQ(BytesAt(record, 32, 4), (std::vector<uint8_t>{3, 0, 0, 0}));
    std::vector<uint8_t> header = BytesAt(record, 0, 192), freshHeader = BytesAt(fresh, 0, 192);
    header[32] = 0;
    EXPECT_EQ(header, freshHeader);

    struct Expected {
        uint8_t bit;
        uint8_t low[4];   // entries 0 to 19
        uint8_t high[4];  // entries 20 to 31
    };
    const Expected channels[3] = {
        {1, {0x96, 0xE6, 0x78, 0xBE}, {0xA0, 0xE6, 0x78, 0xBE}},
        {2, {0x14, 0x5A, 0x55, 0xFF}, {0x14, 0x5A, 0x55, 0xFF}},
        {4, {0x96, 0xE6, 0x14, 0x5A}, {0xA0, 0xE6, 0x14, 0x5A}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("channel record " + std::to_string(i));
        const size_t base = Channel(i);
        EXPECT_EQ(BytesAt(record, base, 12),
                  (std::vector<uint8_t>{21, 0, 0, 0, 0x01, 0x10, 0, 0, channels[i].bit, 0, 0, 0}));
        for (int n = 0; n < 32; ++n) {
            const uint8_t* entry = n < 20 ? channels[i].low : channels[i].high;
            EXPECT_EQ(BytesAt(record, base + 12 + 4 * n, 4), std::vector<uint8_t>(entry, entry + 4))
                << "entry " << n;
        }
        // The record's last word was not the object's to write.
        EXPECT_EQ(BytesAt(record, base + 140, 4), BytesAt(fresh, base + 140, 4));
    }
    EXPECT_EQ(BytesAt(record, 192 + 12, 4), (std::vector<uint8_t>{0x96, 0xE6, 0x78, 0xBE}));
    EXPECT_EQ(testsupport::Word32At(record, Channel(0) + 12 + 4 * 19), 0xBE78E696u);
    EXPECT_EQ(testsupport::Word32At(record, Channel(0) + 12 + 4 * 20), 0xBE78E6A0u);
    EXPECT_EQ(testsupport::Word32At(record, Channel(2) + 12 + 4 * 19), 0x5A14E696u);
    EXPECT_EQ(testsupport::Word32At(record, Channel(2) + 12 + 4 * 20), 0x5A14E6A0u);

    // The fourth to eighth records, byte for byte as New left them, and that
    // is: kind 21, no sensor, no channel, every entry 0x80808080.
    EXPECT_EQ(BytesAt(record, Channel(3), 5 * 144), BytesAt(fresh, Channel(3), 5 * 144));
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(BytesAt(record, Channel(i), 12),
                  (std::vector<uint8_t>{21, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
        EXPECT_EQ(BytesAt(record, Channel(i) + 12, 128), std::vector<uint8_t>(128, 0x80));
    }
}

TEST_F(ImageSensor, TheInstalledTableSplitsItsRedRangeAtLuminance160) {
    Boot();
    struct Row {
        uint8_t y, cr, cb, bits;
    };
    // Entry n = Y / 8; ranges inclusive; entries from 20 ask for Cr 160 or more.
    const Row rows[] = {
        {159, 150, 120, 1}, {160, 150, 120, 0}, {160, 160, 190, 1}, {255, 230, 190, 1},
        {100, 150, 119, 0}, {0, 20, 255, 2},    {255, 90, 85, 2},   {100, 91, 200, 0},
        {100, 230, 20, 4},  {159, 150, 90, 4},  {160, 159, 90, 0},  {100, 231, 50, 0},
        {128, 128, 128, 0},
    };
    const rig::sensor::ColorTable& table = session_->Camera().Sensor().Table();
    ASSERT_EQ(table.Channels().size(), 3u);
    for (const Row& row : rows) {
        EXPECT_EQ(table.Classify(row.y, row.cr, row.cb), row.bits)
            << "Y " << int(row.y) << " Cr " << int(row.cr) << " Cb " << int(row.cb);
    }
}

struct Failure {
    const char* name;
    OpenrOperation operation;
    OStatus status;
    const char* line;  // after the log prefix
    std::vector<OpenrOperation> calls;
    size_t regionsAlive;
    size_t channelsInstalled;
};
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class ImageSensorFailure : public ImageSensor, public ::testing::WithParamInterface<Failure> {};

TEST_P(ImageSensorFailure, LogsOneLineAndGoesOnAsItShould) {
    const Failure& failure = GetParam();
    host::FailOnce(failure.operation, failure.status);
    Boot();
    EXPECT_EQ(TakeLog(), std::string(LOG_PREFIX) + failure.line + "\n");
    ExpectInitRepliedZero();
    EXPECT_EQ(Operations(), failure.calls);
    const std::vector<SharedRegionId> made = host::CallRegions(host::OPENR_NEW_CDT_VECTOR_DATA);
    // Set and Delete, when they come, get the region New made.
    for (OpenrOperation later :
         {host::OPENR_SET_CDT_VECTOR_DATA, host::OPENR_DELETE_CDT_VECTOR_DATA}) {
        for (SharedRegionId region : host::CallRegions(later)) EXPECT_EQ(region, made.at(0));
    }
    EXPECT_EQ(host::RegionsAlive(), failure.regionsAlive);
    if (failure.regionsAlive != 0) {
        // The failure came once: the region can still be deleted.
        EXPECT_EQ(OPENR::DeleteCdtVectorData(made.at(0)), oSUCCESS);
        EXPECT_EQ(host::RegionsAlive(), 0u);
    }
    EXPECT_EQ(session_->Camera().Sensor().Table().Channels().size(), failure.channelsInstalled);
    if (failure.operation == host::OPENR_OPEN_PRIMITIVE) {
        const std::vector<uint8_t>& record = session_->Camera().Sensor().RecordAtSet();
        ASSERT_EQ(record.size(), 1344u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(testsupport::Word32At(record, Channel(i) + 4), 0xFFFFFFFFu);
        EXPECT_EQ(testsupport::Word32At(record, 32), 3u);
    }
}

TEST_F(ImageSensor, ASecondInitialiseWhoseOpenFailsNamesNoSensorInItsRecord) {
#ifdef VEDROLUX_HAS_LSAN
    // The object never deletes the subject and observer its initialise
    // makes, as a robot initialises it once: the second initialise below
    // leaves the first pair behind on purpose.
    __lsan_disable();
#endif
    Boot();
#ifdef VEDROLUX_HAS_LSAN
    __lsan_enable();
#endif
    ASSERT_EQ(testsupport::Word32At(session_->Camera().Sensor().RecordAtSet(), Channel(0) + 4), 0x1001u);
    TakeLog();
    // The failing open writes its out-argument, as a robot's may: the sensor
    // opened by the first initialise is not open after it either.
    host::FailOnce(host::OPENR_OPEN_PRIMITIVE, 5);
    rig::PostLifecycle(host::Current(), 0);
    host::Current().RunUntilIdle();
    EXPECT_NE(TakeLog().find(std::string(LOG_PREFIX) +
                             "Vedrolux::OpenPrimitive() : OPENR::OpenPrimitive() FAILED 5\n"),
              std::string::npos);
    const std::vector<uint8_t>& record = session_->Camera().Sensor().RecordAtSet();
    ASSERT_EQ(record.size(), 1344u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(testsupport::Word32At(record, Channel(i) + 4), 0xFFFFFFFFu) << "channel " << i;
}

const std::vector<OpenrOperation> ALL_FOUR = {
    host::OPENR_OPEN_PRIMITIVE, host::OPENR_NEW_CDT_VECTOR_DATA, host::OPENR_SET_CDT_VECTOR_DATA,
    host::OPENR_DELETE_CDT_VECTOR_DATA};

INSTANTIATE_TEST_SUITE_P(
    Table, ImageSensorFailure,
    ::testing::Values(
        // The table still goes over, naming no sensor, so no sensor takes it.
        Failure{"OpenPrimitive", host::OPENR_OPEN_PRIMITIVE, 5,
                "Vedrolux::OpenPrimitive() : OPENR::OpenPrimitive() FAILED 5", ALL_FOUR, 0, 0},
        Failure{"NewCdtVectorData",
                host::OPENR_NEW_CDT_VECTOR_DATA,
                -3,
                "Vedrolux::SetCdtVectorDataOfPinkBall() : OPENR::NewCdtVectorData() FAILED -3",
                {host::OPENR_OPEN_PRIMITIVE, host::OPENR_NEW_CDT_VECTOR_DATA},
                0,
                0},
        Failure{"SetCdtVectorData", host::OPENR_SET_CDT_VECTOR_DATA, 7,
                "Vedrolux::SetCdtVectorDataOfPinkBall() : OPENR::SetCdtVectorData() FAILED 7",
                ALL_FOUR, 0, 0},
        // The host leaves a region it failed to delete in place.
        Failure{"DeleteCdtVectorData", host::OPENR_DELETE_CDT_VECTOR_DATA, 9,
                "Vedrolux::SetCdtVectorDataOfPinkBall() : OPENR::DeleteCdtVectorData() FAILED 9",
                ALL_FOUR, 1, 3}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
