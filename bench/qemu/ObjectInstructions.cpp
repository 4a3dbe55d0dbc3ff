// A qemu-user plugin that counts the instructions a guest program executes
// inside given address ranges (the object's functions): the robot's CPU's
// count of the object's own instructions, where callgrind does not run.
//
//   c++ -std=c++17 -O2 -shared -fPIC ObjectInstructions.cpp -o ObjectInstructions.so
//   qemu-mipsel -plugin ./ObjectInstructions.so,ranges=FILE,out=FILE PROGRAM ...
//
// FILE of ranges: one "first end" pair of hexadecimal addresses a line (end
// excluded). The count, one decimal number, is written to out at exit.
//
// Debian ships qemu-user with plugins enabled but not the plugin header:
// the few declarations used are written here, as qemu 7.2's plugin API
// (version 1) gives them. Only pointers, integers and an enum cross it.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern "C" {

typedef uint64_t qemu_plugin_id_t;
struct qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, qemu_plugin_tb* tb);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void* userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void* userdata);
size_t qemu_plugin_tb_n_insns(const qemu_plugin_tb* tb);
qemu_plugin_insn* qemu_plugin_tb_get_insn(const qemu_plugin_tb* tb, size_t index);
uint64_t qemu_plugin_insn_vaddr(const qemu_plugin_insn* insn);
void qemu_plugin_register_vcpu_insn_exec_inline(qemu_plugin_insn* insn, qemu_plugin_op op,
                                                void* pointer, uint64_t imm);

__attribute__((visibility("default"))) extern const int qemu_plugin_version;
const int qemu_plugin_version = 1;

}  // extern "C"

namespace {

std::vector<std::pair<uint64_t, uint64_t>> ranges;
std::string outPath;
uint64_t counted = 0;

bool Inside(uint64_t address) {
    auto after = std::upper_bound(ranges.begin(), ranges.end(),
                                  std::make_pair(address, UINT64_MAX));
    return after != ranges.begin() && address < (after - 1)->second;
}

void Translated(qemu_plugin_id_t, qemu_plugin_tb* tb) {
    const size_t count = qemu_plugin_tb_n_insns(tb);
    for (size_t i = 0; i < count; ++i) {
        qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
        if (Inside(qemu_plugin_insn_vaddr(insn))) {
            qemu_plugin_register_vcpu_insn_exec_inline(insn, QEMU_PLUGIN_INLINE_ADD_U64, &counted, 1);
        }
    }
}

void Exited(qemu_plugin_id_t, void*) {
    FILE* out = std::fopen(outPath.c_str(), "w");
    if (out == nullptr) return;
    std::fprintf(out, "%" PRIu64 "\n", counted);
    std::fclose(out);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id,
                                                                          const qemu_info_t*,
                                                                          int argc, char** argv) {
    std::string rangesPath;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "ranges=", 7) == 0) rangesPath = argv[i] + 7;
        if (std::strncmp(argv[i], "out=", 4) == 0) outPath = argv[i] + 4;
    }
    FILE* in = std::fopen(rangesPath.c_str(), "r");
    if (in == nullptr || outPath.empty()) {
        std::fprintf(stderr, "ObjectInstructions: needs ranges=FILE (readable) and out=FILE\n");
        if (in != nullptr) std::fclose(in);
        return 1;
    }
    unsigned long long first, end;
    while (std::fscanf(in, "%llx %llx", &first, &end) == 2) ranges.emplace_back(first, end);
    std::fclose(in);
    std::sort(ranges.begin(), ranges.end());
    qemu_plugin_register_vcpu_tb_trans_cb(id, Translated);
    qemu_plugin_register_atexit_cb(id, Exited, nullptr);
    return 0;
}
