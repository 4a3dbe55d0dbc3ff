/*
 * Passes on the wrapped source's blocks after RedetectBlock has handled them; a refusal goes to
 * the observer, if set, and the frame is still delivered.
 */
#include "sources/ColorTableSource.h"

#include "sources/Redetect.h"

namespace host {

bool ColorTableSource::Next(int64_t frameIndex, std::vector<uint8_t>* block, std::string* error) {
    if (!source_->Next(frameIndex, block, error)) return false;
    std::string reason;
    if (!RedetectBlock(table_, block, &reason) && refusalObserver_)
        refusalObserver_(frameIndex, reason);
    return true;
}

}  // namespace host
