#include "host/Medium.h"

#include <stdio_ext.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/Directory.h"
#include "host/MediumOpen.h"
#include "host/MediumWrites.h"
#include "host/ObjectTime.h"
#include "host/Outcomes.h"
#include "host/System.h"

namespace host {

const char* const MEDIUM_MOUNT = "/MS/";
const char* const MEDIUM_DATA_DIR = "/MS/OPEN-R/MW/DATA/P/";
const char* const DEFAULT_MEDIUM_DIRECTORY = "./MS";
const size_t MEDIUM_STREAM_BUFFER_SIZE = 64 * 1024;

namespace {

std::string& Directory() { return Current().Medium().directory; }

}  // namespace

void SetMediumDirectory(const std::string& directory) { Directory() = directory; }

const std::string& MediumDirectory() { return Directory(); }

std::string MediumPath(const char* path) {
    if (!OnMedium(path)) return path ? path : "";
    return Directory() + "/" + (path + std::strlen(MEDIUM_MOUNT));
}

std::string MediumDataDirectory(const std::string& medium) {
    std::string below = MEDIUM_DATA_DIR + std::strlen(MEDIUM_MOUNT);
    below.pop_back();
    return medium + "/" + below;
}

bool PrepareMedium(std::string* error) {
    std::string path = Directory();
    if (!files::MakeDirectory(path, error)) return false;
    // Each directory of the data directory's path in turn.
    const std::string data = MediumDataDirectory(path);
    for (size_t slash = data.find('/', path.size() + 1);; slash = data.find('/', slash + 1)) {
        if (!files::MakeDirectory(data.substr(0, slash), error)) return false;
        if (slash == std::string::npos) return true;
    }
}

bool OnMedium(const char* path) {
    return path != nullptr && std::strncmp(path, MEDIUM_MOUNT, std::strlen(MEDIUM_MOUNT)) == 0;
}

namespace {

using StreamBuffer = MediumState::StreamBuffer;

std::vector<StreamBuffer>& StreamBuffers() { return Current().Medium().buffers; }

}  // namespace

void SetUpMediumStream(FILE* stream) {
    // The object has one thread and each of its streams belongs to one call:
    // the stream's lock is the caller's, where glibc's fwrite would otherwise
    // take it on every call.
    __fsetlocking(stream, FSETLOCKING_BYCALLER);
    // A buffer of its own larger than a file system block: a file reaches the
    // kernel in fewer writes. Without one the stream keeps glibc's.
    char* buffer = static_cast<char*>(std::malloc(MEDIUM_STREAM_BUFFER_SIZE));
    if (buffer == nullptr) return;
    if (setvbuf(stream, buffer, _IOFBF, MEDIUM_STREAM_BUFFER_SIZE) != 0) {
        std::free(buffer);
        return;
    }
    StreamBuffers().push_back(StreamBuffer{stream, buffer});
}

char* TakeMediumStreamBuffer(FILE* stream) {
    std::vector<StreamBuffer>& buffers = StreamBuffers();
    for (size_t i = 0; i < buffers.size(); ++i) {
        if (buffers[i].stream != stream) continue;
        char* buffer = buffers[i].buffer;
        buffers[i] = buffers.back();
        buffers.pop_back();
        return buffer;
    }
    return nullptr;
}

size_t MediumStreamsOpen() { return StreamBuffers().size(); }

}  // namespace host

extern "C" {

FILE* __real_fopen(const char* path, const char* mode);
FILE* __real_fopen64(const char* path, const char* mode);
int __real_fclose(FILE* stream);
size_t __real_fwrite(const void* data, size_t size, size_t count, FILE* stream);
int __real_remove(const char* path);

}  // extern "C"

namespace {

// A file on the medium is opened in the host's directory, beneath it and
// through no link (see MediumOpen.h); one that exists written over as a new
// file in its place where that spares a flush.
FILE* OpenOnMedium(const char* path, const char* mode,
                   FILE* (*realOpen)(const char* path, const char* mode)) {
    if (!host::OnMedium(path)) return realOpen(path, mode);
    const std::string hostPath = host::MediumPath(path);
    FILE* stream = host::OpenMediumFile(path, mode);
    host::MediumFileOpened(stream);
    if (stream != nullptr) host::SetUpMediumStream(stream);
    host::NoteMediumStreamOpened(stream, path, hostPath.c_str(), mode);
    host::MediumStreamOpened(stream, path, mode);
    return stream;
}

}  // namespace

extern "C" {

FILE* __wrap_fopen(const char* path, const char* mode) {
    return OpenOnMedium(path, mode, __real_fopen);
}

FILE* __wrap_fopen64(const char* path, const char* mode) {
    return OpenOnMedium(path, mode, __real_fopen64);
}

#if VEDROLUX_MEDIUM_FAST_STREAM
// Whether `bytes` fit the room left in the buffer of a stream whose lock is
// the caller's. A stream with no buffer yet, or one being read, has both
// pointers equal (null before its first transfer): no room, as glibc's own
// putc_unlocked reads them.
static inline bool FitsBuffer(const FILE* stream, size_t bytes) {
    return (stream->_flags & _IO_USER_LOCK) != 0 &&
           bytes <= static_cast<size_t>(stream->_IO_write_end - stream->_IO_write_ptr);
}

// Any write but a pixel's: out of line, so that a pixel's saves no register.
__attribute__((noinline)) static size_t WriteMore(const void* data, size_t size, size_t count,
                                                  FILE* stream) {
    size_t bytes = 0;
    if (!__builtin_mul_overflow(size, count, &bytes) && bytes != 0 && FitsBuffer(stream, bytes)) {
        char* out = stream->_IO_write_ptr;
        if (bytes <= 8) {
            const char* in = static_cast<const char*>(data);
            for (size_t i = 0; i < bytes; ++i) out[i] = in[i];
        } else {
            std::memcpy(out, data, bytes);
        }
        stream->_IO_write_ptr = out + bytes;
        return count;
    }
    return __real_fwrite(data, size, count, stream);
}
#endif

// A write that fits the room left in the stream's buffer is a copy into it,
// as glibc's own putc_unlocked puts a byte; anything else, and every stream
// whose lock is not the caller's, goes to glibc's fwrite. The object writes
// a pixel a call, and glibc's fwrite costs several times the copy. Built
// where the C library's FILE has those fields (the build checks); plain
// fwrite otherwise.
size_t __wrap_fwrite(const void* data, size_t size, size_t count, FILE* stream) {
#if VEDROLUX_MEDIUM_FAST_STREAM
    // A pixel's three bytes, as the writers write them (three items of one
    // byte), checked and copied in a few instructions: a call to memcpy
    // would cost more than them. Byte by byte: the caller has just stored
    // them so, and a wider load of bytes stored one by one waits for all of
    // them. The room is that of FitsBuffer, read as the end the next write
    // pointer may reach: a stream without a buffer has both null.
    if (count == 3 && size == 1 && (stream->_flags & _IO_USER_LOCK) != 0) {
        char* out = stream->_IO_write_ptr;
        if (reinterpret_cast<uintptr_t>(out) + 3 <=
            reinterpret_cast<uintptr_t>(stream->_IO_write_end)) {
            const char* in = static_cast<const char*>(data);
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            stream->_IO_write_ptr = out + 3;
            return count;
        }
    }
    return WriteMore(data, size, count, stream);
#else
    return __real_fwrite(data, size, count, stream);
#endif
}

// The stream is flushed and closed before its buffer goes. Whether a write
// to it failed is read before the close, which ends the stream.
int __wrap_fclose(FILE* stream) {
    host::MediumFileClosing(stream);
    char* buffer = host::TakeMediumStreamBuffer(stream);
    const bool writeFailed = std::ferror(stream) != 0;
    const int status = __real_fclose(stream);
    host::MediumStreamClosed(stream, writeFailed, status != 0);
    host::ForgetMediumStream(stream);
    std::free(buffer);
    return status;
}

int __wrap_remove(const char* path) {
    return host::OnMedium(path) ? host::RemoveMediumFile(path) : __real_remove(path);
}
}
