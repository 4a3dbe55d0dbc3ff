// Base class of an object of the system, the lifecycle dispatch and the
// end of an entry.
#ifndef VEDROLUX_PLATFORM_OOBJECT_H
#define VEDROLUX_PLATFORM_OOBJECT_H

#include "platform/SystemEvent.h"
#include "platform/Types.h"

class OObject {
  public:
    // Sets oid to -1, then obtains the object's identifier from the system.
    OObject();
    virtual ~OObject();

    // The base versions do nothing and return 0.
    virtual OStatus OnInit(const SystemEvent& event);
    virtual OStatus OnStart(const SystemEvent& event);
    virtual OStatus OnStop(const SystemEvent& event);
    virtual OStatus OnDestroy(const SystemEvent& event);

    ObjectId GetObjectID() const { return oid; }

    // Makes the service known to the service manager by name and entry.
    OStatus RegisterServiceEntry(const ServiceEntry& entry, const char* name);

  protected:
    ObjectId oid;
};

// Run the lifecycle operation, then reply the two words 2 and its status.
// DispatchDestroy removes every service entry of the object before replying.
void DispatchInit(OObject& object, const SystemEvent& event);
void DispatchStart(OObject& object, const SystemEvent& event);
void DispatchStop(OObject& object, const SystemEvent& event);
void DispatchDestroy(OObject& object, const SystemEvent& event);

// Removes every service entry registered for the object.
void CleanUpServiceEntriesOf(ObjectId oid);

// The current message is finished; control goes back to the system.
void FinishEntry();

#endif
