// The host's account of every frame the camera delivered: whether the
// object handled it and at which step of its schedule, the tag information
// in the block, dropped frames, and the files on the medium the frame left
// written or failed. The object is not asked: the step is the count of
// frames handled before, the files are what changed in the medium's data
// directory while the frame was handled, and the failures are the files an
// object opened on the medium that failed to open, to be written or to
// close, as the medium saw them.
#ifndef VEDROLUX_FOLLOW_FRAMELEDGER_H
#define VEDROLUX_FOLLOW_FRAMELEDGER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "follow/FrameTag.h"
#include "host/Outcomes.h"
#include "host/System.h"
#include "platform/Types.h"

namespace follow {

struct WrittenFile {
    // The file's name in the data directory; a failed path elsewhere as logged.
    std::string name;
    bool ok;
    // Its size on the medium after the frame; -1 when it is not there.
    int64_t bytes;
};

// A frame's times on the simulated clock, in microseconds since the object
// was loaded, and the camera frames lost before it.
struct FrameTiming {
    int64_t captured = 0;
    int64_t delivered = 0;
    int64_t lostBefore = 0;
};

// An object a frame went to, when the run names its objects.
struct FrameObject {
    std::string name;
    // It answered the frame with readiness: it was running and handled it.
    bool handled = false;
    // Frames it handled before this one; -1 when it did not handle this.
    int64_t step = -1;
};

struct FrameRecord {
    // 1 for the first frame delivered.
    int64_t delivery = 0;
    FrameTiming timing;
    bool handled = false;
    // The object's schedule step for a handled frame: frames handled before
    // it since loading. -1 when not handled.
    int64_t step = -1;
    bool tagRead = false;
    FrameTag tag = {};
    // Against the frame delivered just before, when both have a tag.
    bool stepKnown = false;
    FieldStep fieldStep = {};
    // Sorted by name.
    std::vector<WrittenFile> files;
    // With the objects named (FrameLedger::SetObjectsNamed): the objects
    // that took the frame, in the order they took it.
    bool objectsNamed = false;
    std::vector<FrameObject> objects;
};

class FrameLedger : public host::OutcomeListener {
  public:
    // `dataDirectory`: the host directory of the medium's OPEN-R/MW/DATA/P.
    // Of the objects of `system`, their files in `dataDirectory`.
    FrameLedger(const host::System& system, std::string dataDirectory);

    // A frame the camera is about to send; `handled`: the object is started
    // and will handle it. Closes the frame before, whose handling is over
    // by the time the camera sends the next one.
    void Delivered(const uint8_t* block, size_t size, bool handled,
                   const FrameTiming& timing = FrameTiming());
    // The medium's word on each file an object opened: a failed one is the
    // open frame's.
    // With several objects the record says which took each frame, and the
    // step of each: the frames it handled before.
    void SetObjectsNamed(bool named) { objectsNamed_ = named; }
    void NotificationTaken(ObjectId object) override;
    void NotificationDone(ObjectId object, bool answered) override;
    void FileOpened(ObjectId object, const char* path, bool opened) override;
    void FileClosed(ObjectId object, const char* path, bool written) override;
    // Closes the last frame once the run is over.
    void Finish();
    // Called with each frame as it is closed.
    void SetFrameClosed(std::function<void(const FrameRecord&)> closed) {
        closed_ = std::move(closed);
    }

    const std::vector<FrameRecord>& Frames() const { return frames_; }

  private:
    const host::System& system_;
    struct FileState {
        int64_t size;
        int64_t modified;
        int64_t changed;
        uint64_t inode;
        bool operator!=(const FileState& other) const {
            return size != other.size || modified != other.modified || changed != other.changed ||
                   inode != other.inode;
        }
    };
    using Snapshot = std::map<std::string, FileState>;
    Snapshot Take() const;
    void Close();

    std::string dataDirectory_;
    std::vector<FrameRecord> frames_;
    bool open_ = false;
    int64_t handled_ = 0;
    Snapshot before_;
    // Failed names of the open frame, in the order they failed.
    std::vector<std::string> failed_;
    std::function<void(const FrameRecord&)> closed_;
    bool objectsNamed_ = false;
    // Frames each object has handled.
    std::map<ObjectId, int64_t> handledOf_;
};

// A file as an object named it on the medium, without the data directory
// when it lies in it ("LAYER_H.BMP"); any other path as it is.
std::string DataFileName(const char* path);

}  // namespace follow

#endif
