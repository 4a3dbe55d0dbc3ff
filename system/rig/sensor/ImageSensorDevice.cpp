/*
 * Plays the platform's side of the image sensor's colour tables: it hands out table records in
 * shared regions, takes them back filled in, and installs their channels in the table used for
 * detection. Attach registers the device for the sensor's locator and the three table calls.
 * Setting a table takes two steps that share record_: Asked copies the region's bytes, then Answer
 * checks and installs that copy, so Asked has to come first for each call. tables_ holds the
 * identifiers of the regions made here and not yet deleted, and no other region is accepted.
 */
#include "rig/sensor/ImageSensorDevice.h"

#include <cstring>
#include <set>
#include <string>

#include "files/Bytes.h"
#include "host/Primitives.h"
#include "host/Regions.h"
#include "host/System.h"
#include "platform/RCRegion.h"
#include "rig/sensor/CdtRecordLayout.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/ColorTableFile.h"
#include "rig/sensor/ImageSensor.h"

namespace rig::sensor {

const char* const IMAGE_SENSOR_LOCATOR = "PRM:/r1/c1/c2/c3/i1-FbkImageSensor:F1";

namespace {

using namespace cdtrecord;

// What stands in the bytes New leaves unwritten: anything but zeros, so that
// nothing comes to rely on them.
const uint8_t UNWRITTEN_BYTE = 0xA5;

void PutWord(uint8_t* bytes, size_t offset, uint32_t value) {
    files::StoreLittle32(bytes + offset, value);
}

// The order matters: the filler goes over the whole record, zeros over its first 52 bytes, and the
// named fields last. Only the record's 1344 bytes are touched, not the rest of the region.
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
        // Bit 0 fails CheckCdtRecord once the channel is counted as in use, so a channel must be
        // given a real bit before the table can be set.
        PutWord(channel, CHANNEL_BIT, 0);
        for (int n = 0; n < COLOR_TABLE_ENTRIES; ++n)
            PutWord(channel, CHANNEL_TABLE + 4 * n, TABLE_WORD_AFTER_NEW);
    }
}

}  // namespace

void ImageSensorDevice::Attach(host::System& system) {
    host::PrimitiveTable& primitives = system.Primitives();
    primitives.RegisterPrimitive(IMAGE_SENSOR_LOCATOR, this);
    primitives.RegisterCall(host::OPENR_NEW_CDT_VECTOR_DATA, this);
    primitives.RegisterCall(host::OPENR_SET_CDT_VECTOR_DATA, this);
    primitives.RegisterCall(host::OPENR_DELETE_CDT_VECTOR_DATA, this);
}

void ImageSensorDevice::Detach(host::System& system) { system.Primitives().Unregister(this); }

// The locator is ignored and every open yields the same identifier, the one SetTable compares
// channels with.
OStatus ImageSensorDevice::Open(const std::string&, PrimitiveId* id) {
    *id = IMAGE_SENSOR_ID;
    return oSUCCESS;
}

void ImageSensorDevice::Asked(const host::PlatformCall& call) {
    // The platform takes its own copy: the region may go right afterwards.
    if (call.operation != host::OPENR_SET_CDT_VECTOR_DATA) return;
    RCRegion* table = Table(call.region);
    // Cleared before the lookup so that an unknown region leaves an empty record, which SetTable
    // refuses, and not the copy from an earlier call. atSet_ keeps its former contents in that
    // case.
    record_.clear();
    if (table == nullptr) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(table->Base());
    record_.assign(bytes, bytes + CDT_RECORD_BYTES);
    atSet_ = record_;
}

OStatus ImageSensorDevice::Answer(host::PlatformCall* call) {
    switch (call->operation) {
        case host::OPENR_NEW_CDT_VECTOR_DATA:
            return NewTable(&call->region, &call->data);
        case host::OPENR_SET_CDT_VECTOR_DATA:
            return SetTable(call->region);
        case host::OPENR_DELETE_CDT_VECTOR_DATA:
            return DeleteTable(call->region);
        default:
            return oFAIL;
    }
}

OStatus ImageSensorDevice::NewTable(SharedRegionId* region, CdtVectorData** data) {
    // Rounds up to whole pages: (1344 + 4095) / 4096 = 1, so the region is 4096 bytes.
    const size_t pages = (CDT_RECORD_BYTES + CDT_PAGE_BYTES - 1) / CDT_PAGE_BYTES;
    RCRegion* made = new RCRegion(pages * CDT_PAGE_BYTES);
    if (made->Base() == nullptr) {
        made->RemoveReference();
        return oFAIL;
    }
    uint8_t* bytes = static_cast<uint8_t*>(made->Base());
    WriteFreshRecord(bytes, made->Id(), made->Size());
    tables_.insert(made->Id());
    // Taken before the caller gets the pointer, so the copy shows the record as it was handed out.
    afterNew_.assign(bytes, bytes + CDT_RECORD_BYTES);
    *region = made->Id();
    *data = reinterpret_cast<CdtVectorData*>(bytes);
    return oSUCCESS;
}

OStatus ImageSensorDevice::SetTable(SharedRegionId region) {
    // The same check a table file gets (rig/sensor/ColorTableFile).
    std::string reason;
    // The whole record is checked before the first channel is installed, so a refused one leaves
    // table_ unchanged. The bytes tested are the copy made in Asked, not the region's present
    // contents.
    if (Table(region) == nullptr || !CheckCdtRecord(record_, &reason)) return oFAIL;
    // A channel naming no known sensor (an unopened one: -1) goes nowhere.
    for (const CdtChannelRecord& channel : CdtChannelsOf(record_)) {
        // Channels add to those of earlier tables; one is replaced only by a channel with the same
        // bit.
        if (channel.sensor == IMAGE_SENSOR_ID) table_.Install(channel.channel);
    }
    return oSUCCESS;
}

// Colours already installed stay in force, since table_ holds its own copies of the channels.
OStatus ImageSensorDevice::DeleteTable(SharedRegionId region) {
    RCRegion* table = Table(region);
    if (table == nullptr) return oFAIL;
    // With the identifier gone, a second delete or a later set of this region fails in Table.
    tables_.erase(region);
    table->RemoveReference();
    return oSUCCESS;
}

// Null for a region this device did not make or has already deleted, even if the host still knows
// it.
RCRegion* ImageSensorDevice::Table(SharedRegionId region) const {
    return tables_.count(region) ? host::FindRegion(region) : nullptr;
}

// Drops the copied records and the installed colours but not tables_, so regions still outstanding
// can be set or deleted afterwards.
void ImageSensorDevice::Forget() {
    afterNew_.clear();
    atSet_.clear();
    record_.clear();
    table_.Clear();
}

}  // namespace rig::sensor
