#include "rig/EmulatedCamera.h"

#include <algorithm>
#include <cstring>

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/Regions.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "platform/RCRegion.h"
#include "rig/FrameTimes.h"
#include "rig/sensor/ImageSensorDevice.h"

namespace rig {

const char* const CAMERA_IMAGE_SERVICE = "FbkImageSensor.Image.OFbkImageVectorData.S";

namespace {
const Selector CAMERA_CONTROL_ENTRY = 0;
const Selector CAMERA_READY_ENTRY = 1;

}  // namespace

bool EmulatedCamera::StopAwaiting(std::vector<Awaited>& awaiting, ObjectId oid) {
    for (auto it = awaiting.begin(); it != awaiting.end(); ++it) {
        if (it->oid != oid) continue;
        awaiting.erase(it);
        return true;
    }
    return false;
}

EmulatedCamera::EmulatedCamera(FrameSource* source, int64_t frameLimit)
    : source_(source), maker_(&sensor_.Table()), frameLimit_(frameLimit) {
    subject_.SetReadyEntry(ServiceEntry{OBJECT_ID_CAMERA, CAMERA_READY_ENTRY});
}

EmulatedCamera::~EmulatedCamera() { ReleaseBuffers(); }

void EmulatedCamera::Attach(host::System& system) {
    system_ = &system;
    sensor_.Attach(system);
    system.Services().Register(ServiceEntry{OBJECT_ID_CAMERA, CAMERA_CONTROL_ENTRY},
                               CAMERA_IMAGE_SERVICE);
    system.AddObject(OBJECT_ID_CAMERA, this);
}

void EmulatedCamera::Detach(host::System& system) {
    ReleaseBuffers();
    system.RemoveObject(OBJECT_ID_CAMERA);
    system.Services().RemoveEntriesOf(OBJECT_ID_CAMERA);
    sensor_.Detach(system);
}

int64_t EmulatedCamera::Delivering(ObjectId target, const void* message, bool delivered) {
    host::MessageReader reader(message);
    if (reader.Kind() != host::MESSAGE_NOTIFY || reader.Sender() != OBJECT_ID_CAMERA) return 0;
    return Arrived(target, message, delivered);
}

void EmulatedCamera::ReleaseBuffers() {
    for (RCRegion*& buffer : buffers_) {
        if (buffer != nullptr) buffer->RemoveReference();
        buffer = nullptr;
    }
}

// A recording's block is its region's exact bytes, as it was recorded, in
// the memory of a region of that size the object has let go of. A
// live frame goes into the next of the camera's buffers that nobody else
// holds, at CAMERA_BLOCK_OFFSET in a region of whole pages.
bool EmulatedCamera::Place(size_t bytes, RCRegion** region, size_t* offset) {
    *offset = 0;
    if (source_->Recorded()) {
        *region = host::ReuseRegion(bytes);
    } else {
        int slot = -1;
        for (int i = 0; i < CAMERA_BUFFERS && slot < 0; ++i) {
            const int at = (nextBuffer_ + i) % CAMERA_BUFFERS;
            // Held by the camera alone: the object has let go of its frame.
            if (buffers_[at] == nullptr || buffers_[at]->NumberOfReference() == 1) slot = at;
        }
        // Every buffer is the object's still: no frame can be captured.
        if (slot < 0) return false;
        nextBuffer_ = (slot + 1) % CAMERA_BUFFERS;
        const size_t needed =
            (CAMERA_BLOCK_OFFSET + bytes + CAMERA_PAGE - 1) / CAMERA_PAGE * CAMERA_PAGE;
        RCRegion*& buffer = buffers_[slot];
        if (buffer == nullptr || buffer->Size() < needed) {
            if (buffer != nullptr) buffer->RemoveReference();
            buffer = new RCRegion(needed);
            if (buffer->Base() == nullptr) {
                buffer->RemoveReference();
                buffer = nullptr;
                error_ = "no memory for a frame of " + std::to_string(bytes) + " bytes";
                exhausted_ = true;
                return false;
            }
        }
        buffer->AddReference();
        *region = buffer;
        *offset = CAMERA_BLOCK_OFFSET;
        return true;
    }
    if ((*region)->Base() == nullptr) {
        (*region)->RemoveReference();
        error_ = "no memory for a frame of " + std::to_string(bytes) + " bytes";
        exhausted_ = true;
        return false;
    }
    return true;
}

// The region a source reads its block into, placed as any frame's: held
// until the frame is sent in it, given up if it is not.
class EmulatedCamera::Room : public BlockRoom {
  public:
    explicit Room(EmulatedCamera* camera) : camera_(camera) {}
    ~Room() { Release(); }
    uint8_t* Take(size_t bytes) override {
        Release();
        if (!camera_->Place(bytes, &region_, &offset_)) {
            region_ = nullptr;
            refused_ = true;
            return nullptr;
        }
        refused_ = false;
        bytes_ = bytes;
        return static_cast<uint8_t*>(region_->Base()) + offset_;
    }
    void Release() {
        if (region_ != nullptr) region_->RemoveReference();
        region_ = nullptr;
    }
    // The region taken, its reference now the caller's, where the block
    // starts in it and its size.
    RCRegion* Hand(size_t* offset, size_t* bytes) {
        RCRegion* region = region_;
        region_ = nullptr;
        *offset = offset_;
        *bytes = bytes_;
        return region;
    }
    // The last Take found no region.
    bool Refused() const { return refused_; }

  private:
    EmulatedCamera* camera_;
    RCRegion* region_ = nullptr;
    size_t offset_ = 0;
    size_t bytes_ = 0;
    bool refused_ = false;
};

void EmulatedCamera::Receive(Selector selector, const void* message) {
    if (selector == CAMERA_CONTROL_ENTRY) {
        subject_.ControlHandler(message, oSUCCESS);
        return;
    }
    if (selector != CAMERA_READY_ENTRY) return;
    if (subject_.ReadyHandler(message) != oSUCCESS) return;
    int32_t code = host::MessageReader(message).Kind();
    readyOn_ += code == READY_ON;
    readyOff_ += code == READY_OFF;
    // Readiness answers the frame in flight, if that observer was sent one.
    const ObjectId sender = host::MessageReader(message).Sender();
    const bool answered = StopAwaiting(awaiting_, sender);
    if (answered && code == READY_ON) ++acknowledged_[sender];
    // Only an answer to its frame counts for what it misses before the next.
    observers_[sender].answeredOn = answered && code == READY_ON;
    if (code == READY_ON && Join(sender)) return;
    if (!Holding() && subject_.IsAnyReady()) SendFrame(false);
}

bool EmulatedCamera::Holding() const {
    if (timing_ != CAMERA_INSTANT) return false;
    for (const Awaited& awaited : awaiting_) {
        const host::LoadedObject* object = system_->Object(awaited.oid);
        if (!awaited.givenUp && (object == nullptr || !object->destroyed)) return true;
    }
    return false;
}

bool EmulatedCamera::GoOnWithoutTheSilent() {
    if (!Holding()) return false;
    for (Awaited& awaited : awaiting_) awaited.givenUp = true;
    return subject_.IsAnyReady() && SendFrame(false);
}

int64_t EmulatedCamera::MissedWhileBusy(ObjectId oid) const {
    auto it = observers_.find(oid);
    return it == observers_.end() ? 0 : it->second.missed;
}

// On a clock the frame last sent may not be captured yet: every observer
// ready at its capture gets it, whichever asked first. The joining observer
// is the only one ready: the others were sent the frame or joined it.
bool EmulatedCamera::Join(ObjectId oid) {
    if (timing_ == CAMERA_INSTANT || lastUnasked_ || inFlight_.empty()) return false;
    InFlight& last = inFlight_.back();
    if (last.frame.frame != lastFrame_ || last.frame.captured < system_->Clock().Now() ||
        observers_[oid].lastFrame == lastFrame_)
        return false;
    if (gate_ && !gate_()) return false;
    RCRegion* region = host::FindRegion(last.frame.region);
    if (region == nullptr) return false;
    host::SetNextItemOffset(last.frame.offset);
    subject_.SetData(region);
    const size_t pending = system_->Pending();
    {
        host::PostTime at(*system_, last.frame.captured);
        subject_.NotifyObservers();
    }
    const size_t posted = system_->Pending() - pending;
    if (posted == 0) return false;
    last.messages += posted;
    Notified(lastFrame_, false);
    return true;
}

void EmulatedCamera::Notified(int64_t frame, bool unasked) {
    // An unasked frame reaches an observer that is not ready for it: nothing
    // will answer it.
    for (ObjectId oid : host::LastNotified()) {
        OfObserver& observer = observers_[oid];
        if (observer.answeredOn && observer.lastFrame > 0)
            observer.missed += frame - observer.lastFrame - 1;
        observer.lastFrame = frame;
        observer.answeredOn = false;
        if (unasked) {
            StopAwaiting(awaiting_, oid);
            continue;
        }
        bool found = false;
        for (const Awaited& awaited : awaiting_) found = found || awaited.oid == oid;
        if (!found) awaiting_.push_back(Awaited{oid, false});
    }
}

bool EmulatedCamera::SendUnasked() { return SendFrame(true); }

int64_t EmulatedCamera::Acknowledged(ObjectId oid) const {
    int64_t count = 0;
    for (const auto& answered : acknowledged_)
        if (oid == OBJECT_ID_UNDEF || answered.first == oid) count += answered.second;
    return count;
}

void EmulatedCamera::Allow(int64_t frames) {
    frameLimit_ = frames < 0 ? -1 : sent_ + frames;
    if (!Holding() && subject_.IsAnyReady()) SendFrame(false);
}

void EmulatedCamera::NextCapture(CameraFrame* frame, int64_t* index) const {
    const host::SimTime now = system_->Clock().Now();
    if (timing_ == CAMERA_INSTANT) {
        frame->frame = lastFrame_ + 1;
        frame->captured = now;
        *index = sent_;
        return;
    }
    int64_t k = FirstFrameAtOrAfter(now);
    if (k <= lastFrame_) k = lastFrame_ + 1;
    frame->frame = k;
    frame->captured = FrameTime(k);
    if (timing_ == CAMERA_CLOCKED && source_->Recorded()) {
        *index = sent_;
        return;
    }
    frame->lostBefore = k - lastFrame_ - 1;
    *index = k - 1;
}

bool EmulatedCamera::SendFrame(bool unasked) {
    if (exhausted_ || subject_.NumberOfObservers() == 0 ||
        (!unasked && frameLimit_ >= 0 && sent_ >= frameLimit_))
        return false;
    if (gate_ && !gate_()) return false;
    InFlight sending;
    int64_t index;
    NextCapture(&sending.frame, &index);
    // A block read from a file goes straight into its region; a made one
    // is copied there.
    Room room(this);
    bool placed = false;
    if (!maker_.Next(*source_, index, &block_, &error_, &room, &placed)) {
        exhausted_ = true;
        // Paced, the blocks left were captured while nobody was ready.
        const int64_t length = source_->Length();
        if (timing_ == CAMERA_PACED && error_.empty() && length > lastFrame_)
            lost_ += std::min(index, length) - lastFrame_;
        return false;
    }
    RCRegion* region = nullptr;
    size_t offset = 0;
    if (placed) {
        region = room.Hand(&offset, &sending.bytes);
    } else {
        room.Release();
        const bool refused = room.Refused();
        if (refused || !Place(block_.size(), &region, &offset)) {
            if (!exhausted_) ++buffersFull_;
            return false;
        }
        sending.bytes = block_.size();
        // An empty frame has no bytes to copy (and data() may be null then).
        if (!block_.empty())
            std::memcpy(static_cast<uint8_t*>(region->Base()) + offset, block_.data(),
                        block_.size());
    }
    host::SetNextItemOffset(offset);
    subject_.SetData(region);
    region->RemoveReference();
    sending.frame.region = region->Id();
    sending.frame.offset = offset;
    const size_t pending = system_->Pending();
    {
        // The notification leaves when the frame is captured.
        host::PostTime at(*system_, sending.frame.captured);
        if (unasked) {
            subject_.NotifyAllObservers();
        } else {
            subject_.NotifyObservers();
        }
    }
    // No observer could take it (none has named its notify entry yet).
    if (system_->Pending() == pending) return false;
    ++sent_;
    lastFrame_ = sending.frame.frame;
    lastUnasked_ = unasked;
    lost_ += sending.frame.lostBefore;
    sending.messages = system_->Pending() - pending;
    inFlight_.push_back(sending);
    Notified(lastFrame_, unasked);
    return true;
}

int64_t EmulatedCamera::Arrived(ObjectId target, const void* message, bool delivered) {
    host::MessageReader reader(message);
    if (reader.Kind() != host::MESSAGE_NOTIFY || reader.Sender() != OBJECT_ID_CAMERA ||
        inFlight_.empty())
        return 0;
    // A destroyed object's frame is dropped: nothing will answer it.
    if (!delivered) StopAwaiting(awaiting_, target);
    InFlight& arriving = inFlight_.front();
    const int64_t frame = arriving.frame.frame;
    ++arriving.arrived;
    if (delivered && !arriving.seen) {
        arriving.seen = true;
        arriving.frame.delivery = ++delivered_;
        arriving.frame.delivered = system_->Clock().Now();
        last_ = arriving.frame;
        // The message being delivered holds its region: the bytes are there
        // as sent.
        const RCRegion* region = host::FindRegion(arriving.frame.region);
        if (frameObserver_ && region != nullptr)
            frameObserver_(delivered_ - 1,
                           static_cast<const uint8_t*>(region->Base()) + arriving.frame.offset,
                           arriving.bytes);
    }
    if (arriving.arrived < arriving.messages) return frame;
    inFlight_.erase(inFlight_.begin());
    return frame;
}

}  // namespace rig
