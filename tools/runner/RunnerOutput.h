// The files the runner itself writes beside the medium: the frame log and
// the report page, and how the report's images are encoded.
#ifndef VEDROLUX_TOOLS_RUNNER_RUNNEROUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_RUNNEROUTPUT_H

#include <cstdio>
#include <string>

#include "inspect/ReportPage.h"

// A file the runner writes beside the medium, opened before the run so that
// a bad path stops it before anything is done.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const std::string& text);
    // False with "PATH: reason" when a write or the close failed.
    bool Close(std::string* error);

  private:
    void Fail();
    std::string path_;
    FILE* file_ = nullptr;
    bool failed_ = false;
    std::string reason_;
};

// PNG where the build has libpng, BMP otherwise.
host::ImageEncoder ReportEncoder();

#endif
