#include "tools/runner/RunnerOutput.h"

#include <cerrno>
#include <cstring>

#include "pictures/Codecs.h"
#include "pictures/PngWriter.h"

bool OutputFile::Open(const std::string& path, std::string* error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void OutputFile::Write(const std::string& text) {
    if (file_ != nullptr && !failed_ &&
        std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        Fail();
}

bool OutputFile::Close(std::string* error) {
    if (file_ != nullptr && std::fclose(file_) != 0 && !failed_) Fail();
    file_ = nullptr;
    if (failed_) *error = path_ + ": " + reason_;
    return !failed_;
}

void OutputFile::Fail() {
    failed_ = true;
    reason_ = std::strerror(errno);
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
