#include "host/ObjectTable.h"

#include "host/ObjectLoader.h"

namespace host {

LoadedObject* ObjectTable::Find(ObjectId oid) {
    for (LoadedObject& object : loaded_)
        if (object.oid == oid) return &object;
    return nullptr;
}

const LoadedObject* ObjectTable::Find(ObjectId oid) const {
    return const_cast<ObjectTable*>(this)->Find(oid);
}

ObjectId ObjectTable::ObjectBeingLoaded() const {
    if (loadingId_ != OBJECT_ID_UNDEF) return loadingId_;
    return idPlan_.first + static_cast<ObjectId>(loaded_.size()) * idPlan_.step;
}

bool ObjectTable::Load(const std::string& name, const std::string& path, std::string* refusal) {
    for (const LoadedObject& object : loaded_) {
        if (object.name != name) continue;
        if (refusal != nullptr) *refusal = "object " + name + " is loaded already";
        return false;
    }
    // Its static initialisation runs as it is mapped: its OObject takes
    // the identifier it is to have.
    loadingId_ = ObjectBeingLoaded();
    void* handle = nullptr;
    const ObjectImage* image = nullptr;
    const EntryPair* table = nullptr;
    std::string why;
    bool loaded = OpenObjectImage(path, &handle, &image, &table, &why) &&
                  Adopt(name, *image, table, handle, &why);
    if (!loaded) CloseObjectImage(handle);
    loadingId_ = OBJECT_ID_UNDEF;
    if (!loaded && refusal != nullptr) *refusal = why;
    return loaded;
}

bool ObjectTable::Adopt(const std::string& name, const ObjectImage& image, const EntryPair* table,
                        void* handle, std::string* refusal) {
    std::string why = ImageRefusal(name, image, -1);
    if (why.empty()) {
        const ObjectId oid = ObjectBeingLoaded();
        // The start-up routine is the table's terminator; it hands the table over.
        loadingTable_ = table;
        takenTable_ = nullptr;
        takenPairs_ = 0;
        StartupEntry(nullptr);
        loadingTable_ = nullptr;
        why = ImageRefusal(name, image, takenPairs_);
        if (why.empty()) {
            LoadedObject object;
            object.name = name;
            object.oid = oid;
            object.table = takenTable_;
            object.pairs = takenPairs_;
            object.handle = handle;
            loaded_.push_back(object);
        }
    }
    if (why.empty()) return true;
    if (refusal != nullptr) *refusal = why;
    return false;
}

void ObjectTable::TakeEntryTable(const EntryPair* table, int pairs) {
    takenTable_ = table;
    takenPairs_ = pairs;
}

void ObjectTable::MarkDestroyed(ObjectId oid) {
    if (LoadedObject* object = Find(oid)) object->destroyed = true;
}

EntryFunction ObjectTable::Lookup(const LoadedObject& object, Selector selector) {
    if (object.table == nullptr) return nullptr;
    for (const EntryPair* pair = object.table; pair->selector != ENTRY_TERMINATOR; ++pair) {
        if (pair->selector == selector) return pair->entry;
    }
    return nullptr;
}

HostObject* ObjectTable::FindHostObject(ObjectId oid) const {
    auto it = hostObjects_.find(oid);
    return it == hostObjects_.end() ? nullptr : it->second;
}

}  // namespace host
