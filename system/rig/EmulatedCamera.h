// The emulated image sensor's object: a subject of image data that sends a
// frame to each observer that has declared itself ready, as one notify
// message with one item.
//
// It keeps the robot camera's time: frame k is captured at k / 30 s of the
// clock whether or not anyone is ready, and goes to every observer ready at
// that moment: readiness that arrives at time t gets the first frame
// captured at or after t, whichever observer asked for it first; the frames
// captured in between are that observer's losses, and those nobody got are
// lost. A recording is already what a camera delivered, so its blocks are
// delivered in turn, each at the first frame time after readiness, unless
// it is paced like a live camera.
#ifndef VEDROLUX_RIG_EMULATEDCAMERA_H
#define VEDROLUX_RIG_EMULATEDCAMERA_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Clock.h"
#include "host/Device.h"
#include "host/System.h"
#include "platform/OSubject.h"
#include "rig/FrameMaker.h"
#include "rig/FrameSource.h"
#include "rig/sensor/ImageSensorDevice.h"

namespace rig {

// Subject service of the camera's image data, and the camera's identifier
// as a host object of the system.
extern const char* const CAMERA_IMAGE_SERVICE;
const ObjectId OBJECT_ID_CAMERA = 0x00000010;

enum CameraTiming {
    // Frame k at k / 30 s; a recording's blocks in turn at frame times.
    CAMERA_CLOCKED,
    // A recording paced too: block k is captured at k / 30 s, and those
    // captured while nobody was ready are lost.
    CAMERA_PACED,
    // The next frame is captured the moment every observer sent the last
    // one has answered it (or stopped, or been destroyed): nothing is ever
    // lost to an observer that answers (the camera of a host that does not
    // keep time). One that never answers holds the others up only until
    // nothing else is queued (GoOnWithoutTheSilent).
    CAMERA_INSTANT
};

// A live camera's buffers: a frame goes into the next one the object does
// not hold, so one it has let go of may be overwritten by a later capture.
const int CAMERA_BUFFERS = 4;
// Each block lies this far into its buffer, after the camera's own
// bookkeeping, and the buffer is whole pages of 4096 bytes.
const size_t CAMERA_BLOCK_OFFSET = 64;
const size_t CAMERA_PAGE = 4096;

// One frame the camera sent, as the object got it.
struct CameraFrame {
    // 1 for the first frame delivered.
    int64_t delivery = 0;
    // The camera's frame number k (captured at k / 30 s); in instant timing
    // the count of frames sent.
    int64_t frame = 0;
    host::SimTime captured = 0;
    // When the system handed it to the object.
    host::SimTime delivered = 0;
    // Frames the camera captured since the one sent before, that nobody got.
    int64_t lostBefore = 0;
    // The region it was sent in, and where the block starts in it.
    SharedRegionId region = 0;
    size_t offset = 0;
};

// A device: attached to a system, it is a host object under
// OBJECT_ID_CAMERA with the camera's image service, and its image sensor
// answers the sensor's locator and the colour table calls.
class EmulatedCamera : public host::HostObject, public host::Device {
  public:
    // The camera delivers at most `frameLimit` frames (-1: until the source
    // ends).
    EmulatedCamera(FrameSource* source, int64_t frameLimit);
    ~EmulatedCamera() override;

    void Attach(host::System& system) override;
    void Detach(host::System& system) override;
    // Its own frames, as the system takes them (see Arrived): the frame's
    // number, 0 for any other message.
    int64_t Delivering(ObjectId target, const void* message, bool delivered) override;
    sensor::ImageSensorDevice& Sensor() { return sensor_; }

    void SetTiming(CameraTiming timing) { timing_ = timing; }
    CameraTiming Timing() const { return timing_; }

    void Receive(Selector selector, const void* message) override;

    // Sends the next frame to every connected observer whether or not it is
    // ready: a notification that was already on its way. The frame limit
    // does not apply. False when there is no frame left.
    bool SendUnasked();
    // From now on at most `frames` more frames (-1: no limit), the first sent
    // at once if an observer is waiting for it.
    void Allow(int64_t frames);

    // The system took a notification of this camera's for the object
    // `target`: `delivered` false when it was dropped. Keeps the account of
    // frames in flight (a frame sent to several observers is one
    // notification each) and calls the frame observer once for a frame
    // delivered to any. Returns the camera's number of the frame (0 when
    // the message is not one of its frames).
    int64_t Arrived(ObjectId target, const void* message, bool delivered);

    // Instant timing, the queue empty and the camera waiting for observers
    // that have not answered the last frame: it waits for them no more and
    // sends the next frame to those ready. False when it sent nothing.
    bool GoOnWithoutTheSilent();

    // Gives up the camera's own references to its buffers, as at the end of
    // a run; a buffer the object still holds lives until it lets go.
    void ReleaseBuffers();

    // Frames that reached the object, and frames sent (some may still be on
    // their way).
    int64_t Delivered() const { return delivered_; }
    int64_t Sent() const { return sent_; }
    // Frames captured that nobody got, over the run.
    int64_t Lost() const { return lost_; }
    // Frames captured: those sent and those lost.
    int64_t Captured() const { return sent_ + lost_; }
    // Frames the observer `oid` missed while it was busy: captured after a
    // frame it answered with READY_ON and before the next it got.
    int64_t MissedWhileBusy(ObjectId oid) const;
    // Frames not sent because the object held every buffer.
    int64_t BuffersFull() const { return buffersFull_; }
    // Ready messages received, by code.
    int64_t ReadyOnReceived() const { return readyOn_; }
    int64_t ReadyOffReceived() const { return readyOff_; }
    // Frames answered with READY_ON: by the object `oid`, or by any when
    // none is named.
    int64_t Acknowledged(ObjectId oid = OBJECT_ID_UNDEF) const;
    // The source's error, if it stopped on one.
    const std::string& Error() const { return error_; }
    // Called with each frame's bytes as the object gets them, in the region
    // it was sent in, before the object's entry runs (recording, frame log);
    // the bytes are valid for the call. `index` counts the frames delivered
    // before it.
    using FrameObserver = std::function<void(int64_t index, const uint8_t* block, size_t size)>;
    void SetFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }
    // Asked before each frame is sent; once it answers false no frame is
    // sent (the runner ending a run on a signal after the frame in hand).
    void SetDeliveryGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    // The frame the frame observer is being called for, or the last one.
    const CameraFrame& LastDelivered() const { return last_; }
    OSubject& Subject() { return subject_; }

  private:
    struct InFlight {
        CameraFrame frame;
        size_t bytes = 0;
        // Notifications it went out in, and those the system has taken.
        size_t messages = 0;
        size_t arrived = 0;
        bool seen = false;
    };
    // An observer sent a frame that has not answered it yet.
    struct Awaited {
        ObjectId oid;
        // Instant timing went on without it.
        bool givenUp;
    };
    // What the camera knows of one observer's frames.
    struct OfObserver {
        // The camera's number of the last frame it was sent; 0: none yet.
        int64_t lastFrame = 0;
        // It answered that frame with READY_ON.
        bool answeredOn = false;
        int64_t missed = 0;
    };
    class Room;
    // Takes `oid` out of `awaiting`; whether it was there.
    static bool StopAwaiting(std::vector<Awaited>& awaiting, ObjectId oid);
    bool SendFrame(bool unasked);
    // The frame last sent is not captured yet: `oid`, ready now, gets it too.
    bool Join(ObjectId oid);
    // Instant timing waits for an observer sent the last frame.
    bool Holding() const;
    // The observers just notified of `frame`: what each has missed since
    // its last, and that each awaits an answer unless the frame was unasked.
    void Notified(int64_t frame, bool unasked);
    // The region for a block of `bytes`, holding one reference for the
    // caller, and the block's offset in it. False when there is none: with
    // `exhausted_` when there is no memory, otherwise every buffer is held.
    bool Place(size_t bytes, RCRegion** region, size_t* offset);
    // Which frame a send at the present time carries, and the source's index.
    void NextCapture(CameraFrame* frame, int64_t* index) const;

    host::System* system_ = nullptr;
    FrameSource* source_;
    // Its sensor, and what makes the source's pictures into frames through it.
    sensor::ImageSensorDevice sensor_;
    FrameMaker maker_;
    int64_t frameLimit_;
    CameraTiming timing_ = CAMERA_CLOCKED;
    OSubject subject_;
    int64_t sent_ = 0;
    int64_t delivered_ = 0;
    int64_t lastFrame_ = 0;
    int64_t lost_ = 0;
    int64_t buffersFull_ = 0;
    std::map<ObjectId, int64_t> acknowledged_;
    bool exhausted_ = false;
    // Observers sent a frame that have not answered it yet, each once: a
    // vector, whose room stays, where a set would take and free a node
    // every frame.
    std::vector<Awaited> awaiting_;
    std::map<ObjectId, OfObserver> observers_;
    // The frame last sent was sent unasked.
    bool lastUnasked_ = false;
    int64_t readyOn_ = 0;
    int64_t readyOff_ = 0;
    std::string error_;
    // Oldest first; a vector, whose room stays, where a deque would take and
    // free a block every few frames.
    std::vector<InFlight> inFlight_;
    RCRegion* buffers_[CAMERA_BUFFERS] = {};
    int nextBuffer_ = 0;
    CameraFrame last_;
    FrameObserver frameObserver_;
    // The memory a frame is made or read into when its source cannot put it
    // in its region, copied into the region; its room stays.
    std::vector<uint8_t> block_;
    std::function<bool()> gate_;
};

}  // namespace rig

#endif
