// The service manager: services by name and entry, and the connections it
// makes between subject and observer services after initialisation.
#ifndef VEDROLUX_HOST_SERVICEMANAGER_H
#define VEDROLUX_HOST_SERVICEMANAGER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/ConnectionTable.h"
#include "host/HostObject.h"
#include "platform/Types.h"

namespace host {

class System;

class ServiceManager : public HostObject {
  public:
    // Its messages go out through `system`'s queue.
    explicit ServiceManager(System& system) : system_(system) {}

    // 0, or 1 when the name is taken by another entry.
    OStatus Register(const ServiceEntry& entry, const std::string& name);
    // Forgets the object's services; every connection made to an observer
    // service of it is undone at its subject, so nothing more is sent to it.
    void RemoveEntriesOf(ObjectId oid);
    bool Find(const std::string& name, ServiceEntry* entry) const;
    // The names of the services the object registered, sorted.
    std::vector<std::string> ServicesOf(ObjectId oid) const;

    // The connection table (host/ConnectionTable.h); empty until set.
    void SetConnections(std::vector<Connection> connections);
    const std::vector<Connection>& Connections() const { return connections_; }
    // A table was set since the last ForgetConnections.
    bool TableSet() const { return tableSet_; }
    // No table, as a process starts.
    void ForgetConnections();
    // Every service the table names is registered (by a loaded object or a
    // device): false with one line naming the table's file and line, e.g.
    // `table.txt:2: no object or device has registered "A.B.C.O"`.
    bool CheckConnections(std::string* error) const;
    // Starts every connection of the table whose two services are known;
    // the handshake runs as the system delivers its messages.
    void ConnectAll();
    // The service name of the subject whose ID (its oid and ready selector)
    // a connection's handshake carried; "object OID selector S" for one no
    // connection has.
    std::string SubjectName(ObjectId oid, Selector readySelector) const;
    // Connections that both ends accepted, and those an end refused.
    int Connected() const { return connected_; }
    // The connections both ends accepted, in the table's order.
    std::vector<Connection> MadeConnections() const;
    int Refused() const { return refused_; }

    void Receive(Selector selector, const void* message) override;

  private:
    System& system_;
    std::map<std::string, ServiceEntry> services_;
    std::vector<Connection> connections_;
    bool tableSet_ = false;
    // The observer entry of every connection both ends accepted, by index.
    std::map<size_t, ServiceEntry> made_;
    std::map<std::pair<ObjectId, Selector>, std::string> subjectNames_;
    int connected_ = 0;
    int refused_ = 0;
};

}  // namespace host

#endif
