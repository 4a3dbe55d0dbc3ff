// The emulated image sensor's object: a subject of image data that sends the
// next frame of its source to each observer that has declared itself ready,
// as one notify message with one item.
#ifndef VEDROLUX_HOST_SENSOR_EMULATEDCAMERA_H
#define VEDROLUX_HOST_SENSOR_EMULATEDCAMERA_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/System.h"
#include "host/sources/FrameSource.h"
#include "platform/OSubject.h"

namespace host {

class EmulatedCamera : public HostObject {
  public:
    // Registers the camera's image service with the service manager. The
    // camera delivers at most `frameLimit` frames (-1: until the source ends).
    EmulatedCamera(FrameSource* source, int64_t frameLimit);
    ~EmulatedCamera() override;

    void Receive(Selector selector, const void* message) override;

    // Sends the next frame to every connected observer whether or not it is
    // ready: a notification that was already on its way. The frame limit
    // does not apply. False when there is no frame left.
    bool SendUnasked();
    // From now on at most `frames` more frames, the first sent at once if an
    // observer is waiting for it.
    void Allow(int64_t frames);

    int64_t Delivered() const { return delivered_; }
    // Ready messages received, by code.
    int64_t ReadyOnReceived() const { return readyOn_; }
    int64_t ReadyOffReceived() const { return readyOff_; }
    // Frames answered with READY_ON.
    int64_t Acknowledged() const { return acknowledged_; }
    // The source's error, if it stopped on one.
    const std::string& Error() const { return error_; }
    // Called with each frame's bytes as it is sent (recording, frame log).
    void SetFrameObserver(std::function<void(int64_t, const std::vector<uint8_t>&)> observer) {
        frameObserver_ = std::move(observer);
    }
    // Asked before each frame is sent; once it answers false no frame is
    // sent (the runner ending a run on a signal after the frame in hand).
    void SetDeliveryGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    OSubject& Subject() { return subject_; }

  private:
    bool SendFrame(bool unasked);

    FrameSource* source_;
    int64_t frameLimit_;
    OSubject subject_;
    int64_t delivered_ = 0;
    int64_t acknowledged_ = 0;
    bool exhausted_ = false;
    bool awaitingAnswer_ = false;
    int64_t readyOn_ = 0;
    int64_t readyOff_ = 0;
    std::string error_;
    std::function<void(int64_t, const std::vector<uint8_t>&)> frameObserver_;
    // The frame being sent, read or made into the same memory every frame.
    std::vector<uint8_t> block_;
    std::function<bool()> gate_;
};

}  // namespace host

#endif
