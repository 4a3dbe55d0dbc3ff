/*
 * Plays a list of pictures and block files in the order added, starting over at its end. An entry
 * holds either a picture or a path, and an empty path marks a picture. Pictures are synthesized
 * anew for each frame, block files read anew.
 */
#include "sources/PlaylistSource.h"

#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/FbkFileSource.h"

namespace host {

void PlaylistSource::AddPicture(RgbPicture picture) {
    entries_.push_back(Entry{std::move(picture), std::string()});
}

void PlaylistSource::AddBlockFile(std::string path) {
    entries_.push_back(Entry{RgbPicture(), std::move(path)});
}

bool PlaylistSource::Recorded() const {
    for (const Entry& entry : entries_)
        if (entry.blockFile.empty()) return false;
    return !entries_.empty();
}

bool PlaylistSource::Next(int64_t frameIndex, std::vector<uint8_t>* block, std::string* error) {
    if (entries_.empty() || frameIndex < 0) return false;
    // With 3 entries, index 4 gives entry 1; the picture below still gets the unwrapped index 4.
    const Entry& entry =
        entries_[static_cast<size_t>(static_cast<uint64_t>(frameIndex) % entries_.size())];
    if (entry.blockFile.empty()) {
        SynthesizeFrame(entry.picture, SensorColorTable(), frameIndex, block);
        return true;
    }
    return ReadBlockFile(entry.blockFile, block, error);
}

}  // namespace host
