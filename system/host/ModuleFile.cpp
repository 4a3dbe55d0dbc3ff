/*
 * Reads ELF files as plain bytes and takes fields at fixed offsets, chosen by the file's class and
 * assembled in its byte order. HeaderOf turns the leading bytes into a ModuleFile, which
 * DescribeBuild words for people and SameBuild compares. DefinesDynamicSymbol reads the whole file
 * and goes from the section headers to the dynamic symbol table and on to its string table.
 * Offsets and lengths from the file are checked against its size before they are used to reach
 * names.
 */
#include "host/ModuleFile.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace host {

namespace {

// The file's words in its own byte order; 0 past its end, where a caller's
// bounds check fails anyway.
struct Words {
    // A reference, so the byte vector must outlive this reader.
    const std::vector<unsigned char>& bytes;
    bool big;
    uint64_t Read(uint64_t at, int size) const {
        // The first test keeps the subtraction in the second from wrapping below zero.
        if (at > bytes.size() || size > static_cast<int>(bytes.size() - at)) return 0;
        uint64_t value = 0;
        // Builds the value from its lowest byte up. For the bytes 01 02, big-endian takes 02 first
        // and then 01 shifted by 8, giving 0x0102; little-endian gives 0x0201.
        for (int i = 0; i < size; ++i)
            value |= static_cast<uint64_t>(bytes[at + (big ? size - 1 - i : i)]) << (8 * i);
        return value;
    }
};

ModuleFile HeaderOf(const std::vector<unsigned char>& bytes) {
    ModuleFile file;
    file.read = true;
    // e_type and e_machine are the 16-bit words at 16 and 18 in either class.
    file.elf = bytes.size() >= 20 && std::memcmp(bytes.data(), ELFMAG, SELFMAG) == 0;
    // The class, order, type and machine stay 0 for a file that is not ELF, while `read` is
    // already true.
    if (!file.elf) return file;
    file.elfClass = bytes[EI_CLASS];
    file.byteOrder = bytes[EI_DATA];
    // Any order byte other than ELFDATA2MSB is read as little-endian.
    const Words words{bytes, file.byteOrder == ELFDATA2MSB};
    file.type = static_cast<int>(words.Read(16, 2));
    file.machine = static_cast<int>(words.Read(18, 2));
    return file;
}

bool ReadAll(const std::string& path, std::vector<unsigned char>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string MachineName(int machine) {
    switch (machine) {
        case EM_386: return "x86";
        case EM_X86_64: return "x86-64";
        case EM_MIPS: return "MIPS";
        case EM_ARM: return "ARM";
        case EM_AARCH64: return "AArch64";
        case EM_PPC: return "PowerPC";
        case EM_PPC64: return "PowerPC64";
        case EM_RISCV: return "RISC-V";
        case EM_S390: return "S/390";
        default: return "machine " + std::to_string(machine);
    }
}

}  // namespace

ModuleFile ReadModuleFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    // The header alone: 64 bytes are the larger class's.
    std::ifstream in(path, std::ios::binary);
    if (!in) return ModuleFile();
    bytes.resize(64);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than 64 bytes sets the fail and end bits but not the bad bit, so it still
    // counts as read. A 10-byte file is trimmed to 10 bytes below and comes back with `read` true
    // and `elf` false.
    if (in.bad()) return ModuleFile();
    bytes.resize(static_cast<size_t>(in.gcount()));
    return HeaderOf(bytes);
}

ModuleFile OwnModuleFile() { return ReadModuleFile("/proc/self/exe"); }

// An AArch64 file of the 64-bit class gives "64-bit AArch64 little-endian", and an x86-64 one of
// the 32-bit class "32-bit x86-64 little-endian". Unknown class or order values add no words, so
// an all-zero ModuleFile gives "machine 0".
std::string DescribeBuild(const ModuleFile& file) {
    // x86's names say their word size and byte order; others are said.
    if (file.machine == EM_X86_64 && file.elfClass == ELFCLASS64 && file.byteOrder == ELFDATA2LSB)
        return "x86-64";
    const std::string bits = file.elfClass == ELFCLASS64   ? "64-bit "
                             : file.elfClass == ELFCLASS32 ? "32-bit "
                                                           : "";
    if (file.machine == EM_386 && file.byteOrder == ELFDATA2LSB) return bits + "x86";
    const std::string order = file.byteOrder == ELFDATA2MSB   ? " big-endian"
                              : file.byteOrder == ELFDATA2LSB ? " little-endian"
                                                              : "";
    return bits + MachineName(file.machine) + order;
}

// Does not look at `read` or `elf`: two files that could not be read hold the same zeros and
// compare equal.
bool SameBuild(const ModuleFile& a, const ModuleFile& b) {
    return a.machine == b.machine && a.elfClass == b.elfClass && a.byteOrder == b.byteOrder;
}

bool DefinesDynamicSymbol(const std::string& path, const std::string& name) {
    std::vector<unsigned char> bytes;
    if (!ReadAll(path, &bytes)) return false;
    const ModuleFile file = HeaderOf(bytes);
    if (!file.elf || (file.elfClass != ELFCLASS32 && file.elfClass != ELFCLASS64)) return false;
    const bool wide = file.elfClass == ELFCLASS64;
    const Words words{bytes, file.byteOrder == ELFDATA2MSB};
    const uint64_t size = bytes.size();
    // The section headers: where, how large each, how many.
    const uint64_t table = words.Read(wide ? 0x28 : 0x20, wide ? 8 : 4);
    const uint64_t entry = words.Read(wide ? 0x3a : 0x2e, 2);
    const uint64_t count = words.Read(wide ? 0x3c : 0x30, 2);
    // The minimum entry size is that of a section header in each class, and it also rules out
    // dividing by zero. Dividing instead of multiplying avoids overflow: with 1000 bytes, a table
    // at 360 and entries of 64, at most 10 headers fit.
    if (entry < (wide ? 64u : 40u) || table > size || count > (size - table) / entry) return false;
    // Reads a header field that is 8 bytes wide in the 64-bit class and 4 in the other.
    auto field = [&](uint64_t section, int offset64, int offset32) {
        return words.Read(table + section * entry + (wide ? offset64 : offset32), wide ? 8 : 4);
    };
    for (uint64_t section = 0; section < count; ++section) {
        // The section type is a 4-byte word at offset 4 in both classes.
        if (words.Read(table + section * entry + 4, 4) != SHT_DYNSYM) continue;
        const uint64_t symbols = field(section, 24, 16);
        const uint64_t length = field(section, 32, 20);
        // For a symbol table, the link field is the index of the section that holds its names.
        const uint64_t link = words.Read(table + section * entry + (wide ? 40 : 24), 4);
        // Comparing the length with what remains after the start avoids a sum that could wrap.
        if (link >= count || symbols > size || length > size - symbols) return false;
        const uint64_t strings = field(link, 24, 16);
        const uint64_t stringsLength = field(link, 32, 20);
        if (strings > size || stringsLength > size - strings) return false;
        const uint64_t symbolSize = wide ? 24 : 16;
        // A last entry that is cut short is left out.
        for (uint64_t at = symbols; at + symbolSize <= symbols + length; at += symbolSize) {
            const uint64_t nameAt = words.Read(at, 4);
            const uint64_t index = words.Read(at + (wide ? 6 : 14), 2);
            // An undefined index marks a name the module imports rather than defines.
            if (index == SHN_UNDEF || nameAt >= stringsLength) continue;
            const char* text = reinterpret_cast<const char*>(bytes.data() + strings + nameAt);
            const size_t room = static_cast<size_t>(stringsLength - nameAt);
            // The length test comes first, so the comparison reads no further than the string
            // table, even when the last name has no terminator.
            if (strnlen(text, room) == name.size() && name.compare(0, name.size(), text, name.size()) == 0)
                return true;
        }
    }
    return false;
}

}  // namespace host
