// The OPENR:: primitive and colour table operations of the emulated robot,
// and their test controls (host/testing/Openr.h).
#include "host/testing/Openr.h"

#include <cstring>
#include <set>

#include "files/Bytes.h"
#include "host/Regions.h"
#include "host/sensor/CdtRecordLayout.h"
#include "host/sensor/ColorTable.h"
#include "host/sensor/ColorTableFile.h"
#include "host/sensor/ImageSensor.h"
#include "platform/OPENR.h"
#include "platform/RCRegion.h"

namespace host {

const char* const IMAGE_SENSOR_LOCATOR = "PRM:/r1/c1/c2/c3/i1-FbkImageSensor:F1";

namespace {

using namespace cdtrecord;

// What stands in the bytes New leaves unwritten: anything but zeros, so that
// nothing comes to rely on them.
const uint8_t UNWRITTEN_BYTE = 0xA5;

// What a failed open leaves in its out-argument: a robot's may write it, so
// the host does too, with an id of no primitive, neither -1 nor a sensor's.
const PrimitiveId ID_LEFT_BY_FAILED_OPEN = 0x5A5A5A5A;

const int OPERATIONS = 4;

struct Testing {
    bool failing[OPERATIONS] = {};
    OStatus failStatus[OPERATIONS] = {};
    std::vector<OpenrCall> calls;
    std::vector<uint8_t> afterNew;
    std::vector<uint8_t> atSet;
    // Regions made by New and not yet deleted.
    std::set<SharedRegionId> tables;
};

Testing& State() {
    static Testing testing;
    return testing;
}

// True, with the status to return, when a failure was asked for.
bool TakeFailure(OpenrOperation operation, OStatus* status) {
    Testing& t = State();
    if (!t.failing[operation]) return false;
    t.failing[operation] = false;
    *status = t.failStatus[operation];
    return true;
}

OStatus Record(OpenrOperation operation, SharedRegionId region, OStatus status) {
    State().calls.push_back(OpenrCall{operation, region, status});
    return status;
}

void PutWord(uint8_t* bytes, size_t offset, uint32_t value) {
    StoreLittle32(bytes + offset, value);
}

void WriteFreshRecord(uint8_t* record, SharedRegionId id, size_t regionSize) {
    std::memset(record, UNWRITTEN_BYTE, CDT_RECORD_BYTES);
    for (int offset = 0; offset < 52; offset += 4) PutWord(record, offset, 0);
    PutWord(record, HEADER_REGION_ID, static_cast<uint32_t>(id));
    PutWord(record, HEADER_REGION_SIZE, static_cast<uint32_t>(regionSize));
    PutWord(record, HEADER_KIND, CDT_KIND_TABLE);
    PutWord(record, HEADER_CHANNEL_OFFSET, CDT_FIRST_CHANNEL);
    PutWord(record, HEADER_CHANNEL_SIZE, CDT_CHANNEL_BYTES);
    PutWord(record, HEADER_CHANNEL_CAPACITY, CDT_CHANNELS);
    PutWord(record, HEADER_CHANNEL_COUNT, 0);
    PutWord(record, HEADER_ALL_ONES, 0xFFFFFFFFu);
    for (int i = 0; i < CDT_CHANNELS; ++i) {
        uint8_t* channel = record + CDT_FIRST_CHANNEL + CDT_CHANNEL_BYTES * i;
        PutWord(channel, CHANNEL_KIND, CDT_KIND_CHANNEL_RECORD);
        PutWord(channel, CHANNEL_PRIMITIVE_ID, static_cast<uint32_t>(PRIMITIVE_ID_UNDEF));
        PutWord(channel, CHANNEL_BIT, 0);
        for (int n = 0; n < COLOR_TABLE_ENTRIES; ++n)
            PutWord(channel, CHANNEL_TABLE + 4 * n, TABLE_WORD_AFTER_NEW);
    }
}

}  // namespace

void FailOnce(OpenrOperation operation, OStatus status) {
    State().failing[operation] = true;
    State().failStatus[operation] = status == oSUCCESS ? oFAIL : status;
}

const std::vector<OpenrCall>& OpenrCalls() { return State().calls; }

int CallCount(OpenrOperation operation) {
    int count = 0;
    for (const OpenrCall& call : State().calls) count += call.operation == operation;
    return count;
}

std::vector<SharedRegionId> CallRegions(OpenrOperation operation) {
    std::vector<SharedRegionId> regions;
    for (const OpenrCall& call : State().calls) {
        if (call.operation == operation) regions.push_back(call.region);
    }
    return regions;
}

const std::vector<uint8_t>& RecordAfterNew() { return State().afterNew; }
const std::vector<uint8_t>& RecordAtSet() { return State().atSet; }

void ResetOpenrTesting() {
    Testing& t = State();
    std::set<SharedRegionId> tables;
    tables.swap(t.tables);
    t = Testing();
    t.tables.swap(tables);
    SensorColorTable().Clear();
}

}  // namespace host

OStatus OPENR::OpenPrimitive(const char* locator, PrimitiveId* id) {
    OStatus status;
    if (host::TakeFailure(host::OPENR_OPEN_PRIMITIVE, &status)) {
        if (id != nullptr) *id = host::ID_LEFT_BY_FAILED_OPEN;
        return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, status);
    }
    if (locator == nullptr || id == nullptr ||
        std::strcmp(locator, host::IMAGE_SENSOR_LOCATOR) != 0) {
        if (id != nullptr) *id = host::ID_LEFT_BY_FAILED_OPEN;
        return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, oFAIL);
    }
    *id = host::IMAGE_SENSOR_ID;
    return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, oSUCCESS);
}

OStatus OPENR::NewCdtVectorData(SharedRegionId* region, CdtVectorData** data) {
    OStatus status;
    if (host::TakeFailure(host::OPENR_NEW_CDT_VECTOR_DATA, &status))
        return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, 0, status);
    if (region == nullptr || data == nullptr)
        return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, 0, oFAIL);
    const size_t pages = (host::CDT_RECORD_BYTES + host::CDT_PAGE_BYTES - 1) / host::CDT_PAGE_BYTES;
    RCRegion* made = new RCRegion(pages * host::CDT_PAGE_BYTES);
    if (made->Base() == nullptr) {
        made->RemoveReference();
        return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, 0, oFAIL);
    }
    uint8_t* bytes = static_cast<uint8_t*>(made->Base());
    host::WriteFreshRecord(bytes, made->Id(), made->Size());
    host::State().tables.insert(made->Id());
    host::State().afterNew.assign(bytes, bytes + host::CDT_RECORD_BYTES);
    *region = made->Id();
    *data = reinterpret_cast<CdtVectorData*>(bytes);
    return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, made->Id(), oSUCCESS);
}

OStatus OPENR::SetCdtVectorData(SharedRegionId region) {
    RCRegion* table = host::State().tables.count(region) ? host::FindRegion(region) : nullptr;
    // The platform takes its own copy: the region may go right afterwards.
    std::vector<uint8_t> record;
    if (table != nullptr) {
        const uint8_t* bytes = static_cast<const uint8_t*>(table->Base());
        record.assign(bytes, bytes + host::CDT_RECORD_BYTES);
        host::State().atSet = record;
    }
    OStatus status;
    if (host::TakeFailure(host::OPENR_SET_CDT_VECTOR_DATA, &status))
        return host::Record(host::OPENR_SET_CDT_VECTOR_DATA, region, status);
    // The same check a table file gets (host/sensor/ColorTableFile).
    std::string reason;
    if (table == nullptr || !host::CheckCdtRecord(record, &reason))
        return host::Record(host::OPENR_SET_CDT_VECTOR_DATA, region, oFAIL);
    // A channel naming no known sensor (an unopened one: -1) goes nowhere.
    for (const host::CdtChannelRecord& channel : host::CdtChannelsOf(record)) {
        if (channel.sensor == host::IMAGE_SENSOR_ID)
            host::SensorColorTable().Install(channel.channel);
    }
    return host::Record(host::OPENR_SET_CDT_VECTOR_DATA, region, oSUCCESS);
}

OStatus OPENR::DeleteCdtVectorData(SharedRegionId region) {
    OStatus status;
    if (host::TakeFailure(host::OPENR_DELETE_CDT_VECTOR_DATA, &status))
        return host::Record(host::OPENR_DELETE_CDT_VECTOR_DATA, region, status);
    RCRegion* table = host::State().tables.count(region) ? host::FindRegion(region) : nullptr;
    if (table == nullptr) return host::Record(host::OPENR_DELETE_CDT_VECTOR_DATA, region, oFAIL);
    host::State().tables.erase(region);
    table->RemoveReference();
    return host::Record(host::OPENR_DELETE_CDT_VECTOR_DATA, region, oSUCCESS);
}
