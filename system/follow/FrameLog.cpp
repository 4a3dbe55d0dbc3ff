/*
 * Builds one line of JSON for a FrameRecord by appending to a string, without a JSON library.
 * FrameLogLine writes the keys in a fixed order and passes each name through JsonString, which
 * escapes it and relies on Utf8Length to decide which bytes may be copied as they are. Numbers,
 * booleans and times go through the small helpers and need no escaping. Nothing here keeps state
 * between calls, so a line depends on its record alone.
 */
#include "follow/FrameLog.h"

#include <cstdio>

namespace follow {

namespace {

// Length of the UTF-8 sequence starting at `at`, 0 when it is not one.
size_t Utf8Length(const std::string& text, size_t at) {
    // The caller keeps `at` below text.size(). Leads 0xC0 and 0xC1 could only start overlong forms
    // and 0xF5 upwards only values past 0x10FFFF, so they fall to the last branch along with stray
    // continuation bytes.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length;
    unsigned minimum;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) return 0;
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    unsigned value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // `minimum` catches overlong forms the lead alone does not show: E0 80 80 decodes to 0, below
    // 0x800. Surrogates are no characters of their own in UTF-8 and are refused too.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

std::string Number(int64_t value) { return std::to_string(value); }

const char* Bool(bool value) { return value ? "true" : "false"; }

// Microseconds as milliseconds with three decimals: exact, and the same on
// every machine.
std::string Milliseconds(int64_t microseconds) {
    char text[32];
    // The sign is kept apart because the whole part may be zero: -5 becomes "-0.005", while -5 /
    // 1000 alone would lose the minus.
    const char* sign = microseconds < 0 ? "-" : "";
    // Negating in unsigned arithmetic is defined for the smallest int64_t as well, whose magnitude
    // no int64_t can hold.
    const unsigned long long magnitude =
        microseconds < 0 ? 0ULL - static_cast<unsigned long long>(microseconds)
                         : static_cast<unsigned long long>(microseconds);
    std::snprintf(text, sizeof text, "%s%llu.%03llu", sign, magnitude / 1000, magnitude % 1000);
    return text;
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // The index moves inside the branches, by one byte or by a whole sequence.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            ++i;
        } else {
            size_t length = Utf8Length(text, i);
            if (length == 0) {
                // One replacement stands for one bad byte, and reading resumes at the next, so
                // valid text after it survives. A sequence cut short after E2 82 gives two
                // replacements.
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
        }
    }
    return out + "\"";
}

std::string FrameLogLine(const FrameRecord& frame) {
    std::string line = "{\"delivery\":" + Number(frame.delivery);
    line += ",\"capturedMs\":" + Milliseconds(frame.timing.captured);
    line += ",\"deliveredMs\":" + Milliseconds(frame.timing.delivered);
    line += ",\"lostBefore\":" + Number(frame.timing.lostBefore);
    line += ",\"handled\":" + std::string(Bool(frame.handled));
    // `step` has a meaning only for a handled frame, so its value is not looked at otherwise.
    line += ",\"step\":" + (frame.handled ? Number(frame.step) : std::string("null"));
    // The "objects" key is left out altogether, not written as null, when the record does not name
    // its objects.
    if (frame.objectsNamed) {
        line += ",\"objects\":[";
        for (size_t i = 0; i < frame.objects.size(); ++i) {
            const FrameObject& object = frame.objects[i];
            line += (i ? ",{" : "{") + std::string("\"name\":") + JsonString(object.name);
            line += ",\"handled\":" + std::string(Bool(object.handled));
            line += ",\"step\":" + (object.handled ? Number(object.step) : std::string("null"));
            line += "}";
        }
        line += "]";
    }
    line += ",\"tag\":" + std::string(Bool(frame.tagRead));
    if (frame.tagRead) {
        line += ",\"frameNumber\":" + Number(frame.tag.frameNumber);
        line += ",\"fieldCounter\":" + Number(frame.tag.fieldCounter);
        line += ",\"colorFreq\":[";
        for (int channel = 0; channel < 8; ++channel)
            line += (channel ? "," : "") + Number(frame.tag.colorFreq[channel]);
        line += "],\"width\":" + Number(frame.tag.width);
        line += ",\"height\":" + Number(frame.tag.height);
    } else {
        // The same keys as in the branch above, so a reader finds them on every line whether or
        // not a tag was read.
        line += ",\"frameNumber\":null,\"fieldCounter\":null,\"colorFreq\":null";
        line += ",\"width\":null,\"height\":null";
    }
    if (frame.stepKnown) {
        line += ",\"fieldStep\":" + Number(frame.fieldStep.fields);
        line += ",\"dropped\":" + Number(frame.fieldStep.dropped);
        line += ",\"counterWentBack\":" + std::string(Bool(frame.fieldStep.wentBack));
    } else {
        // Without a known step nothing is counted as dropped, so "dropped" stays a number that can
        // be summed over the lines.
        line += ",\"fieldStep\":null,\"dropped\":0,\"counterWentBack\":false";
    }
    line += ",\"files\":[";
    for (size_t i = 0; i < frame.files.size(); ++i) {
        const WrittenFile& file = frame.files[i];
        line += (i ? ",{" : "{") + std::string("\"name\":") + JsonString(file.name);
        // A negative size marks one that is not known.
        line += ",\"bytes\":" + (file.bytes < 0 ? std::string("null") : Number(file.bytes));
        line += ",\"ok\":" + std::string(Bool(file.ok)) + "}";
    }
    return line + "]}";
}

}  // namespace follow
