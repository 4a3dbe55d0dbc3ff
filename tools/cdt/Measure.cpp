/*
 * Scores colour channels against marked frames and prints the scores as a table or as JSON.
 * MeasureTable runs Detects on every sample that is not ignored and counts hits among target and
 * other samples, per picture and channel and summed over the pictures. Only counts are stored; the
 * rates are derived from them on demand through Share. ScoresText and ScoresJson then walk the
 * same counts, picture by picture and finally for the totals. DetectionPicture uses the same
 * Detects, so drawing and scores agree.
 */
#include "tools/cdt/Measure.h"

#include <cstdio>

#include "tools/common/Counted.h"

namespace cdt {

namespace {

// Returns -1 when there is nothing to take a share of, a value no real share can have. Percent
// turns it into a dash and JsonNumber into null, which keeps "no samples" apart from a rate of 0.
double Share(int64_t part, int64_t whole) {
    return whole == 0 ? -1 : static_cast<double>(part) / static_cast<double>(whole);
}

std::string Percent(double share) {
    if (share < 0) return "-";
    char text[32];
    // The doubled percent sign prints one: a share of 0.98765 comes out as 98.77%.
    std::snprintf(text, sizeof text, "%.2f%%", 100 * share);
    return text;
}

std::string JsonNumber(double share) {
    if (share < 0) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", share);
    return text;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    // Read as unsigned, so bytes from 0x80 up are not taken for negative control characters; they
    // pass through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

std::string Row(const std::string& picture, const MeasuredChannel& channel,
                const ChannelScore& score) {
    char text[512];
    // The column widths repeat those of the header in ScoresText and must change together with
    // them. The casts to long long match %lld whatever type int64_t is on the platform.
    std::snprintf(
        text, sizeof text, "%-36s %7d %4d %8lld %8lld %8s %8lld %8lld %8s\n", picture.c_str(),
        channel.index, channel.channel.bit, static_cast<long long>(score.targets),
        static_cast<long long>(score.detectedTargets), Percent(score.Recall()).c_str(),
        static_cast<long long>(score.others), static_cast<long long>(score.detectedOthers),
        Percent(score.FalsePositiveRate()).c_str());
    return text;
}

// The rates are written as fractions here, not as the percentages of the text table.
std::string ScoreJson(const MeasuredChannel& channel, const ChannelScore& score) {
    return "{\"channel\":" + std::to_string(channel.index) +
           ",\"bit\":" + std::to_string(channel.channel.bit) +
           ",\"target\":" + std::to_string(score.targets) +
           ",\"detectedTarget\":" + std::to_string(score.detectedTargets) +
           ",\"recall\":" + JsonNumber(score.Recall()) +
           ",\"other\":" + std::to_string(score.others) +
           ",\"detectedOther\":" + std::to_string(score.detectedOthers) +
           ",\"falsePositiveRate\":" + JsonNumber(score.FalsePositiveRate()) + "}";
}

}  // namespace

double ChannelScore::Recall() const { return Share(detectedTargets, targets); }
double ChannelScore::FalsePositiveRate() const { return Share(detectedOthers, others); }

// Adds counts, not rates, so a picture weighs by its samples. With 1 of 2 targets found in one
// picture and 98 of 98 in another, the total recall is 99%, not the mean of 75%.
void ChannelScore::Add(const ChannelScore& other) {
    targets += other.targets;
    detectedTargets += other.detectedTargets;
    others += other.others;
    detectedOthers += other.detectedOthers;
}

// Both limits belong to the range. An entry whose minimum is above its maximum accepts no value,
// which is how an empty entry detects nothing.
bool Detects(const rig::sensor::ColorChannel& channel, uint8_t y, uint8_t cr, uint8_t cb) {
    const uint8_t* entry = channel.entries[y / rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY];
    return cr >= entry[rig::sensor::ENTRY_CR_MIN] && cr <= entry[rig::sensor::ENTRY_CR_MAX] &&
           cb >= entry[rig::sensor::ENTRY_CB_MIN] && cb <= entry[rig::sensor::ENTRY_CB_MAX];
}

TableScores MeasureTable(const std::vector<MeasuredChannel>& channels,
                         const std::vector<MarkedFrame>& frames) {
    TableScores scores;
    scores.channels = channels;
    // One total per channel, starting from zero, so the totals exist even when there are no
    // frames.
    scores.all.assign(channels.size(), ChannelScore());
    for (const MarkedFrame& frame : frames) {
        scores.pictures.push_back(frame.picture);
        // Indexed like channels; the result's scores are therefore read as
        // scores[picture][channel].
        std::vector<ChannelScore> row(channels.size());
        for (size_t c = 0; c < channels.size(); ++c) {
            ChannelScore& score = row[c];
            for (size_t i = 0; i < frame.Samples(); ++i) {
                // Ignored samples enter neither the hits nor the wholes, so they cannot move
                // either rate.
                if (frame.marks[i] == MARK_IGNORED) continue;
                const bool detected =
                    Detects(channels[c].channel, frame.y[i], frame.cr[i], frame.cb[i]);
                if (frame.marks[i] == MARK_TARGET) {
                    ++score.targets;
                    // A bool adds 1 or 0.
                    score.detectedTargets += detected;
                } else {
                    ++score.others;
                    score.detectedOthers += detected;
                }
            }
            scores.all[c].Add(score);
        }
        scores.scores.push_back(row);
    }
    return scores;
}

std::string ScoresText(const TableScores& scores) {
    char header[512];
    std::snprintf(header, sizeof header, "%-36s %7s %4s %8s %8s %8s %8s %8s %8s\n", "picture",
                  "channel", "bit", "target", "detected", "recall", "other", "detected", "false");
    std::string text = header;
    for (size_t p = 0; p < scores.pictures.size(); ++p)
        for (size_t c = 0; c < scores.channels.size(); ++c)
            text += Row(scores.pictures[p], scores.channels[c], scores.scores[p][c]);
    // The totals follow the pictures' rows, a row per channel, also when there is a single picture
    // and they repeat its numbers.
    for (size_t c = 0; c < scores.channels.size(); ++c)
        text += Row(scores.pictures.size() == 1
                        ? std::string("the 1 picture")
                        : "all " + common::Counted(scores.pictures.size(), "picture", "pictures"),
                    scores.channels[c], scores.all[c]);
    return text;
}

// The frames must be the ones MeasureTable was given, in the same order: names are taken from
// frames[p] and counts from scores.scores[p].
std::string ScoresJson(const TableScores& scores, const std::string& table,
                       const std::vector<MarkedFrame>& frames) {
    std::string json = "{\"table\":" + JsonString(table) + ",\"pictures\":[";
    for (size_t p = 0; p < scores.pictures.size(); ++p) {
        // The comma goes before every element but the first, so empty lists come out as valid JSON
        // too.
        json += p == 0 ? "" : ",";
        json += "{\"picture\":" + JsonString(frames[p].picture) +
                ",\"mask\":" + JsonString(frames[p].mask) + ",\"channels\":[";
        for (size_t c = 0; c < scores.channels.size(); ++c)
            json += (c == 0 ? "" : ",") + ScoreJson(scores.channels[c], scores.scores[p][c]);
        json += "]}";
    }
    json += "],\"all\":[";
    for (size_t c = 0; c < scores.channels.size(); ++c)
        json += (c == 0 ? "" : ",") + ScoreJson(scores.channels[c], scores.all[c]);
    return json + "]}\n";
}

}  // namespace cdt
