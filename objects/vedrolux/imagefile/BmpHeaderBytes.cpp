// The header records and the numbers in them written out as file bytes.
#include <cstdio>

#include "imagefile/BmpWriter.h"

void BmpWriter::WriteFileHeader(FILE* file, const BmpFileHeader& header) {
    std::fwrite(header.bfType, 1, 2, file);
    WriteUInt32(file, header.bfSize);
    WriteUInt16(file, header.bfReserved1);
    WriteUInt16(file, header.bfReserved2);
    WriteUInt32(file, header.bfOffBits);
}

void BmpWriter::WriteInfoHeader(FILE* file, const BmpInfoHeader& header) {
    // The record is the file's 40 bytes already.
    std::fwrite(&header, sizeof header, 1, file);
}

void BmpWriter::WriteUInt16(FILE* file, uint16_t value) {
    std::fputc(value & 0xFF, file);
    std::fputc((value >> 8) & 0xFF, file);
}

void BmpWriter::WriteUInt32(FILE* file, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) std::fputc((value >> shift) & 0xFF, file);
}
