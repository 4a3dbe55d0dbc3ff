#include "host/Outcomes.h"

#include "host/HostState.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace host {

namespace {

// A stream an object opened on the medium to write, until it is closed;
// null once closed, its path's storage kept for the next (an object that
// writes a file a frame allocates nothing here in a steady run).
struct OpenFile {
    FILE* stream;
    ObjectId object;
    std::string path;
};

struct Outcomes {
    std::vector<OutcomeListener*> listeners;
    bool inEntry = false;
    bool inNotification = false;
    ObjectId object = OBJECT_ID_UNDEF;
    std::vector<OpenFile> open;
};

Outcomes& State() {
    static Outcomes outcomes;
    return outcomes;
}

// Written anew, appended to or updated: every mode but plain reading.
bool Writes(const char* mode) {
    return mode != nullptr && (mode[0] == 'w' || mode[0] == 'a' || std::strchr(mode, '+') != nullptr);
}

}  // namespace

void AddOutcomeListener(OutcomeListener* listener) { State().listeners.push_back(listener); }

void RemoveOutcomeListener(OutcomeListener* listener) {
    std::vector<OutcomeListener*>& listeners = State().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void ResetOutcomes() { State() = Outcomes(); }

void EntryBegins(ObjectId object, bool notification) {
    Outcomes& state = State();
    state.inEntry = true;
    state.inNotification = notification;
    state.object = object;
    if (!notification) return;
    for (OutcomeListener* listener : state.listeners) listener->NotificationTaken(object);
}

void EntryEnds(bool answered) {
    Outcomes& state = State();
    const bool notification = state.inNotification;
    const ObjectId object = state.object;
    state.inEntry = false;
    state.inNotification = false;
    state.object = OBJECT_ID_UNDEF;
    if (!notification) return;
    for (OutcomeListener* listener : state.listeners) listener->NotificationDone(object, answered);
}

void MediumStreamOpened(FILE* stream, const char* path, const char* mode) {
    Outcomes& state = State();
    if (!Writes(mode) || path == nullptr) return;
    if (stream != nullptr) {
        OpenFile* slot = nullptr;
        for (OpenFile& file : state.open)
            if (file.stream == nullptr && slot == nullptr) slot = &file;
        if (slot == nullptr) {
            state.open.push_back(OpenFile{nullptr, OBJECT_ID_UNDEF, std::string()});
            slot = &state.open.back();
            // Room for any path an object is likely to give, from the first.
            slot->path.reserve(256);
        }
        slot->stream = stream;
        slot->object = state.object;
        slot->path.assign(path);
    }
    for (OutcomeListener* listener : state.listeners)
        listener->FileOpened(state.object, path, stream != nullptr);
}

void MediumStreamClosed(FILE* stream, bool writeFailed, bool closeFailed) {
    Outcomes& state = State();
    if (stream == nullptr) return;
    for (OpenFile& file : state.open) {
        if (file.stream != stream) continue;
        file.stream = nullptr;
        for (OutcomeListener* listener : state.listeners)
            listener->FileClosed(file.object, file.path.c_str(), !writeFailed && !closeFailed);
        return;
    }
}

void SystemLogged(int level, const char* text) {
    const Outcomes& state = State();
    for (OutcomeListener* listener : state.listeners)
        listener->Logged(state.object, level, text, state.inNotification);
}

namespace {

const HostStateReset RESET(ResetOutcomes);

}  // namespace

}  // namespace host
