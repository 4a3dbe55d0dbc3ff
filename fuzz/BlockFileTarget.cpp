// fuzz_blockfile: the host's reading of frame block files (.fbk) on any
// file: the check the runner makes before a run, the recording player and
// the playlist that loops over block files. What they deliver must be the
// file's bytes exactly; what they refuse, refused with one plain line naming
// the file, and the check must refuse exactly what the sources refuse: an
// empty file, one that begins as a picture, and one over the bound.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "files/FileBytes.h"
#include "fuzz/FuzzFiles.h"
#include "host/System.h"
#include "pictures/PictureKind.h"
#include "rig/FrameMaker.h"
#include "sources/FbkFileSource.h"
#include "sources/PlaylistSource.h"

namespace {

void ExpectPlainLine(const std::string& error, const std::string& path) {
    if (error.compare(0, path.size() + 2, path + ": ") != 0 ||
        error.find('\n') != std::string::npos)
        fuzzing::Broken("not one plain line naming the file: '" + error + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A source reads its blocks into regions of a system: the target's own.
    static host::System system;
    static const std::string path = fuzzing::ScratchDirectory() + "/frame.fbk";
    fuzzing::WriteInput(path, data, size);
    const std::vector<uint8_t> expected(data, data + size);

    std::string checkError;
    const bool usable = sources::CheckBlockFile(path, &checkError);
    const bool picture =
        !pictures::PictureKindOf(data, size < pictures::PICTURE_SIGNATURE_BYTES
                                           ? size
                                           : pictures::PICTURE_SIGNATURE_BYTES,
                                 size)
             .empty();
    if (usable != (size > 0 && !picture))
        fuzzing::Broken("the check refuses what it should take, or not");
    if (!usable) ExpectPlainLine(checkError, path);
    if (picture && checkError.find(", not a frame block") == std::string::npos)
        fuzzing::Broken("a picture refused for another reason: '" + checkError + "'");

    // The same bytes at the start of a sparse file around the bound (its
    // first byte chooses how far from it): refused by its size alone when
    // larger, before any of it is read.
    if (size > 0) {
        static const std::string sparse = fuzzing::ScratchDirectory() + "/sparse.fbk";
        fuzzing::WriteInput(sparse, data, size);
        const uint64_t most = sources::BlockFileBound().most;
        const uint64_t length = most - 8 + data[0] % 16;
        if (length >= size && truncate(sparse.c_str(), static_cast<off_t>(length)) == 0) {
            std::string sparseError;
            const bool taken = sources::CheckBlockFile(sparse, &sparseError);
            // A BMP's header states its file's length: the sparse file's counts.
            // Its first bytes are the input's, then the zeros of the hole.
            uint8_t first[pictures::PICTURE_SIGNATURE_BYTES] = {};
            const size_t copied = size < sizeof first ? size : sizeof first;
            std::memcpy(first, data, copied);
            const size_t seen = length < sizeof first ? static_cast<size_t>(length) : sizeof first;
            const bool sparsePicture = !pictures::PictureKindOf(first, seen, length).empty();
            if (taken != (length <= most && !sparsePicture))
                fuzzing::Broken("the bound refuses what it should take, or not");
            if (length > most) {
                std::vector<uint8_t> block;
                if (sources::ReadBlockFile(sparse, &block, &sparseError) || !block.empty())
                    fuzzing::Broken("a block file over the bound was read");
                if (sparseError != files::LargerThan(sparse, sources::BlockFileBound()))
                    fuzzing::Broken("the bound's refusal is not its line: '" + sparseError + "'");
            }
        }
    }

    sources::FbkFileSource recording({path});
    std::vector<uint8_t> block;
    std::string error;
    rig::FrameMaker maker;
    // The sources read what they are given: kinds are for the check before
    // a run.
    const bool readable = size > 0;
    const bool delivered = maker.Next(recording, 0, &block, &error);
    if (delivered != readable) fuzzing::Broken("the check and the recording disagree");
    if (delivered && block != expected) fuzzing::Broken("the recording changed the bytes");
    if (!delivered) ExpectPlainLine(error, path);
    if (maker.Next(recording, 1, &block, &error)) fuzzing::Broken("a recording of one file gave two");

    sources::PlaylistSource playlist;
    playlist.AddBlockFile(path);
    for (int64_t frame = 0; frame < 2; ++frame) {
        error.clear();
        const bool looped = maker.Next(playlist, frame, &block, &error);
        if (looped != readable) fuzzing::Broken("the check and the playlist disagree");
        if (looped && block != expected) fuzzing::Broken("the playlist changed the bytes");
        if (!looped) ExpectPlainLine(error, path);
    }
    return 0;
}
