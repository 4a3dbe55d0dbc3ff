// The files the runner itself writes beside the medium: the frame log, a
// line at a time, and the report page, whole or not at all; and how the
// report's images are encoded.
#ifndef VEDROLUX_TOOLS_RUNNER_RUNNEROUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_RUNNEROUTPUT_H

#include <cstdio>
#include <string>

#include "show/ReportPage.h"

namespace runner {

// The frame log, opened once the run is accepted. Each line reaches the
// file as it is written, so `tail -f` follows it and a killed run leaves
// whole lines only.
class FrameLogFile {
  public:
    FrameLogFile() = default;
    FrameLogFile(const FrameLogFile&) = delete;
    FrameLogFile& operator=(const FrameLogFile&) = delete;
    ~FrameLogFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    // Creates or empties the file; false with "PATH: reason".
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const { return file_ != nullptr; }
    // `line` and its line end; after a failure nothing more is written.
    void WriteLine(const std::string& line);
    // False with "PATH: reason" when a write or the close failed.
    bool Close(std::string* error);

  private:
    void Fail();
    std::string path_;
    FILE* file_ = nullptr;
    bool failed_ = false;
    std::string reason_;
};

// Writes `bytes` whole or not at all (files::WriteWholeFile), the file beside
// `path` known meanwhile to a second signal, which removes it. A symbolic
// link is followed: its target is replaced, the link kept. False with
// "PATH: reason".
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error);

// PNG where the build has libpng, BMP otherwise.
show::ImageEncoder ReportEncoder();

}  // namespace runner

#endif
