// The emulated robot as a machine: a system, the devices attached to it
// (the camera, and any other added by type) and the objects it loads,
// driven the way the robot's system drives them: start-up, initialise,
// connect, then lifecycle messages and camera frames, all through the one
// queue ordered by simulated time.
#ifndef VEDROLUX_RIG_MACHINE_H
#define VEDROLUX_RIG_MACHINE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Clock.h"
#include "host/Device.h"
#include "host/System.h"
#include "platform/Types.h"
#include "rig/EmulatedCamera.h"
#include "rig/FrameSource.h"

namespace rig {

// A frame handler's own work beside its files (reading the block,
// converting, printing): 1 ms for every frame it answers, charged by the
// system (System::SetNotifyAnswerCost) while a session lives.
const host::SimTime FRAME_HANDLER_COST = 1000;

// Posts a lifecycle message (selector 0 to 3) from the system to every
// loaded object, in the order they were loaded.
void PostLifecycle(host::System& system, Selector selector);

// An object to load: its name and the file of its image.
struct ObjectToLoad {
    std::string name;
    std::string image;
};

// One subject an object observes, as the system delivered its
// notifications to that object.
struct ObservedSubject {
    ObjectId subject = OBJECT_ID_UNDEF;
    Selector selector = 0;
    // Its service name, as the service manager connected it.
    std::string name;
    bool camera = false;
    // Notifications delivered, and those delivered while the object was
    // started: the ones it handles.
    int64_t notifications = 0;
    int64_t handled = 0;
    // READY_ON sent back for one of them.
    int64_t acknowledged = 0;
    // The last one handled has had no readiness back yet: after the
    // camera's frame of this number, or the subject's notification of this
    // number (counted from 1).
    bool unanswered = false;
    int64_t unansweredAfter = 0;
};

class Machine {
  public:
    // On `system`, with a camera filming `source` attached. The camera
    // sends no frame until frames are allowed. The objects are loaded by
    // Boot unless the system has loaded them already.
    Machine(host::System& system, FrameSource* source, std::vector<ObjectToLoad> objects);
    // Its devices detached, the last added first.
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // A device of type `D` made of `arguments`, attached to the system and
    // held by the machine until it goes.
    template <typename D, typename... Arguments>
    D& Add(Arguments&&... arguments) {
        std::unique_ptr<D> device(new D(std::forward<Arguments>(arguments)...));
        D& added = *device;
        Attach(std::move(device));
        return added;
    }

    // Start-up of each object, initialise, connect: everything delivered.
    // False, with the loader's line in `refusal`, when an image is refused,
    // or with the connection table's when it names a service nobody
    // registered (nothing connected then).
    bool Boot(std::string* refusal = nullptr);
    // Boot's two halves: start-up and initialise of every object in the
    // order loaded, then the table's check; and the connections made.
    bool Initialise(std::string* refusal = nullptr);
    void Connect();
    // Each posts its message at the present time and delivers until the
    // queue is empty; after Until, see there.
    void Start();
    void Stop();
    void Destroy();
    // The next `count` frames: sent as the observer asks for them while the
    // object is started, sent unasked while it is stopped.
    void Frames(int64_t count);
    // Timed steps: the camera sends whatever the observer asks for, as its
    // clock gives the frames, until `time`. The next lifecycle message goes
    // into the queue at `time` (behind a frame the object is still busy
    // with), the ones after it at once; each is delivered without waiting
    // for the frames, which keep coming until Frames or Finish.
    void Until(host::SimTime time);
    // The camera sends nothing more; whatever is on its way is delivered.
    void Finish();

    // The object (the first loaded, when none is named) has had a start and
    // no stop since, as delivered.
    bool Started(ObjectId oid = OBJECT_ID_UNDEF) const;
    // Frames delivered to the object while it was started: the ones it
    // handles. With no object named, those of the first loaded.
    int64_t Handled(ObjectId oid = OBJECT_ID_UNDEF) const;
    // The subjects the object has had notifications from, in the order of
    // the first of each.
    std::vector<ObservedSubject> Observed(ObjectId oid) const;
    EmulatedCamera& Camera() { return *camera_; }
    host::System& System() { return system_; }
    const host::System& System() const { return system_; }

  private:
    void Attach(std::unique_ptr<host::Device> device);
    void Lifecycle(Selector selector);
    void Watch(ObjectId target, const void* message, bool delivered);
    ObjectId Named(ObjectId oid) const;
    ObservedSubject& Subject(ObjectId observer, ObjectId subject, Selector selector);
    // Delivers until the queue is empty; in instant timing, the camera then
    // goes on without an observer that never answered, and so on.
    void Drain();
    host::System& system_;
    std::vector<ObjectToLoad> objects_;
    std::vector<std::unique_ptr<host::Device>> devices_;
    EmulatedCamera* camera_;
    // Since Until: the camera is free and the next message goes in at stepTime_.
    bool timed_ = false;
    bool stepTimeSet_ = false;
    host::SimTime stepTime_ = 0;
    // What the script last asked for, and what the object has been given.
    bool starting_ = false;
    std::map<ObjectId, bool> started_;
    std::map<ObjectId, int64_t> handled_;
    std::map<ObjectId, std::vector<ObservedSubject>> observed_;
};

}  // namespace rig

#endif
