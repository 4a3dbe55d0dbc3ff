// The service manager: services by name and entry, and the connections it
// makes between subject and observer services after initialisation.
#ifndef VEDROLUX_HOST_SERVICEMANAGER_H
#define VEDROLUX_HOST_SERVICEMANAGER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/System.h"
#include "platform/Types.h"

namespace host {

// Subject service of the emulated camera's image data.
extern const char* const CAMERA_IMAGE_SERVICE;

class ServiceManager : public HostObject {
  public:
    static ServiceManager& Instance();

    // 0, or 1 when the name is taken by another entry.
    OStatus Register(const ServiceEntry& entry, const std::string& name);
    // Forgets the object's services; every connection made to an observer
    // service of it is undone at its subject, so nothing more is sent to it.
    void RemoveEntriesOf(ObjectId oid);
    bool Find(const std::string& name, ServiceEntry* entry) const;

    // Pairs of (subject service, observer service) to connect. The default
    // connects the camera's image data to the object's observer.
    void SetConnections(std::vector<std::pair<std::string, std::string>> connections);
    // Starts every connection of the table whose two services are known;
    // the handshake runs as the system delivers its messages.
    void ConnectAll();
    // Connections that both ends accepted, and those an end refused.
    int Connected() const { return connected_; }
    int Refused() const { return refused_; }

    void Receive(Selector selector, const void* message) override;

  private:
    ServiceManager();
    std::map<std::string, ServiceEntry> services_;
    std::vector<std::pair<std::string, std::string>> connections_;
    // The observer entry of every connection both ends accepted, by index.
    std::map<size_t, ServiceEntry> made_;
    int connected_ = 0;
    int refused_ = 0;
};

}  // namespace host

#endif
