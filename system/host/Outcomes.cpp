#include "host/Outcomes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/System.h"

namespace host {

namespace {

// Written anew, appended to or updated: every mode but plain reading.
bool Writes(const char* mode) {
    return mode != nullptr &&
           (mode[0] == 'w' || mode[0] == 'a' || std::strchr(mode, '+') != nullptr);
}

}  // namespace

void Outcomes::Add(OutcomeListener* listener) { listeners.push_back(listener); }

void Outcomes::Remove(OutcomeListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void Outcomes::EntryBegins(ObjectId object, bool notification) {
    Outcomes& state = *this;
    state.inEntry = true;
    state.inNotification = notification;
    state.object = object;
    if (!notification) return;
    for (OutcomeListener* listener : state.listeners) listener->NotificationTaken(object);
}

void Outcomes::EntryEnds(bool answered) {
    Outcomes& state = *this;
    const bool notification = state.inNotification;
    const ObjectId object = state.object;
    state.inEntry = false;
    state.inNotification = false;
    state.object = OBJECT_ID_UNDEF;
    if (!notification) return;
    for (OutcomeListener* listener : state.listeners) listener->NotificationDone(object, answered);
}

void Outcomes::StreamOpened(FILE* stream, const char* path, const char* mode) {
    Outcomes& state = *this;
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

void Outcomes::StreamClosed(FILE* stream, bool writeFailed, bool closeFailed) {
    Outcomes& state = *this;
    if (stream == nullptr) return;
    for (OpenFile& file : state.open) {
        if (file.stream != stream) continue;
        file.stream = nullptr;
        for (OutcomeListener* listener : state.listeners)
            listener->FileClosed(file.object, file.path.c_str(), !writeFailed && !closeFailed);
        return;
    }
}

void Outcomes::Logged(int level, const char* text) const {
    const Outcomes& state = *this;
    for (OutcomeListener* listener : state.listeners)
        listener->Logged(state.object, level, text, state.inNotification);
}

void AddOutcomeListener(OutcomeListener* listener) { Current().Outcomes().Add(listener); }

void RemoveOutcomeListener(OutcomeListener* listener) { Current().Outcomes().Remove(listener); }

void MediumStreamOpened(FILE* stream, const char* path, const char* mode) {
    Current().Outcomes().StreamOpened(stream, path, mode);
}

void MediumStreamClosed(FILE* stream, bool writeFailed, bool closeFailed) {
    Current().Outcomes().StreamClosed(stream, writeFailed, closeFailed);
}

void SystemLogged(int level, const char* text) { Current().Outcomes().Logged(level, text); }

}  // namespace host
