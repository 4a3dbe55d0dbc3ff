#include "recorder/FrameFiles.h"

#include <stdio.h>

#include "platform/Console.h"

void FrameFilePath(int32_t number, char (&path)[FRAME_FILE_PATH_SIZE]) {
    sprintf(path, "/MS/OPEN-R/MW/DATA/P/F%07d.FBK", static_cast<int>(number));
}

bool FrameFileExists(int32_t number) {
    char path[FRAME_FILE_PATH_SIZE];
    FrameFilePath(number, path);
    FILE* file = fopen(path, "r");
    if (file == NULL) return false;
    fclose(file);
    return true;
}

int32_t NumberAfterRecordings(bool (*exists)(int32_t number)) {
    if (!exists(FRAME_FILE_FIRST)) return FRAME_FILE_FIRST;
    // `taken` is a taken number, `vacant` a free one or one past the last name.
    int32_t taken = FRAME_FILE_FIRST;
    int32_t vacant = FRAME_FILE_LAST + 1;
    while (taken <= FRAME_FILE_LAST / 2) {
        const int32_t next = taken * 2;
        if (!exists(next)) {
            vacant = next;
            break;
        }
        taken = next;
    }
    while (vacant - taken > 1) {
        const int32_t middle = taken + (vacant - taken) / 2;
        if (exists(middle))
            taken = middle;
        else
            vacant = middle;
    }
    return taken + 1;
}

bool WriteFrameFile(const char* path, const uint8_t* bytes, size_t size) {
    FILE* file = fopen(path, "w");
    if (file == NULL) {
        SysLog(1, "can't open %s", path);
        return false;
    }
    bool failed = fwrite(bytes, 1, size, file) != size;
    if (ferror(file) != 0) failed = true;
    // Buffered bytes reach the medium only now: the close can fail too.
    if (fclose(file) != 0) failed = true;
    if (!failed) return true;
    // The name was free before this write: the part is the recorder's own.
    remove(path);
    SysLog(1, "can't write %s", path);
    return false;
}
