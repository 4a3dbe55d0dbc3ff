// One load of the object on the emulated system, driven the way the robot's
// system drives it: start-up, initialise, connect, then lifecycle messages
// and camera frames.
#ifndef VEDROLUX_HOST_SESSION_H
#define VEDROLUX_HOST_SESSION_H

#include <cstdint>
#include <string>

#include "host/sensor/EmulatedCamera.h"
#include "host/sources/FrameSource.h"
#include "platform/Types.h"

namespace host {

// Posts a lifecycle message (selector 0 to 3) from the system to the object.
void PostLifecycle(Selector selector);

class Session {
  public:
    // The camera sends no frame until frames are allowed.
    explicit Session(FrameSource* source);

    // Start-up, initialise, connect: everything delivered. False, with the
    // loader's line in `refusal`, when the object image is refused.
    bool Boot(std::string* refusal = nullptr);
    void Start();
    void Stop();
    void Destroy();
    // The next `count` frames: sent as the observer asks for them while the
    // object is started, sent unasked while it is stopped.
    void Frames(int64_t count);

    bool Started() const { return started_; }
    // Frames delivered while the object was started: the ones it handles.
    int64_t Handled() const { return handled_; }
    EmulatedCamera& Camera() { return camera_; }

  private:
    void Lifecycle(Selector selector);
    EmulatedCamera camera_;
    bool started_ = false;
    int64_t handled_ = 0;
};

}  // namespace host

#endif
