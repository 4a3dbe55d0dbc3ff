// An object's file that reads a file and compares what it read, as a
// robot's C library lets it: the compiler may turn the strncmp into strcmp
// and the clear into memset on its own.
#include <stdio.h>
#include <string.h>

#include "platform/Console.h"

int ReadsAFile(const char* path) {
    char head[16];
    memset(head, 0, sizeof head);
    FILE* file = fopen(path, "rb");
    if (file == 0) {
        SysLog(1, "can't open %s", path);
        return 0;
    }
    size_t got = fread(head, 1, sizeof head - 1, file);
    char line[32];
    if (fgets(line, sizeof line, file) == 0) line[0] = '\0';
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fclose(file);
    printf("%s\n", line);
    return got > 0 && size > 0 && strncmp(head, "BM", 3) == 0 &&
           strncmp(head, line, got) != 0;
}
