#include "tools/runner/RecordingOutput.h"

#include "files/WholeFile.h"
#include "tools/runner/Interrupt.h"

namespace runner {

bool RecordingOutput::Open(const std::string& directory, std::string* error) {
    directory_ = directory;
    return recorder_.Open(directory, error);
}

void RecordingOutput::Frame(const DeliveredFrame& frame) {
    // The recorder writes each frame whole; a second signal removes the part.
    const std::string path = files::WholeFileTemporary(
        directory_ + "/" + follow::RunRecording::FileName(frame.index + 1));
    SetFileInProgress(path.c_str());
    recorder_.Record(frame.index + 1, frame.block, frame.size);
    SetFileInProgress(nullptr);
    if (!recorder_.Error().empty() && !failed_) {
        // Said now, not after frames that would not be recorded.
        failed_ = true;
        say_("vedrolux-host: --record " + recorder_.Error() + ": the run ends after this frame\n");
    }
}

bool RecordingOutput::Finished(const RunEnd&, std::string*) { return recorder_.Error().empty(); }

}  // namespace runner
