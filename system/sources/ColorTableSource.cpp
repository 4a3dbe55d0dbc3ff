#include "sources/ColorTableSource.h"

#include "sources/Redetect.h"

namespace sources {

bool ColorTableSource::Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) {
    // A block is detected afresh where it is read: in `block`, not in the
    // camera's room for it.
    rig::BlockRoom* const room = frame->room;
    frame->room = nullptr;
    const bool got = source_->Next(frameIndex, frame, error);
    frame->room = room;
    if (!got) return false;
    // Detecting a picture's frame afresh from its LAYER_M gives the bytes of
    // detecting it with the table as it is made.
    if (frame->picture != nullptr) {
        frame->table = &table_;
        return true;
    }
    std::string reason;
    if (!RedetectBlock(table_, frame->block, &reason) && refusalObserver_)
        refusalObserver_(frameIndex, reason);
    return true;
}

}  // namespace sources
