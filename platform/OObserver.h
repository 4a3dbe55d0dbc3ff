// The receiving end of a connection between objects.
#ifndef VEDROLUX_PLATFORM_OOBSERVER_H
#define VEDROLUX_PLATFORM_OOBSERVER_H

#include "platform/NotifyEvent.h"
#include "platform/Types.h"

class OObserver {
  public:
    // Unconnected.
    OObserver();
    ~OObserver();

    // Names the entry notify messages go to; 7 and nothing stored once a
    // connection exists.
    OStatus SetNotify(const ServiceEntry& entry);
    ObserverID GetID() const;

    // Makes or removes the connection a connect message asks for (status 0
    // accepts) and answers its sender; refuses while no notify entry is set.
    OStatus ConnectHandler(const void* message, OStatus status);
    // Fills the event with the sender and the data items; keeps each item's
    // region until readiness is next sent to that sender. A message it cannot
    // read leaves the event with no items and gives a non-zero status.
    OStatus NotifyHandler(const void* message, NotifyEvent* event);

    // Releases the regions held from the sender, then sends it the code.
    OStatus SendReady(int32_t code, const SubjectID& sender);
    // SendReady to every connected subject; 2 when there is none.
    OStatus SendReadyToAll(int32_t code);

    struct State;

  private:
    // Not copied: declared and never defined.
    OObserver(const OObserver&);
    OObserver& operator=(const OObserver&);
    // The real class has members of its own; the host keeps all of its state
    // behind this one pointer so the object sees the platform's class.
    State* state_;
};

#endif
