// Opening the image sensor and installing the colour detection table.
#include "camera/CdtVectorData.h"
#include "object/Vedrolux.h"
#include "platform/Console.h"
#include "platform/OPENR.h"

namespace {

const char* const IMAGE_SENSOR_LOCATOR = "PRM:/r1/c1/c2/c3/i1-FbkImageSensor:F1";

// One channel of the pink ball table: its bit and the words of entries
// 0 to 19 and 20 to 31 (the brighter entries ask for more red).
struct PinkBallChannel {
    int32_t bit;
    uint32_t lowerEntries;
    uint32_t upperEntries;
};

const int PINK_BALL_SPLIT_ENTRY = 20;
const int PINK_BALL_CHANNELS = 3;
const PinkBallChannel PINK_BALL[PINK_BALL_CHANNELS] = {
    {1, 0xBE78E696u, 0xBE78E6A0u},
    {2, 0xFF555A14u, 0xFF555A14u},
    {4, 0x5A14E696u, 0x5A14E6A0u},
};

void FillChannel(CdtVectorData* record, int index, PrimitiveId sensor,
                 const PinkBallChannel& channel) {
    const int base = CdtChannelOffset(index);
    PutCdtWord(record, base + CDT_CHANNEL_KIND, static_cast<uint32_t>(CDT_KIND_CHANNEL));
    PutCdtWord(record, base + CDT_CHANNEL_PRIMITIVE_ID, static_cast<uint32_t>(sensor));
    PutCdtWord(record, base + CDT_CHANNEL_BIT, static_cast<uint32_t>(channel.bit));
    for (int n = 0; n < CDT_TABLE_ENTRIES; ++n) {
        PutCdtWord(record, base + CDT_CHANNEL_TABLE + 4 * n,
                   n < PINK_BALL_SPLIT_ENTRY ? channel.lowerEntries : channel.upperEntries);
    }
}

void LogFailure(const char* method, const char* operation, OStatus status) {
    SysLog(1, "%s : %s %d", method, operation, static_cast<int>(status));
}

}  // namespace

void Vedrolux::OpenPrimitive() {
    OStatus status = OPENR::OpenPrimitive(IMAGE_SENSOR_LOCATOR, &fbkID);
    if (status != oSUCCESS) {
        // Whatever the failed call left there, the sensor is not open.
        fbkID = PRIMITIVE_ID_UNDEF;
        LogFailure("Vedrolux::OpenPrimitive()", "OPENR::OpenPrimitive() FAILED", status);
    }
}

void Vedrolux::SetCdtVectorDataOfPinkBall() {
    const char* const method = "Vedrolux::SetCdtVectorDataOfPinkBall()";
    SharedRegionId region;
    CdtVectorData* record;
    OStatus status = OPENR::NewCdtVectorData(&region, &record);
    if (status != oSUCCESS) {
        LogFailure(method, "OPENR::NewCdtVectorData() FAILED", status);
        return;
    }

    // Each channel counts as in use as soon as it is complete.
    for (int i = 0; i < PINK_BALL_CHANNELS; ++i) {
        FillChannel(record, i, fbkID, PINK_BALL[i]);
        PutCdtWord(record, CDT_HEADER_CHANNEL_COUNT, static_cast<uint32_t>(i + 1));
    }

    status = OPENR::SetCdtVectorData(region);
    if (status != oSUCCESS) LogFailure(method, "OPENR::SetCdtVectorData() FAILED", status);
    // The platform has copied the table: the region goes whether or not it took it.
    status = OPENR::DeleteCdtVectorData(region);
    if (status != oSUCCESS) LogFailure(method, "OPENR::DeleteCdtVectorData() FAILED", status);
}
