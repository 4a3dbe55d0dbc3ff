// fuzz_blockfile: the host's reading of frame block files (.fbk) on any
// file: the check the runner makes before a run, the recording player and
// the playlist that loops over block files. What they deliver must be the
// file's bytes exactly; what they refuse, refused with one plain line naming
// the file, and the check must refuse exactly what the sources refuse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzFiles.h"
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
    static const std::string path = fuzzing::ScratchDirectory() + "/frame.fbk";
    fuzzing::WriteInput(path, data, size);
    const std::vector<uint8_t> expected(data, data + size);

    std::string checkError;
    const bool usable = sources::CheckBlockFile(path, &checkError);
    if (usable != (size > 0)) fuzzing::Broken("the check refuses what it should take, or not");
    if (!usable) ExpectPlainLine(checkError, path);

    sources::FbkFileSource recording({path});
    std::vector<uint8_t> block;
    std::string error;
    rig::FrameMaker maker;
    const bool delivered = maker.Next(recording, 0, &block, &error);
    if (delivered != usable) fuzzing::Broken("the check and the recording disagree");
    if (delivered && block != expected) fuzzing::Broken("the recording changed the bytes");
    if (!delivered) ExpectPlainLine(error, path);
    if (maker.Next(recording, 1, &block, &error)) fuzzing::Broken("a recording of one file gave two");

    sources::PlaylistSource playlist;
    playlist.AddBlockFile(path);
    for (int64_t frame = 0; frame < 2; ++frame) {
        error.clear();
        const bool looped = maker.Next(playlist, frame, &block, &error);
        if (looped != usable) fuzzing::Broken("the check and the playlist disagree");
        if (looped && block != expected) fuzzing::Broken("the playlist changed the bytes");
        if (!looped) ExpectPlainLine(error, path);
    }
    return 0;
}
