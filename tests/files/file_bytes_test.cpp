// Reading a file whole: the exact bytes whatever the size, one plain line
// for what is not a readable regular file, and a buffer used again for a
// file of the same size keeps its memory. Read into memory given for its
// size: every byte there and nothing beside it, and a file that changed
// while it was read is read as it is by its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/FileBytes.h"
#include "tests/support/ObjectOnHost.h"

namespace {

std::vector<uint8_t> Bytes(size_t size, unsigned seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

class FileBytesRead : public testsupport::HostTest {
  protected:
    testsupport::ScratchDir dir_;
};

// A socket bound at `path`, closed once it is made: what is left is its name.
void MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}


TEST_F(FileBytesRead, EverySizeReadsBackExactly) {
    const size_t sizes[] = {0, 1, 4095, 4096, 65535, 65536, 65537, 138000, 1000003};
    // One buffer for all, larger ones before smaller: nothing of an earlier
    // file may be left in it.
    std::vector<uint8_t> buffer = Bytes(2000000, 99);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t size : sizes) {
            SCOPED_TRACE(size);
            const std::vector<uint8_t> bytes = Bytes(size, static_cast<unsigned>(size + pass));
            const std::string path = dir_.File("frame.fbk");
            testsupport::WriteFile(path, bytes);
            std::string error;
            ASSERT_TRUE(files::ReadFileBytes(path, &buffer, &error)) << error;
            EXPECT_EQ(error, "");
            EXPECT_TRUE(buffer == bytes);
        }
    }
}

// A regular file larger than its size said when it was looked at (the
// kernel's own files say 0): read to its end, as a file that grew would be.
TEST_F(FileBytesRead, AFileLargerThanItsStatedSizeIsReadToItsEnd) {
    const char* const path = "/proc/version";
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
        GTEST_SKIP() << path << " is not a regular file of stated size 0 here";
    std::string expected;
    FILE* file = std::fopen(path, "rb");
    ASSERT_NE(file, nullptr);
    char chunk[1000];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) expected.append(chunk, got);
    std::fclose(file);
    ASSERT_GT(expected.size(), 0u);
    std::vector<uint8_t> buffer = Bytes(100, 7);
    std::string error;
    ASSERT_TRUE(files::ReadFileBytes(path, &buffer, &error)) << error;
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
}

TEST_F(FileBytesRead, ABufferReadAgainAtTheSameSizeKeepsItsMemory) {
    const std::string a = dir_.File("a.fbk"), b = dir_.File("b.fbk");
    testsupport::WriteFile(a, Bytes(138000, 1));
    testsupport::WriteFile(b, Bytes(138000, 2));
    std::vector<uint8_t> buffer;
    std::string error;
    ASSERT_TRUE(files::ReadFileBytes(a, &buffer, &error)) << error;
    const uint8_t* memory = buffer.data();
    const size_t room = buffer.capacity();
    ASSERT_TRUE(files::ReadFileBytes(b, &buffer, &error)) << error;
    EXPECT_EQ(buffer.data(), memory);
    EXPECT_EQ(buffer.capacity(), room);
    EXPECT_TRUE(buffer == Bytes(138000, 2));
}

TEST_F(FileBytesRead, WhatIsNoReadableRegularFileIsRefusedInOneLine) {
    const std::string directory = dir_.File("sub");
    ASSERT_EQ(mkdir(directory.c_str(), 0777), 0);
    const std::string pipe = dir_.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string missing = dir_.File("missing.fbk");
    const std::string socket = dir_.File("socket");
    MakeSocket(socket);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {directory, directory + ": not a regular file"},
        {socket, socket + ": not a regular file"},
        // Refused without waiting for a writer.
        {pipe, pipe + ": not a regular file"},
        {missing, missing + ": " + std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> buffer(5, 7);
        std::string error;
        EXPECT_FALSE(files::ReadFileBytes(c.path, &buffer, &error));
        EXPECT_EQ(error, c.error);
    }
}

// A file that stat calls regular can still fail to read: the kernel's
// view of this process's memory refuses a read at address 0. Its bytes cut
// short must not pass for the file.
TEST_F(FileBytesRead, AFailedReadIsAnErrorNotAShortFile) {
    struct stat info;
    ASSERT_EQ(stat("/proc/self/mem", &info), 0);
    ASSERT_TRUE(S_ISREG(info.st_mode));
    std::vector<uint8_t> buffer(5, 7);
    std::string error;
    EXPECT_FALSE(files::ReadFileBytes("/proc/self/mem", &buffer, &error));
    EXPECT_EQ(error, "/proc/self/mem: read error");
}

// With standard input closed the file's descriptor is 0, a descriptor like
// any other.
TEST_F(FileBytesRead, AFileOpenedOnDescriptorZeroIsRead) {
    const std::string path = dir_.File("frame.fbk");
    const std::vector<uint8_t> bytes = Bytes(1000, 3);
    testsupport::WriteFile(path, bytes);
    const int input = dup(0);
    ASSERT_GE(input, 0);
    close(0);
    std::vector<uint8_t> buffer;
    std::string error;
    const bool read = files::ReadFileBytes(path, &buffer, &error);
    ASSERT_EQ(dup2(input, 0), 0);
    close(input);
    EXPECT_TRUE(read) << error;
    EXPECT_TRUE(buffer == bytes);
}

// Memory for ReadFileInto with guard bytes on either side, and what it was
// asked for.
struct GuardedRoom {
    static const size_t GUARD = 16;
    std::vector<uint8_t> memory;
    std::vector<size_t> asked;
    std::function<void()> whenAsked;
    uint8_t* Take(size_t size) {
        asked.push_back(size);
        if (whenAsked) whenAsked();
        memory.assign(size + 2 * GUARD, 0xA5);
        return memory.data() + GUARD;
    }
    std::vector<uint8_t> Held() const {
        return std::vector<uint8_t>(memory.begin() + GUARD, memory.end() - GUARD);
    }
    bool GuardsWhole() const {
        for (size_t i = 0; i < GUARD; ++i)
            if (memory[i] != 0xA5 || memory[memory.size() - 1 - i] != 0xA5) return false;
        return true;
    }
    std::function<uint8_t*(size_t)> Room() {
        return [this](size_t size) { return Take(size); };
    }
};

// Read into memory given, too, when standard input is closed and the file
// is opened on descriptor 0.
TEST_F(FileBytesRead, AFileOnDescriptorZeroIsReadIntoTheMemoryGiven) {
    const std::string path = dir_.File("frame.fbk");
    const std::vector<uint8_t> bytes = Bytes(1000, 4);
    testsupport::WriteFile(path, bytes);
    const int input = dup(0);
    ASSERT_GE(input, 0);
    close(0);
    GuardedRoom room;
    std::vector<uint8_t> buffer;
    bool placed = false;
    std::string error;
    const bool read = files::ReadFileInto(path, room.Room(), &placed, &buffer, &error);
    ASSERT_EQ(dup2(input, 0), 0);
    close(input);
    EXPECT_TRUE(read) << error;
    EXPECT_TRUE(placed);
    EXPECT_TRUE(room.Held() == bytes);
}

TEST_F(FileBytesRead, AFileIsReadWholeIntoTheMemoryGivenForItsSize) {
    const size_t sizes[] = {1, 4095, 4096, 65537, 138320, 1000003};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes = Bytes(size, static_cast<unsigned>(size));
        const std::string path = dir_.File("frame.fbk");
        testsupport::WriteFile(path, bytes);
        GuardedRoom room;
        std::vector<uint8_t> buffer(5, 7);
        bool placed = false;
        std::string error;
        ASSERT_TRUE(files::ReadFileInto(path, room.Room(), &placed, &buffer, &error)) << error;
        EXPECT_TRUE(placed);
        EXPECT_EQ(room.asked, std::vector<size_t>{size});
        EXPECT_TRUE(room.Held() == bytes);
        EXPECT_TRUE(room.GuardsWhole());
        // The buffer is not the file's: left as it was.
        EXPECT_TRUE(buffer == std::vector<uint8_t>(5, 7));
    }
}

// An empty file, memory refused, a file that grew or shrank between being
// looked at and read: the buffer gets the file as it is by its end.
TEST_F(FileBytesRead, WhatTheMemoryGivenCannotHoldIsReadIntoTheBuffer) {
    const std::string path = dir_.File("frame.fbk");
    const std::vector<uint8_t> original = Bytes(10000, 1);
    const std::vector<uint8_t> longer = Bytes(10000 + 4096 + 3, 2);
    const std::vector<uint8_t> shorter = Bytes(6000, 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> before;
        // Written over the file once its size was looked at, unless null.
        const std::vector<uint8_t>* after;
        bool giveMemory;
        size_t asked;
    };
    const std::vector<uint8_t> nothing;
    const Case cases[] = {
        {"empty", nothing, nullptr, true, 0},
        {"no memory", original, nullptr, false, 1},
        {"grew", original, &longer, true, 1},
        {"shrank", original, &shorter, true, 1},
        {"emptied", original, &nothing, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(path, c.before);
        GuardedRoom room;
        if (c.after != nullptr) room.whenAsked = [&] { testsupport::WriteFile(path, *c.after); };
        std::function<uint8_t*(size_t)> give = room.Room();
        if (!c.giveMemory) give = [&room](size_t size) {
            room.asked.push_back(size);
            return static_cast<uint8_t*>(nullptr);
        };
        std::vector<uint8_t> buffer = Bytes(20000, 9);
        bool placed = true;
        std::string error;
        ASSERT_TRUE(files::ReadFileInto(path, give, &placed, &buffer, &error)) << error;
        EXPECT_FALSE(placed);
        EXPECT_EQ(room.asked.size(), c.asked);
        EXPECT_TRUE(buffer == (c.after != nullptr ? *c.after : c.before));
    }
}

TEST_F(FileBytesRead, ReadingIntoMemoryGivenRefusesWithTheWordsOfReadingWhole) {
    const std::string directory = dir_.File("sub");
    ASSERT_EQ(mkdir(directory.c_str(), 0777), 0);
    const std::string pipe = dir_.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string file = dir_.File("file");
    testsupport::WriteFile(file, Bytes(10, 1));
    const std::string socket = dir_.File("socket");
    MakeSocket(socket);
    const std::string paths[] = {directory, pipe,   dir_.File("missing.fbk"), file + "/below",
                                 "/proc/self/mem", socket};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::vector<uint8_t> buffer(5, 7);
        std::string whole;
        EXPECT_FALSE(files::ReadFileBytes(path, &buffer, &whole));
        GuardedRoom room;
        bool placed = true;
        std::string into;
        EXPECT_FALSE(files::ReadFileInto(path, room.Room(), &placed, &buffer, &into));
        EXPECT_FALSE(placed);
        EXPECT_EQ(into, whole);
        if (path == socket) {
            EXPECT_EQ(into, socket + ": not a regular file");
        }
        EXPECT_TRUE(room.asked.empty());
    }
}

// Memory the kernel may not write: the read into it fails, and that is an
// error, not a file of fewer bytes.
TEST_F(FileBytesRead, AFailedReadIntoTheMemoryGivenIsAnError) {
    const std::string path = dir_.File("frame.fbk");
    testsupport::WriteFile(path, Bytes(8192, 4));
    void* readOnly = mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(readOnly, MAP_FAILED);
    std::vector<uint8_t> buffer(5, 7);
    bool placed = true;
    std::string error;
    const bool read = files::ReadFileInto(
        path, [readOnly](size_t) { return static_cast<uint8_t*>(readOnly); }, &placed, &buffer,
        &error);
    munmap(readOnly, 8192);
    EXPECT_FALSE(read);
    EXPECT_FALSE(placed);
    EXPECT_EQ(error, path + ": read error");
}

// Every way a read ends, read many times over: each gives back its
// descriptor, so that a recording of thousands of files is read through.
TEST_F(FileBytesRead, EveryReadGivesBackItsDescriptor) {
    const std::string path = dir_.File("frame.fbk");
    testsupport::WriteFile(path, Bytes(5000, 8));
    const std::string empty = dir_.File("empty.fbk");
    testsupport::WriteFile(empty, std::vector<uint8_t>());
    const std::string pipe = dir_.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    void* readOnly = mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(readOnly, MAP_FAILED);
    GuardedRoom room;
    struct Case {
        const char* name;
        std::function<void()> read;
    };
    std::vector<uint8_t> buffer;
    std::string error;
    bool placed = false;
    const std::function<uint8_t*(size_t)> none = [](size_t) { return nullptr; };
    const std::function<uint8_t*(size_t)> unwritable = [readOnly](size_t) {
        return static_cast<uint8_t*>(readOnly);
    };
    const Case cases[] = {
        {"whole", [&] { files::ReadFileBytes(path, &buffer, &error); }},
        {"whole, a failed read", [&] { files::ReadFileBytes("/proc/self/mem", &buffer, &error); }},
        {"placed", [&] { files::ReadFileInto(path, room.Room(), &placed, &buffer, &error); }},
        {"no memory", [&] { files::ReadFileInto(path, none, &placed, &buffer, &error); }},
        {"empty", [&] { files::ReadFileInto(empty, room.Room(), &placed, &buffer, &error); }},
        {"a pipe", [&] { files::ReadFileInto(pipe, room.Room(), &placed, &buffer, &error); }},
        {"a failed read into memory",
         [&] { files::ReadFileInto(path, unwritable, &placed, &buffer, &error); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = testsupport::OpenDescriptors();
        for (int i = 0; i < 50; ++i) c.read();
        EXPECT_EQ(testsupport::OpenDescriptors(), before);
    }
    munmap(readOnly, 8192);
}

// errno as an earlier call left it, EINTR, must not make a read at the
// file's end look interrupted and be tried for ever: each read runs in a
// child that is ended should it not return.
TEST_F(FileBytesRead, AnEarlierInterruptedCallDoesNotKeepAReadAtTheEndGoing) {
    const std::string path = dir_.File("frame.fbk");
    const std::vector<uint8_t> bytes = Bytes(5000, 5);
    testsupport::WriteFile(path, bytes);
    const std::function<bool()> reads[] = {
        [&] {
            std::vector<uint8_t> buffer;
            std::string error;
            errno = EINTR;
            return files::ReadFileBytes(path, &buffer, &error) && buffer == bytes;
        },
        [&] {
            GuardedRoom room;
            std::vector<uint8_t> buffer;
            std::string error;
            bool placed = false;
            errno = EINTR;
            return files::ReadFileInto(path, room.Room(), &placed, &buffer, &error) && placed &&
                   room.Held() == bytes;
        },
    };
    for (const std::function<bool()>& read : reads) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            _exit(read() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "the read did not return";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    }
}

// A bound refuses a larger file by its size before anything is allocated
// for it, and one that grew past it as it is read; a file of the bound's
// size is read.
TEST_F(FileBytesRead, AFileLargerThanItsBoundIsRefused) {
    const files::FileBound bound = {1000, "the largest thing"};
    const std::string path = dir_.File("frame.fbk");
    const std::string refusal = path + ": larger than the largest thing (1000 bytes)";
    for (size_t size : {size_t(1000), size_t(1001)}) {
        SCOPED_TRACE(size);
        testsupport::WriteFile(path, Bytes(size, 6));
        std::vector<uint8_t> buffer;
        std::string whole, into;
        const bool read = files::ReadFileBytes(path, &buffer, &whole, bound);
        EXPECT_EQ(read, size == 1000);
        EXPECT_EQ(whole, size == 1000 ? "" : refusal);
        GuardedRoom room;
        bool placed = false;
        EXPECT_EQ(files::ReadFileInto(path, room.Room(), &placed, &buffer, &into, bound),
                  size == 1000);
        EXPECT_EQ(into, size == 1000 ? "" : refusal);
        EXPECT_EQ(room.asked.size(), size == 1000 ? 1u : 0u);
    }
    // The kernel's own files say 0 bytes and hold more.
    std::vector<uint8_t> buffer;
    std::string error;
    const files::FileBound tiny = {4, "four bytes"};
    EXPECT_FALSE(files::ReadFileBytes("/proc/self/status", &buffer, &error, tiny));
    EXPECT_EQ(error, "/proc/self/status: larger than four bytes (4 bytes)");
}

}  // namespace
