// A system's objects: those it loaded from their images, each with its
// identifier and entry table, and the host's own objects by identifier.
#ifndef VEDROLUX_HOST_OBJECTTABLE_H
#define VEDROLUX_HOST_OBJECTTABLE_H

#include <map>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"
#include "platform/Types.h"

namespace host {

// One object the system has loaded from its image.
struct LoadedObject {
    std::string name;
    ObjectId oid = OBJECT_ID_UNDEF;
    const EntryPair* table = nullptr;
    int pairs = 0;
    // Destroyed: nothing more reaches it.
    bool destroyed = false;
    // The loaded image, kept open for the process's life.
    void* handle = nullptr;
};

// The identifiers the system gives the objects it loads: the first, then
// each next one `step` further.
struct ObjectIdPlan {
    ObjectId first = 0x00000100;
    ObjectId step = 0x00000100;
};

class ObjectTable {
  public:
    void SetObjectIdPlan(const ObjectIdPlan& plan) { idPlan_ = plan; }
    // See System::Load and System::Adopt.
    bool Load(const std::string& name, const std::string& path, std::string* refusal);
    bool Adopt(const std::string& name, const ObjectImage& image, const EntryPair* table,
               void* handle, std::string* refusal);
    const std::vector<LoadedObject>& Objects() const { return loaded_; }
    // The loaded object of that identifier, or null.
    LoadedObject* Find(ObjectId oid);
    const LoadedObject* Find(ObjectId oid) const;
    ObjectId ObjectBeingLoaded() const;
    const EntryPair* TableBeingLoaded() const { return loadingTable_; }
    void TakeEntryTable(const EntryPair* table, int pairs);
    void MarkDestroyed(ObjectId oid);
    // The entry of `selector` in the object's table, up to the terminator;
    // null when there is none.
    static EntryFunction Lookup(const LoadedObject& object, Selector selector);

    void AddHostObject(ObjectId oid, HostObject* object) { hostObjects_[oid] = object; }
    void RemoveHostObject(ObjectId oid) { hostObjects_.erase(oid); }
    // The host's object of that identifier, or null.
    HostObject* FindHostObject(ObjectId oid) const;

  private:
    std::vector<LoadedObject> loaded_;
    ObjectIdPlan idPlan_;
    ObjectId loadingId_ = OBJECT_ID_UNDEF;
    const EntryPair* loadingTable_ = nullptr;
    const EntryPair* takenTable_ = nullptr;
    int takenPairs_ = 0;
    std::map<ObjectId, HostObject*> hostObjects_;
};

}  // namespace host

#endif
