#include "tools/runner/RunnerOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "pictures/Codecs.h"
#include "pictures/PngWriter.h"
#include "tools/runner/Interrupt.h"

namespace {

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a file made by fopen would get.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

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
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        Fail();
}

bool FrameLogFile::Close(std::string* error) {
    if (file_ != nullptr && std::fclose(file_) != 0 && !failed_) Fail();
    file_ = nullptr;
    if (failed_) *error = path_ + ": " + reason_;
    return !failed_;
}

void FrameLogFile::Fail() {
    failed_ = true;
    reason_ = std::strerror(errno);
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string pattern = DirectoryOf(path) + "/." + name + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    // No signal between making the file and its being known to the handler.
    sigset_t interrupts, before;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    sigprocmask(SIG_BLOCK, &interrupts, &before);
    const int fd = mkstemp(temporary.data());
    const int made = errno;
    if (fd >= 0) SetFileInProgress(temporary.data());
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (fd < 0) {
        *error = path + ": " + std::strerror(made);
        return false;
    }
    bool ok = fchmod(fd, CreationMode()) == 0 && WriteAll(fd, bytes);
    int reason = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok && rename(temporary.data(), path.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok) unlink(temporary.data());
    SetFileInProgress(nullptr);
    if (!ok) *error = path + ": " + std::strerror(reason);
    return ok;
}

host::ImageEncoder ReportEncoder() {
    // A build without libpng embeds BMP.
    if (!host::PngAndJpegBuilt()) return host::BmpEncoder();
    return [](const uint8_t* pixels, int32_t width, int32_t height, int channels,
              host::EmbeddedImage* image) {
        std::string error;
        image->mime = "image/png";
        return host::EncodePng(pixels, width, height, channels, &image->bytes, &error);
    };
}
