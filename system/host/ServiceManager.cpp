/*
 * Keeps a registry of services by name and joins the subjects and observers named in a connection
 * table by posting messages. ConnectAll only posts the first message of a connection; Receive
 * carries it on as answers come back, finding the connection by the index that travels in each
 * message. That index into connections_ is also the key of made_, so the table is replaced whole
 * and the results cleared with it. Services are looked up by name at each step, so both must stay
 * registered until the handshake is over.
 */
#include "host/ServiceManager.h"

#include <cstdio>

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/System.h"

namespace host {

// Registering the same oid and selector under a name again succeeds; another oid or selector gets
// oFAIL and the first entry stays.
OStatus ServiceManager::Register(const ServiceEntry& entry, const std::string& name) {
    auto it = services_.find(name);
    if (it != services_.end() &&
        (it->second.oid != entry.oid || it->second.selector != entry.selector)) {
        return oFAIL;
    }
    services_[name] = entry;
    return oSUCCESS;
}

// Connections are undone before the services are erased, since the subject is found through
// services_: an object that observes itself would otherwise have lost its subject's entry already.
// connected_ is left alone, as it counts acceptances.
void ServiceManager::RemoveEntriesOf(ObjectId oid) {
    for (auto made = made_.begin(); made != made_.end();) {
        ServiceEntry subject;
        if (made->second.oid != oid || !Find(connections_[made->first].subject, &subject)) {
            ++made;
            continue;
        }
        // The observer's words come from the entry saved when it accepted, so its name needs no
        // lookup.
        system_.Post(subject.oid,
                     MessageBuilder(subject.selector, MESSAGE_DISCONNECT, OBJECT_ID_SERVICE_MANAGER)
                         .Word(made->second.oid)
                         .Word(made->second.selector)
                         .Word(static_cast<int32_t>(made->first))
                         .Take());
        made = made_.erase(made);
    }
    for (auto it = services_.begin(); it != services_.end();) {
        it = it->second.oid == oid ? services_.erase(it) : std::next(it);
    }
}

// Names come from the subjects' answers in Receive. An unknown pair such as oid 0x12, selector 3
// gives "object 00000012 selector 3"; the longest such text is 36 characters, so 48 bytes hold it.
std::string ServiceManager::SubjectName(ObjectId oid, Selector readySelector) const {
    auto it = subjectNames_.find(std::make_pair(oid, readySelector));
    if (it != subjectNames_.end()) return it->second;
    char name[48];
    std::snprintf(name, sizeof name, "object %08x selector %d", static_cast<unsigned>(oid),
                  static_cast<int>(readySelector));
    return name;
}

bool ServiceManager::Find(const std::string& name, ServiceEntry* entry) const {
    auto it = services_.find(name);
    if (it == services_.end()) return false;
    *entry = it->second;
    return true;
}

// made_ holds indexes into the old table, so it must go with it. No message is posted: connections
// already made are not undone at their subjects.
void ServiceManager::SetConnections(std::vector<Connection> connections) {
    connections_ = std::move(connections);
    tableSet_ = true;
    made_.clear();
    subjectNames_.clear();
    connected_ = 0;
    refused_ = 0;
}

std::vector<Connection> ServiceManager::MadeConnections() const {
    std::vector<Connection> made;
    for (const auto& connection : made_) made.push_back(connections_[connection.first]);
    return made;
}

std::vector<std::string> ServiceManager::ServicesOf(ObjectId oid) const {
    std::vector<std::string> names;
    for (const auto& service : services_)
        if (service.second.oid == oid) names.push_back(service.first);
    return names;
}

void ServiceManager::ForgetConnections() {
    SetConnections({});
    // SetConnections marks a table as set even when it is empty, so the flag is cleared after the
    // call.
    tableSet_ = false;
}

bool ServiceManager::CheckConnections(std::string* error) const {
    ServiceEntry entry;
    for (const Connection& connection : connections_) {
        for (const std::string* name : {&connection.subject, &connection.observer}) {
            if (Find(*name, &entry)) continue;
            *error = connection.where + ": no object or device has registered " + ShownName(*name);
            return false;
        }
    }
    return true;
}

// The handshake: a control message to the subject, whose answer carries its
// ID; then a connect message with that ID to the observer, whose answer says
// whether it accepted and carries its notify selector, which the subject is
// then told. A refusal is undone at the subject.
void ServiceManager::ConnectAll() {
    for (size_t index = 0; index < connections_.size(); ++index) {
        ServiceEntry subject, observer;
        // A connection with an unknown end is passed over and counts as neither connected nor
        // refused.
        if (!Find(connections_[index].subject, &subject) ||
            !Find(connections_[index].observer, &observer)) {
            continue;
        }
        system_.Post(subject.oid,
                     MessageBuilder(subject.selector, MESSAGE_CONNECT, OBJECT_ID_SERVICE_MANAGER)
                         .Word(observer.oid)
                         .Word(observer.selector)
                         .Word(static_cast<int32_t>(index))
                         .Take());
    }
}

void ServiceManager::Receive(Selector, const void* message) {
    MessageReader reader(message);
    // Both answers: status, role, connection index, then the end's own words.
    int32_t status, role, index;
    if (reader.Kind() != MESSAGE_ANSWER || !reader.Payload(0, &status) ||
        !reader.Payload(1, &role) || !reader.Payload(2, &index) || index < 0 ||
        static_cast<size_t>(index) >= connections_.size()) {
        return;
    }
    ServiceEntry subject, observer;
    // Either service may have gone since the message was posted; the answer is then dropped.
    if (!Find(connections_[index].subject, &subject) ||
        !Find(connections_[index].observer, &observer)) {
        return;
    }
    if (role == ANSWER_FROM_SUBJECT) {
        int32_t readySelector;
        // Nothing is undone here: the observer has not been told of the connection yet.
        if (status != oSUCCESS || !reader.Payload(3, &readySelector)) {
            ++refused_;
            return;
        }
        subjectNames_[std::make_pair(subject.oid, readySelector)] = connections_[index].subject;
        system_.Post(observer.oid,
                     MessageBuilder(observer.selector, MESSAGE_CONNECT, OBJECT_ID_SERVICE_MANAGER)
                         .Word(subject.oid)
                         .Word(readySelector)
                         .Word(index)
                         .Take());
    } else if (role == ANSWER_FROM_OBSERVER) {
        int32_t notifySelector;
        // A success without a notify selector falls through and counts as a refusal.
        if (status == oSUCCESS && reader.Payload(3, &notifySelector)) {
            ++connected_;
            made_[static_cast<size_t>(index)] = observer;
            system_.Post(subject.oid, MessageBuilder(subject.selector, MESSAGE_CONNECTED,
                                                     OBJECT_ID_SERVICE_MANAGER)
                                          .Word(observer.oid)
                                          .Word(observer.selector)
                                          .Word(index)
                                          .Word(notifySelector)
                                          .Take());
            return;
        }
        ++refused_;
        // The subject accepted before the observer was asked, so it has to be told to let go.
        system_.Post(subject.oid,
                     MessageBuilder(subject.selector, MESSAGE_DISCONNECT, OBJECT_ID_SERVICE_MANAGER)
                         .Word(observer.oid)
                         .Word(observer.selector)
                         .Word(index)
                         .Take());
    }
}

}  // namespace host
