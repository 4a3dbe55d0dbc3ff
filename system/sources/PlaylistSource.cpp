/*
 * Keeps pictures and block files in one list and serves them by frame index. An empty blockFile
 * marks an entry as a picture, and both Next and Recorded rely on that.
 */
#include "sources/PlaylistSource.h"

namespace sources {

void PlaylistSource::AddPicture(pictures::RgbPicture picture) {
    entries_.push_back(Entry{std::move(picture), std::string(), nullptr});
}

void PlaylistSource::AddBlockFile(std::string path, BlockReader read) {
    entries_.push_back(Entry{pictures::RgbPicture(), std::move(path), read});
}

bool PlaylistSource::Recorded() const {
    for (const Entry& entry : entries_)
        if (entry.blockFile.empty()) return false;
    return !entries_.empty();
}

bool PlaylistSource::Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) {
    if (entries_.empty() || frameIndex < 0) return false;
    // With 3 entries, frame 7 gives entry 1.
    const size_t at = static_cast<size_t>(static_cast<uint64_t>(frameIndex) % entries_.size());
    const Entry& entry = entries_[at];
    if (entry.blockFile.empty()) {
        // Points into entries_, so it holds only until another entry is added, which may move the
        // pictures.
        frame->picture = &entry.picture;
        frame->still = static_cast<int64_t>(at);
        return true;
    }
    return entry.read(entry.blockFile, frame, error);
}

}  // namespace sources
