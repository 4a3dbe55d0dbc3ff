/*
 * Keeps one record for each frame delivered and fills it while the frame is open. Delivered opens
 * a record and closes the one before; the notification and file callbacks add to the open record
 * and are ignored when there is none. Close compares two snapshots of the data directory to find
 * what the frame wrote, then adds the failures noted meanwhile. Finish has to be called after the
 * last frame, as no further delivery closes it.
 */
#include "follow/FrameLedger.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "files/Directory.h"
#include "host/Medium.h"
#include "host/System.h"
#include "rig/EmulatedCamera.h"

namespace follow {

namespace {

int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

std::string DataFileName(const char* path) {
    std::string name = path;
    const size_t data = std::strlen(host::MEDIUM_DATA_DIR);
    // Only a file directly in the data directory loses the prefix, which makes its name match the
    // snapshot's keys; a path in a subdirectory stays whole.
    if (name.compare(0, data, host::MEDIUM_DATA_DIR) == 0 &&
        name.find('/', data) == std::string::npos)
        name.erase(0, data);
    return name;
}

FrameLedger::FrameLedger(const host::System& system, std::string dataDirectory)
    : system_(system), dataDirectory_(std::move(dataDirectory)) {}

FrameLedger::Snapshot FrameLedger::Take() const {
    Snapshot snapshot;
    // A directory that is missing or cannot be read shows no files.
    std::vector<files::DirectoryFile> files;
    std::string error;
    // The medium's own files: a link there is none, and is never read.
    if (!files::ListRegularFiles(dataDirectory_, &files, &error, files::Links::PASSED_OVER))
        return snapshot;
    for (const files::DirectoryFile& file : files) {
        const struct stat& info = file.info;
        snapshot[file.name] =
            FileState{static_cast<int64_t>(info.st_size), Nanoseconds(info.st_mtim),
                      Nanoseconds(info.st_ctim), static_cast<uint64_t>(info.st_ino)};
    }
    return snapshot;
}

void FrameLedger::Delivered(const uint8_t* block, size_t size, bool handled,
                            const FrameTiming& timing) {
    // Closing the previous frame leaves its final snapshot in before_, so the directory is read
    // here only when no frame was open.
    if (open_) {
        Close();
    } else {
        before_ = Take();
    }
    FrameRecord frame;
    frame.delivery = static_cast<int64_t>(frames_.size()) + 1;
    frame.timing = timing;
    frame.handled = handled;
    // Frames handled, not handled and handled again get steps 0, -1 and 1.
    frame.step = handled ? handled_++ : -1;
    frame.tagRead = ReadFrameTag(block, size, &frame.tag);
    if (frame.tagRead && !frames_.empty() && frames_.back().tagRead) {
        frame.stepKnown = true;
        frame.fieldStep = StepBetween(frames_.back().tag.fieldCounter, frame.tag.fieldCounter);
    }
    frame.objectsNamed = objectsNamed_;
    frames_.push_back(frame);
    failed_.clear();
    open_ = true;
}

void FrameLedger::NotificationTaken(ObjectId object) {
    // Another object's notification is no camera frame of the object's.
    if (!open_ || !objectsNamed_ || system_.NotifySender() != rig::OBJECT_ID_CAMERA) return;
    const host::LoadedObject* loaded = system_.Object(object);
    FrameObject taken;
    taken.name = loaded != nullptr ? loaded->name : std::to_string(object);
    frames_.back().objects.push_back(taken);
}

void FrameLedger::NotificationDone(ObjectId object, bool answered) {
    if (!open_ || !objectsNamed_ || frames_.back().objects.empty() || !answered ||
        system_.NotifySender() != rig::OBJECT_ID_CAMERA)
        return;
    // The object taken last is the one marked, so an object's done must come before the next one's
    // taken.
    FrameObject& done = frames_.back().objects.back();
    done.handled = true;
    done.step = handledOf_[object]++;
}

void FrameLedger::FileOpened(ObjectId, const char* path, bool opened) {
    if (open_ && !opened) failed_.push_back(DataFileName(path));
}

void FrameLedger::FileClosed(ObjectId, const char* path, bool written) {
    if (open_ && !written) failed_.push_back(DataFileName(path));
}

void FrameLedger::Finish() {
    if (open_) Close();
}

void FrameLedger::Close() {
    Snapshot after = Take();
    FrameRecord& frame = frames_.back();
    std::map<std::string, WrittenFile> files;
    for (const auto& entry : after) {
        auto old = before_.find(entry.first);
        // A file rewritten at the same size still differs by its times or inode.
        if (old == before_.end() || old->second != entry.second)
            files[entry.first] = WrittenFile{entry.first, true, entry.second.size};
    }
    // A writer that failed has removed what it began, or never began it.
    for (const std::string& name : failed_) {
        auto there = after.find(name);
        files[name] = WrittenFile{name, false, there == after.end() ? -1 : there->second.size};
    }
    for (auto& entry : files) frame.files.push_back(entry.second);
    before_.swap(after);
    open_ = false;
    // Called last, with the record complete and closed. The reference points into frames_, so it
    // must not be kept: a later delivery may move the records.
    if (closed_) closed_(frame);
}

}  // namespace follow
