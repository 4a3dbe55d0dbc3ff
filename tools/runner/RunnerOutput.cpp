/*
 * Writes the runner's own files in two ways. FrameLogFile appends to an open file line by line and
 * remembers its first failure until Close reports it, while ReplaceFile swaps in a whole file at
 * once. ReportEncoder picks the image format by what the build offers.
 */
#include "tools/runner/RunnerOutput.h"

#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/WholeFile.h"
#include "pictures/Codecs.h"
#include "pictures/PngWriter.h"
#include "tools/runner/Interrupt.h"

namespace runner {

bool FrameLogFile::Open(const std::string& path, std::string* error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    // Unbuffered: each line goes out in one write, however long it is.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

void FrameLogFile::WriteLine(const std::string& line) {
    if (file_ == nullptr || failed_) return;
    const std::string text = line + "\n";
    // The line and its end are joined beforehand so that both go out in a single fwrite.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        Fail();
}

bool FrameLogFile::Close(std::string* error) {
    // An earlier failure keeps its reason, as the close is not allowed to overwrite it. file_ is
    // cleared even when the close fails, or the destructor would close it again.
    if (file_ != nullptr && std::fclose(file_) != 0 && !failed_) Fail();
    file_ = nullptr;
    if (failed_) *error = path_ + ": " + reason_;
    return !failed_;
}

void FrameLogFile::Fail() {
    // Reads errno, so call it straight after the call that failed.
    failed_ = true;
    reason_ = std::strerror(errno);
}

bool ReplaceFile(const std::string& given, const std::string& bytes, std::string* error) {
    // A link is followed: the file it names is replaced, the link stays.
    char resolved[PATH_MAX];
    struct stat info;
    // lstat looks at the link itself; stat would follow it and S_ISLNK would not hold.
    const std::string path = lstat(given.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
                                     realpath(given.c_str(), resolved) != nullptr
                                 ? std::string(resolved)
                                 : given;
    // Named after the resolved path, like the write below, so that a signal removes the right
    // file.
    SetFileInProgress(files::WholeFileTemporary(path).c_str());
    const bool written = files::WriteWholeFile(path, bytes.data(), bytes.size(), error);
    SetFileInProgress(nullptr);
    return written;
}

show::ImageEncoder ReportEncoder() {
    // A build without libpng embeds BMP.
    if (!pictures::PngAndJpegBuilt()) return show::BmpEncoder();
    return [](const uint8_t* pixels, int32_t width, int32_t height, int channels,
              show::EmbeddedImage* image) {
        std::string error;
        image->mime = "image/png";
        return pictures::EncodePng(pixels, width, height, channels, &image->bytes, &error);
    };
}

}  // namespace runner
