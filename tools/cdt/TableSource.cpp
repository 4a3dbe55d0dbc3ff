/*
 * Builds C++ source text for learnt channels: a comment, the struct, a count constant and an array
 * with one initialiser per channel. The array's name is repeated in the comment, the constant and
 * the definition, so it must be a valid identifier.
 */
#include "tools/cdt/TableSource.h"

#include <cstdio>

#include "files/Bytes.h"

namespace cdt {

// Entry bytes 10, 20, 30, 40 in hexadecimal give 0x40302010.
uint32_t EntryWord(const uint8_t* entry) { return files::LoadLittle32(entry); }

std::string TableSource(const std::vector<rig::sensor::CdtChannelRecord>& channels,
                        const std::string& name, const std::string& origin) {
    char line[160];
    std::string text;
    text += "// Colour detection channels of " + origin + ".\n";
    text +=
        "// Entry n covers luminance 8n to 8n + 7; its word holds, from the lowest\n"
        "// byte, Cr min, Cr max, Cb min, Cb max. Store channel i's entries with\n"
        "//   PutCdtWord(record, CdtChannelOffset(i) + CDT_CHANNEL_TABLE + 4 * n,\n"
        "//              " +
        name + "[i].entries[n]);\n";
    // The emitted struct has a fixed 32 words, which must agree with COLOR_TABLE_ENTRIES, the
    // number written per channel.
    text += "struct LearntCdtChannel {\n    int32_t bit;\n    uint32_t entries[32];\n};\n";
    std::snprintf(line, sizeof line, "const int %s_COUNT = %zu;\n", name.c_str(), channels.size());
    text += line;
    text += "const LearntCdtChannel " + name + "[" + name + "_COUNT] = {\n";
    for (size_t c = 0; c < channels.size(); ++c) {
        const rig::sensor::ColorChannel& channel = channels[c].channel;
        std::snprintf(line, sizeof line, "    // channel %zu\n    {%d,\n     {", c, channel.bit);
        text += line;
        // Four words go on a line; the last entry closes both the word list and the channel's
        // initialiser.
        for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n) {
            std::snprintf(line, sizeof line, "0x%08Xu%s", EntryWord(channel.entries[n]),
                          n == rig::sensor::COLOR_TABLE_ENTRIES - 1 ? "}},\n"
                          : n % 4 == 3                              ? ",\n      "
                                                                    : ", ");
            text += line;
        }
    }
    text += "};\n";
    return text;
}

}  // namespace cdt
