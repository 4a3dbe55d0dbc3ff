// What the emulated system sees its loaded objects do, told to listeners as
// it happens: the notifications an object handles, the files it opens on
// the medium for writing and how each ends, and every entry of the system
// log with its level. Figures of a run are counted from these, never from
// the words an object logs. Nothing here names an object: each outcome
// carries the identifier of the object whose entry was running.
#ifndef VEDROLUX_HOST_OUTCOMES_H
#define VEDROLUX_HOST_OUTCOMES_H

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace host {

class OutcomeListener {
  public:
    virtual ~OutcomeListener() = default;
    // An entry of `object` takes a notification (a frame); it has returned,
    // `answered` when the object sent readiness to its sender meanwhile.
    virtual void NotificationTaken(ObjectId object) { (void)object; }
    virtual void NotificationDone(ObjectId object, bool answered) {
        (void)object;
        (void)answered;
    }
    // `object` opened `path` (as it named it, "/MS/...") to write it;
    // `opened` false when the open failed, which ends the file.
    virtual void FileOpened(ObjectId object, const char* path, bool opened) {
        (void)object;
        (void)path;
        (void)opened;
    }
    // The file opened so is closed: `written` false when a write to it or
    // its close failed.
    virtual void FileClosed(ObjectId object, const char* path, bool written) {
        (void)object;
        (void)path;
        (void)written;
    }
    // One entry of the system log, its text as the object gave it;
    // `inNotification` when it came while a notification was being handled.
    virtual void Logged(ObjectId object, int level, const char* text, bool inNotification) {
        (void)object;
        (void)level;
        (void)text;
        (void)inNotification;
    }
};

// A system's outcomes: its listeners, the entry in hand, the files open.
class Outcomes {
  public:
    // Listeners are told in the order added; the caller keeps each alive
    // until it is removed (or the system let go).
    void Add(OutcomeListener* listener);
    void Remove(OutcomeListener* listener);
    // Called by the system around the entry of a loaded object it delivers
    // a message to; `notification` when the message is a notification.
    void EntryBegins(ObjectId object, bool notification);
    void EntryEnds(bool answered);
    // A stream opened on the medium with `mode` (null when the open
    // failed), and a stream about to be closed and the result of its close.
    void StreamOpened(FILE* stream, const char* path, const char* mode);
    void StreamClosed(FILE* stream, bool writeFailed, bool closeFailed);
    // An entry of the system log.
    void Logged(int level, const char* text) const;

  private:
    // A stream an object opened on the medium to write, until it is closed;
    // null once closed, its path's storage kept for the next (an object
    // that writes a file a frame allocates nothing here in a steady run).
    struct OpenFile {
        FILE* stream;
        ObjectId object;
        std::string path;
    };
    std::vector<OutcomeListener*> listeners;
    bool inEntry = false;
    bool inNotification = false;
    ObjectId object = OBJECT_ID_UNDEF;
    std::vector<OpenFile> open;
};

// The same, of the current system: for the medium's wrapped calls and the
// system log, which take no system, and for listeners.
void AddOutcomeListener(OutcomeListener* listener);
void RemoveOutcomeListener(OutcomeListener* listener);
void MediumStreamOpened(FILE* stream, const char* path, const char* mode);
void MediumStreamClosed(FILE* stream, bool writeFailed, bool closeFailed);
void SystemLogged(int level, const char* text);

}  // namespace host

#endif
