// The run's figures of what its objects did, counted from what the system
// saw (host/Outcomes.h), whatever words the objects logged: the files that
// failed and the blocks refused. Every object counts alike.
#ifndef VEDROLUX_FOLLOW_OBJECTOUTCOMES_H
#define VEDROLUX_FOLLOW_OBJECTOUTCOMES_H

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "host/Outcomes.h"

namespace follow {

class ObjectOutcomes : public host::OutcomeListener {
  public:
    // Files an object opened on the medium that failed to open, to be
    // written or to close.
    int64_t FailedFiles() const { return failedFiles_; }
    // Notifications in which the object logged an error (level 1) that no
    // failed file accounts for (a writer logs one line for each file that
    // fails): it refused the block, or a layer of it. A frame with an error
    // and no file at all is one.
    int64_t RefusedBlocks() const { return refusedBlocks_; }
    // The medium's paths ("/MS/...") an object opened to write and could;
    // found by a path's characters, so that opening a name again allocates
    // nothing.
    using Paths = std::set<std::string, std::less<>>;
    const Paths& FilesOpened() const { return filesOpened_; }

    void NotificationTaken(ObjectId object) override;
    void NotificationDone(ObjectId object, bool answered) override;
    void FileOpened(ObjectId object, const char* path, bool opened) override;
    void FileClosed(ObjectId object, const char* path, bool written) override;
    void Logged(ObjectId object, int level, const char* text, bool inNotification) override;

  private:
    int64_t failedFiles_ = 0;
    int64_t refusedBlocks_ = 0;
    // Of the notification in hand.
    bool inNotification_ = false;
    int64_t errors_ = 0;
    int64_t failedHere_ = 0;
    Paths filesOpened_;
};

}  // namespace follow

#endif
