// Opening and closing the files the object writes, with the failure lines
// every writer shares.
#ifndef VEDROLUX_IMAGEFILE_WRITERFILE_H
#define VEDROLUX_IMAGEFILE_WRITERFILE_H

#include <cstdio>

// Opens `path` with mode "w" (created or truncated); on failure logs
// "can't open %s" and gives null.
FILE* OpenWriterFile(const char* path);

// Closes the file. A write or the close that failed (a full medium) logs
// "can't write %s", removes the incomplete file when it lies on the medium,
// and gives false.
bool CloseWriterFile(FILE* file, const char* path);

#endif
