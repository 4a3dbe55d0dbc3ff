// The sending end of a connection between objects.
#ifndef VEDROLUX_PLATFORM_OSUBJECT_H
#define VEDROLUX_PLATFORM_OSUBJECT_H

#include "platform/RCRegion.h"
#include "platform/Types.h"

class OSubject {
  public:
    // Unconnected.
    OSubject();
    ~OSubject();

    // Names the entry ready messages go to; makes the subject's ID that of
    // the entry. 7 and nothing stored once a connection exists.
    OStatus SetReadyEntry(const ServiceEntry& entry);
    SubjectID GetID() const;

    // Makes or removes the connection a control message asks for (status 0
    // accepts) and answers its sender.
    OStatus ControlHandler(const void* message, OStatus status);
    // Records the readiness an observer sent.
    OStatus ReadyHandler(const void* message);

    // Puts a region to be sent to every ready observer by NotifyObservers;
    // the subject holds a reference until it is sent or cleared.
    OStatus SetData(RCRegion* region);
    // Sends the data set to every ready observer; an observer stays not ready
    // until it sends READY_ON again. 2 when no observer is connected.
    OStatus NotifyObservers();
    // Sends the data set to every connected observer, ready or not.
    OStatus NotifyAllObservers();
    // True when at least one connected observer has sent READY_ON since the
    // last notification it was sent.
    bool IsAnyReady() const;
    int NumberOfObservers() const;
    // Releases the data held for the observers.
    OStatus ClearAllBuffers();

    struct State;

  private:
    // Not copied: declared and never defined.
    OSubject(const OSubject&);
    OSubject& operator=(const OSubject&);
    OStatus Notify(bool unasked);
    // The real class has members of its own; the host keeps all of its state
    // behind this one pointer so the object sees the platform's class.
    State* state_;
};

#endif
