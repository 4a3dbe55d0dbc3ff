/*
 * Counts failed files over the whole run and, between NotificationTaken and NotificationDone, sets
 * the errors logged against the files that failed there.
 */
#include "follow/ObjectOutcomes.h"

namespace follow {

namespace {

// The system log's level of errors.
const int LOG_LEVEL_ERROR = 1;

}  // namespace

void ObjectOutcomes::NotificationTaken(ObjectId) {
    inNotification_ = true;
    errors_ = 0;
    failedHere_ = 0;
}

void ObjectOutcomes::NotificationDone(ObjectId, bool) {
    // Three errors with two failed files leave one unexplained, so the block counts as refused. It
    // counts once, however many errors are left over.
    if (errors_ > failedHere_) ++refusedBlocks_;
    inNotification_ = false;
}

void ObjectOutcomes::FileOpened(ObjectId, const char* path, bool opened) {
    if (opened) {
        // The lookup takes the characters directly; insert would build a std::string even for a
        // path already held.
        if (filesOpened_.find(path) == filesOpened_.end()) filesOpened_.insert(path);
        return;
    }
    ++failedFiles_;
    if (inNotification_) ++failedHere_;
}

void ObjectOutcomes::FileClosed(ObjectId, const char*, bool written) {
    if (written) return;
    ++failedFiles_;
    if (inNotification_) ++failedHere_;
}

void ObjectOutcomes::Logged(ObjectId, int level, const char*, bool inNotification) {
    if (inNotification && level == LOG_LEVEL_ERROR) ++errors_;
}

}  // namespace follow
