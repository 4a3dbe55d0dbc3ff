/*
 * Serves frames from a list of pictures and block files, round and round, so that it ends only
 * when the list is empty, the index is negative or a file fails. Next picks the entry from the
 * frame index alone and keeps no position.
 */
#include "host/camera/PlaylistSource.h"

#include "host/camera/ColorTable.h"
#include "host/camera/FbkFileSource.h"
#include "host/camera/FrameSynthesis.h"

namespace host {

void PlaylistSource::AddPicture(RgbPicture picture) {
    entries_.push_back(Entry{std::move(picture), std::string()});
}

void PlaylistSource::AddBlockFile(std::string path) {
    entries_.push_back(Entry{RgbPicture(), std::move(path)});
}

bool PlaylistSource::Next(int64_t frameIndex, std::vector<uint8_t>* block, std::string* error) {
    if (entries_.empty() || frameIndex < 0) return false;
    // With 3 entries, frame 7 takes entry 1.
    const Entry& entry =
        entries_[static_cast<size_t>(static_cast<uint64_t>(frameIndex) % entries_.size())];
    // An empty path marks a picture entry.
    if (entry.blockFile.empty()) {
        SynthesizeFrame(entry.picture, SensorColorTable(), frameIndex, block);
        return true;
    }
    if (!ReadFileBytes(entry.blockFile, block, error)) return false;
    if (block->empty()) {
        *error = entry.blockFile + ": empty frame block file";
        return false;
    }
    return true;
}

}  // namespace host
