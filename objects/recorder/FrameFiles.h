// The recording's files on the medium: F0000001.FBK, F0000002.FBK, ... in the
// data directory a prepared medium has. An object has the C library only: it
// can neither list nor make a directory, so it learns which names are taken
// by opening them for reading.
#ifndef RECORDER_FRAMEFILES_H
#define RECORDER_FRAMEFILES_H

#include <stddef.h>
#include <stdint.h>

// F and seven digits fill the eight characters of a FAT short name: the
// names run out after F9999999.FBK, and the recording stops there.
const int32_t FRAME_FILE_FIRST = 1;
const int32_t FRAME_FILE_LAST = 9999999;

// "/MS/OPEN-R/MW/DATA/P/F0000001.FBK" and its terminator.
const size_t FRAME_FILE_PATH_SIZE = 34;

// Writes the path of file `number` (FRAME_FILE_FIRST to FRAME_FILE_LAST).
void FrameFilePath(int32_t number, char (&path)[FRAME_FILE_PATH_SIZE]);

// True when the file opens for reading: the name is taken. Each call costs
// the medium one open.
bool FrameFileExists(int32_t number);

// The number after the highest file of the recordings on the medium, found
// in about 2 log2(n) + 2 calls of `exists` for n files rather than n: the
// numbers are tried at 1, 2, 4, 8 ... until one is free, then halved between
// the last taken and that free one. The recorder writes its numbers without
// a gap from 1, so this finds the highest; a gap left by a file removed by
// hand can hide files above it, which the check of each name before it is
// written then steps over. The number given has been looked at and found
// free; FRAME_FILE_LAST + 1 when every name is taken.
int32_t NumberAfterRecordings(bool (*exists)(int32_t number));

// Writes `size` bytes from `bytes` as the file at `path`, opened with "w".
// On failure logs one line, "can't open %s" or "can't write %s" (a write or
// the close failed: the incomplete file is removed), and gives false.
bool WriteFrameFile(const char* path, const uint8_t* bytes, size_t size);

#endif
