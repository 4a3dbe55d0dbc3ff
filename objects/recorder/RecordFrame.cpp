// The frame handler: each frame that comes while the recorder runs becomes
// the next free file, then the camera is told to send the next one.
#include <stddef.h>
#include <stdint.h>

#include "platform/Console.h"
#include "recorder/BlockExtent.h"
#include "recorder/FrameFiles.h"
#include "recorder/Recorder.h"

namespace {

const char* const METHOD = "Recorder::NotifyImage()";

// The room of item 0: the bytes from its first byte to its region's end.
size_t ItemZeroRoom(const NotifyEvent& event, const void* item) {
    const RCRegion* region = event.RCData(0);
    return region == NULL ? 0 : RegionRoom(region->Base(), region->Size(), item);
}

}  // namespace

void Recorder::NotifyImage(const NotifyEvent& event) {
    if (running == 0) return;
    // Readiness goes back after every frame, written or not, so that the
    // held regions are released and the camera is not kept waiting.
    OObserver* answer = observer[event.observerIndex];
    if (finished != 0) {
        answer->SendReady(READY_ON, event.senderId);
        return;
    }

    const uint8_t* block = static_cast<const uint8_t*>(event.ItemData(0));
    if (block == NULL) {
        SysLog(1, "%s : %s %d", METHOD, "NotifyEvent::ItemData() FAILED, items", event.itemCount);
        answer->SendReady(READY_ON, event.senderId);
        return;
    }
    size_t extent = 0;
    int layer = 0;
    if (!BlockExtent(block, ItemZeroRoom(event, block), &extent, &layer)) {
        SysLog(1, "%s : %s %d", METHOD, "BlockExtent() FAILED, layer", layer);
        answer->SendReady(READY_ON, event.senderId);
        return;
    }

    // A file in the way is never truncated: its name is passed over. The
    // search has found the name it gives free already.
    if (nextNumber == 0)
        nextNumber = NumberAfterRecordings(FrameFileExists);
    else
        while (nextNumber <= FRAME_FILE_LAST && FrameFileExists(nextNumber)) ++nextNumber;
    if (nextNumber > FRAME_FILE_LAST) {
        SysLog(1, "%s : %s %d", METHOD, "recording full at file", FRAME_FILE_LAST);
        finished = 1;
    } else {
        FrameFilePath(nextNumber, path);
        if (WriteFrameFile(path, block, extent))
            ++nextNumber;
        else
            finished = 1;
    }
    answer->SendReady(READY_ON, event.senderId);
}
