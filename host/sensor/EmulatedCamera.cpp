/*
 * Sends the source's frames through a subject, each in a new shared region. A frame goes out when
 * an observer is ready and the limit allows it, from Receive or Allow, or regardless of both
 * through SendUnasked; all three end in SendFrame. delivered_ numbers the frames for the source
 * and is also what the limit is compared with.
 */
#include "host/sensor/EmulatedCamera.h"

#include <cstring>

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/ServiceManager.h"
#include "platform/RCRegion.h"

namespace host {

namespace {
const Selector CAMERA_CONTROL_ENTRY = 0;
const Selector CAMERA_READY_ENTRY = 1;
}  // namespace

EmulatedCamera::EmulatedCamera(FrameSource* source, int64_t frameLimit)
    : source_(source), frameLimit_(frameLimit) {
    subject_.SetReadyEntry(ServiceEntry{OBJECT_ID_CAMERA, CAMERA_READY_ENTRY});
    ServiceManager::Instance().Register(ServiceEntry{OBJECT_ID_CAMERA, CAMERA_CONTROL_ENTRY},
                                        CAMERA_IMAGE_SERVICE);
    System::Instance().AddObject(OBJECT_ID_CAMERA, this);
}

EmulatedCamera::~EmulatedCamera() {
    System::Instance().RemoveObject(OBJECT_ID_CAMERA);
    ServiceManager::Instance().RemoveEntriesOf(OBJECT_ID_CAMERA);
}

void EmulatedCamera::Receive(Selector selector, const void* message) {
    if (selector == CAMERA_CONTROL_ENTRY) {
        subject_.ControlHandler(message, oSUCCESS);
        return;
    }
    if (selector != CAMERA_READY_ENTRY) return;
    if (subject_.ReadyHandler(message) != oSUCCESS) return;
    int32_t code = MessageReader(message).Kind();
    readyOn_ += code == READY_ON;
    readyOff_ += code == READY_OFF;
    // Readiness answers the frame in flight, if there is one.
    if (awaitingAnswer_) {
        if (code == READY_ON) ++acknowledged_;
        // Cleared before the SendFrame below, which sets it again for the next frame.
        awaitingAnswer_ = false;
    }
    if (subject_.IsAnyReady()) SendFrame(false);
}

bool EmulatedCamera::SendUnasked() { return SendFrame(true); }

void EmulatedCamera::Allow(int64_t frames) {
    // The limit is an absolute frame count: after 5 frames, Allow(3) sets it to 8, and frames 5, 6
    // and 7 may go. A second call counts afresh from delivered_.
    frameLimit_ = delivered_ + frames;
    if (subject_.IsAnyReady()) SendFrame(false);
}

bool EmulatedCamera::SendFrame(bool unasked) {
    if (exhausted_ || (!unasked && frameLimit_ >= 0 && delivered_ >= frameLimit_)) return false;
    // The gate comes before the source, so a refused frame is not taken from it and exhausted_
    // stays unset.
    if (gate_ && !gate_()) return false;
    std::vector<uint8_t>& block = block_;
    if (!source_->Next(delivered_, &block, &error_)) {
        // This is final: nothing clears exhausted_, so the source is not asked again.
        exhausted_ = true;
        return false;
    }
    RCRegion* region = new RCRegion(block.size());
    if (region->Base() == nullptr) {
        region->RemoveReference();
        error_ = "no memory for a frame of " + std::to_string(block.size()) + " bytes";
        exhausted_ = true;
        return false;
    }
    // An empty frame has no bytes to copy (and data() may be null then).
    if (!block.empty()) std::memcpy(region->Base(), block.data(), block.size());
    if (frameObserver_) frameObserver_(delivered_, block);
    subject_.SetData(region);
    // Gives up the camera's own reference; region must not be used here afterwards.
    region->RemoveReference();
    if (unasked) {
        subject_.NotifyAllObservers();
    } else {
        subject_.NotifyObservers();
    }
    ++delivered_;
    // An unasked frame reaches an observer that is not ready for it: nothing
    // will answer it.
    awaitingAnswer_ = !unasked;
    return true;
}

}  // namespace host
