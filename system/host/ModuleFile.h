// What a module's file says of itself before it is loaded: the CPU, word
// size and byte order its ELF header gives, and whether its dynamic symbols
// define a name. Read from the file's bytes, so a module built for another
// CPU, or a file that is no module, is told apart without mapping it.
#ifndef VEDROLUX_HOST_MODULEFILE_H
#define VEDROLUX_HOST_MODULEFILE_H

#include <string>

namespace host {

struct ModuleFile {
    bool read = false;  // the file could be opened and read
    bool elf = false;   // it starts with a whole ELF header
    int elfClass = 0;   // ELFCLASS32 or ELFCLASS64
    int byteOrder = 0;  // ELFDATA2LSB or ELFDATA2MSB
    int type = 0;       // e_type: ET_DYN for a module
    int machine = 0;    // e_machine: EM_X86_64, EM_MIPS, ...
};

// The header of the file at `path`; `read` false when it cannot be read.
ModuleFile ReadModuleFile(const std::string& path);
// The header of the running program (under qemu-user the emulated one).
ModuleFile OwnModuleFile();
// What it is built for: "x86-64", "32-bit x86", "32-bit MIPS big-endian".
std::string DescribeBuild(const ModuleFile& file);
// The same CPU, word size and byte order.
bool SameBuild(const ModuleFile& a, const ModuleFile& b);
// Whether the dynamic symbols of the ELF file at `path` define `name`;
// false for a file that is no ELF file or is cut short.
bool DefinesDynamicSymbol(const std::string& path, const std::string& name);

}  // namespace host

#endif
