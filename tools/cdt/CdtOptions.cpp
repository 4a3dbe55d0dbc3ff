/*
 * Turns the command line of a tool with five commands into a CdtOptions, and builds its usage text
 * from the same tables. A command has a row in COMMANDS and a list of options made by TableOf;
 * each option carries its help and a function that checks its value and writes it through a
 * pointer to the caller's CdtOptions. ParseCdtOptions picks the command, lets the common parser
 * run those functions, then checks what no single option can: required options and picture-mask
 * pairs. CdtUsage walks the same rows and lists, so a new option shows in the help as soon as it
 * is in its list. Because the option functions keep bare pointers, the CdtOptions has to outlive
 * the list made for it.
 */
#include "tools/cdt/CdtOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "rig/sensor/FrameSynthesis.h"
#include "sources/InputKinds.h"
#include "tools/common/OptionTable.h"
#include "tools/common/SizeValue.h"
#include "tools/common/WholeNumber.h"

namespace cdt {

namespace {

// Opens the usage text whether it is asked for one command or for all; the commands' own parts are
// added after it by CdtUsage.
const char* const USAGE_HEAD =
    "usage: vedrolux-cdt COMMAND [options] [PICTURE MASK]...\n"
    "Colour detection tables for the camera: the 1344-byte record the object hands\n"
    "to OPENR::SetCdtVectorData, as vedrolux-host --save-color-table writes it.\n"
    "A PICTURE is a .png, .jpg, .jpeg, .ppm, .pgm, .pnm or .bmp picture, a .fbk\n"
    "frame block or a .raw dump of LAYER_H; its MASK a picture of the same size (for\n"
    "a frame block or a dump: LAYER_M's size, LAYER_H's or twice that): white the\n"
    "target, black not the target, grey ignored. Pictures are made into frames as\n"
    "the camera makes them, and LAYER_M's samples, the ones it detects in, are\n"
    "judged. Errors name the file and the problem; nothing is written then.\n"
    "vedrolux-cdt --version prints the build's version.\n";

// One command as the user meets it: the word that must be argv[1], the line shown with its
// arguments, and the paragraph under that line. The options are not here; they come from TableOf
// by the same name.
struct CommandHelp {
    const char* name;
    const char* synopsis;
    const char* what;
};

// The order here is the order of the usage text, of CdtCommands and of the list in error messages.
// A row added here also needs its branch in TableOf, which hands any name it does not test for the
// options of "source".
const CommandHelp COMMANDS[] = {
    {"learn", "learn --table FILE --channel N --bit B [options] PICTURE MASK...",
     "learns channel N with bit B from the target samples and puts it in FILE, made if "
     "missing; FILE's other channels stay as they are"},
    {"test", "test --table FILE [options] PICTURE MASK...",
     "each channel's recall (target samples detected) and false positive rate (other "
     "samples detected), per picture and in all"},
    {"show", "show --table FILE [--out PICTURE.png]",
     "lists each channel's ranges; with --out, draws its Cr x Cb boxes, one panel per "
     "luminance entry"},
    {"source", "source --table FILE [--name NAME]",
     "prints the channels as C++ initialisers for an object's table-building method"},
    {"scene", "scene --out DIR [options]",
     "writes frames of a built-in scene as the camera films them, DIR/frame-NNNNNN.png, "
     "and the masks of its parts beside them, DIR/frame-NNNNNN-PART.png (PART ball, "
     "blue-green, orange): marked pictures to learn and test with"},
};

// Both bounds are accepted values, as the callers' messages say (0 to 7, 1 to 128). Callers read
// into a local int64_t and copy it to the options only after success, so a refused value leaves
// the option field as it was.
bool ParseInteger(const std::string& text, int64_t low, int64_t high, int64_t* value) {
    return common::ParseWholeNumber(text, {low, high}, value);
}

// The words C++ keeps for itself (C++20's keywords and alternative tokens),
// and the names the written source declares or uses beside the array's.
const char* const TAKEN_NAMES[] = {"alignas",       "alignof",     "and",
                                   "and_eq",        "asm",         "auto",
                                   "bitand",        "bitor",       "bool",
                                   "break",         "case",        "catch",
                                   "char",          "char8_t",     "char16_t",
                                   "char32_t",      "class",       "compl",
                                   "concept",       "const",       "consteval",
                                   "constexpr",     "constinit",   "const_cast",
                                   "continue",      "co_await",    "co_return",
                                   "co_yield",      "decltype",    "default",
                                   "delete",        "do",          "double",
                                   "dynamic_cast",  "else",        "enum",
                                   "explicit",      "export",      "extern",
                                   "false",         "float",       "for",
                                   "friend",        "goto",        "if",
                                   "inline",        "int",         "long",
                                   "mutable",       "namespace",   "new",
                                   "noexcept",      "not",         "not_eq",
                                   "nullptr",       "operator",    "or",
                                   "or_eq",         "private",     "protected",
                                   "public",        "register",    "reinterpret_cast",
                                   "requires",      "return",      "short",
                                   "signed",        "sizeof",      "static",
                                   "static_assert", "static_cast", "struct",
                                   "switch",        "template",    "this",
                                   "thread_local",  "throw",       "true",
                                   "try",           "typedef",     "typeid",
                                   "typename",      "union",       "unsigned",
                                   "using",         "virtual",     "void",
                                   "volatile",      "wchar_t",     "while",
                                   "xor",           "xor_eq",      "LearntCdtChannel",
                                   "int32_t",       "uint32_t"};

// A name the written source can give its array: letters, digits and '_',
// not a digit first, none of the words above, and none of the names kept
// for the compiler and its library (a "__" anywhere, or '_' and a capital
// first).
bool IsName(const std::string& text) {
    // An empty text passes this loop untouched and is refused by the test after it. The digit test
    // asks for i > 0, so "a1" passes and "1a" does not.
    for (size_t i = 0; i < text.size(); ++i) {
        // isalpha, isdigit and isupper are undefined for negative values other than EOF, which a
        // plain char above 127 can be; hence the cast, here and at the isupper below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!(std::isalpha(c) || c == '_' || (i > 0 && std::isdigit(c)))) return false;
    }
    // Refuses "a__b" and "_Table" but lets "_table" and a lone "_" through: the size test is there
    // so that text[1] is looked at only when there is one.
    if (text.empty() || text.find("__") != std::string::npos ||
        (text[0] == '_' && text.size() > 1 && std::isupper(static_cast<unsigned char>(text[1]))))
        return false;
    // Whole words, case included: "class" is refused, while "Class" and "class_1" are names.
    for (const char* taken : TAKEN_NAMES)
        if (text == taken) return false;
    return true;
}

// ".png" in any case, after a name of at least one character.
bool EndsWithPng(const std::string& path) {
    // Only what follows the last '/' counts as the name, so "out/.png" is refused: its name ".png"
    // has 4 characters and nothing before the ending, while "out/a.png" has 5. A path that ends in
    // '/' has an empty name and is refused too, before substr could be asked for a start below 0.
    const std::string::size_type slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() <= 4) return false;
    std::string ending = name.substr(name.size() - 4);
    // Works on the copy, so "A.PNG" is accepted and the path keeps its own spelling for the file
    // that is written.
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".png";
}

// What an option's function receives. Those of ONE options read v[0] without looking at the size,
// so they rely on the parser to call them with a value; those of FLAG options ignore it.
typedef std::vector<std::string> Values;

// Shared by four commands; the command's name only selects the help text. Whether the option was
// given at all is checked later, in ParseCdtOptions, by the table name being empty.
common::ToolOption TableOption(CdtOptions* o, const std::string& command) {
    const std::string help = command == "learn"
                                 ? "the table file the channel goes into; made if missing"
                                 : "the table file";
    // The initialisers go by position: long name, short name, kind, placeholder, the value in
    // words, help, default as text, function. Most of them are strings, so two swapped ones would
    // still compile.
    return {"--table",
            "",
            common::ToolOption::ONE,
            "FILE",
            "a table file",
            help,
            "",
            [o](const Values& v, std::string*) {
                o->table = v[0];
                return true;
            }};
}

// Required by "learn" and optional for "test". A negative channel stands for "not given":
// ParseCdtOptions tests for that, and no value accepted here can be negative.
common::ToolOption ChannelOption(CdtOptions* o, const std::string& command) {
    const std::string help = command == "learn"
                                 ? "the channel record, 0 to 7: one in use or the next"
                                 : "only this channel (0 to 7)";
    // The default is a text for the reader, not a value that is parsed: "every channel in use"
    // would fail the function below. The default that takes effect is the one CdtOptions starts
    // with, so the two must be kept in step.
    return {"--channel",
            "",
            common::ToolOption::ONE,
            "N",
            "a channel number (0 to 7)",
            help,
            command == "learn" ? "" : "every channel in use",
            [o](const Values& v, std::string* error) {
                int64_t n;
                if (!ParseInteger(v[0], 0, 7, &n)) {
                    *error = "--channel " + v[0] + ": channels are 0 to 7";
                    return false;
                }
                o->channel = static_cast<int>(n);
                return true;
            }};
}

// Used as it stands by "learn" and "test"; "scene" borrows only its function, under help of its
// own.
common::ToolOption SizeOption(CdtOptions* o) {
    return {"--size",
            "",
            common::ToolOption::ONE,
            "WxH",
            "WxH, e.g. 160x120",
            "LAYER_H size of the frames made from pictures, and of raw dumps (" +
                common::FrameSizeRange() + "); a dump's is otherwise told by its length",
            "160x120",
            [o](const Values& v, std::string* error) {
                int64_t width, height;
                // Two checks with two messages: first the form WxH, then the size itself, for
                // which CheckFrameSize supplies the reason.
                if (!common::ParseSize(v[0], &width, &height)) {
                    *error = "--size needs WxH, e.g. 160x120, not '" + v[0] + "'";
                    return false;
                }
                std::string reason;
                if (!rig::sensor::CheckFrameSize(width, height, &reason)) {
                    *error = "--size " + reason;
                    return false;
                }
                // Narrowed only once the size has been accepted as int64_t, so that a huge number
                // is judged as typed and not after being cut to 32 bits. Width and height are set
                // together or not at all.
                o->size.width = static_cast<int32_t>(width);
                o->size.height = static_cast<int32_t>(height);
                return true;
            }};
}

common::ToolOption FitOption(CdtOptions* o) {
    return {"--fit",
            "",
            common::ToolOption::ONE,
            "MODE",
            "crop, pad or stretch",
            "how a picture of another shape than --size becomes a frame, as vedrolux-host "
            "--fit: crop (scaled to cover, the centre cut out), pad (scaled to fit, the black "
            "borders ignored) or stretch",
            "crop",
            [o](const Values& v, std::string* error) {
                if (!pictures::ParsePictureFit(v[0], &o->size.fit)) {
                    *error = "--fit: '" + v[0] + "' is none of crop, pad, stretch";
                    return false;
                }
                // Kept apart from the mode, since "--fit crop" names the default and the mode
                // alone could not tell it from no --fit.
                o->fitGiven = true;
                return true;
            }};
}

common::ToolOption HelpOption(CdtOptions* o) {
    return {"--help",
            "-h",
            common::ToolOption::FLAG,
            "",
            "",
            "this text",
            "",
            [o](const Values&, std::string*) {
                // Only notes the wish. ParseCdtOptions looks at the flag once the parser has
                // returned, so a bad option on the same line can still be an error.
                o->help = true;
                return true;
            }};
}

// "learn" needs --table, --channel and --bit, but nothing in this list says so to the parser;
// ParseCdtOptions checks for them afterwards. The others have defaults.
std::vector<common::ToolOption> LearnTable(CdtOptions* o) {
    return {
        TableOption(o, "learn"),
        ChannelOption(o, "learn"),
        {"--bit", "", common::ToolOption::ONE, "B", "a bit (1, 2, 4 ... 128)",
         "the channel's bit in LAYER_C: 1, 2, 4 ... 128, not another channel's", "",
         [o](const Values& v, std::string* error) {
             int64_t bit;
             // A power of two has a single bit set, so clearing its lowest one leaves 0: 64 & 63
             // is 0, but 96 & 95 is 64 and 96 is refused. Zero would pass that test as well; the
             // lower bound of 1 keeps it out, and ParseCdtOptions counts on this when it reads a
             // bit of 0 as "not given".
             if (!ParseInteger(v[0], 1, 128, &bit) || (bit & (bit - 1)) != 0) {
                 *error = "--bit " + v[0] + ": a bit is one of 1, 2, 4 ... 128";
                 return false;
             }
             o->bit = static_cast<int>(bit);
             return true;
         }},
        {"--margin", "", common::ToolOption::ONE, "L", "a number of levels (0 to 255)",
         "levels added to both ends of every Cr and Cb range, 0 to 255", "2",
         [o](const Values& v, std::string* error) {
             int64_t levels;
             if (!ParseInteger(v[0], 0, 255, &levels)) {
                 *error = "--margin " + v[0] + ": levels 0 to 255";
                 return false;
             }
             o->learn.margin = static_cast<int>(levels);
             return true;
         }},
        {"--coverage", "", common::ToolOption::ONE, "S", "a share (above 0, at most 1)",
         "the share of an entry's target samples its Cr and Cb ranges each keep, above 0 and "
         "at most 1; the outliers are trimmed, half from either end",
         "1: all",
         [o](const Values& v, std::string* error) {
             char* end = nullptr;
             // strtod sets errno on a range error but never clears it, so a value left by an
             // earlier call would make a good share look bad.
             errno = 0;
             const double share = std::strtod(v[0].c_str(), &end);
             // An empty text needs its own test, as strtod then stops at once on the '\0' that
             // otherwise means all was read. "0.9x" stops at the 'x' and is refused. The range is
             // written as a negated "inside" so that "nan", for which both comparisons are false,
             // is refused too; "share <= 0 || share > 1" would let it in.
             if (v[0].empty() || errno != 0 || *end != '\0' || !(share > 0 && share <= 1)) {
                 *error = "--coverage " + v[0] + ": a share above 0 and at most 1";
                 return false;
             }
             o->learn.coverage = share;
             return true;
         }},
        {"--min-samples", "", common::ToolOption::ONE, "K", "a number of samples (1 to 2147483647)",
         "an entry with fewer target samples (1 to 2147483647) takes its ranges from its "
         "neighbours: "
         "interpolated between learnt entries, the nearest one's beyond them; an entry beyond "
         "them with none detects nothing",
         "8",
         [o](const Values& v, std::string* error) {
             // The upper bound is INT32_MAX, the 2147483647 of the messages and the help; those
             // spell the number out, so all of them change together.
             int64_t samples;
             if (!ParseInteger(v[0], 1, INT32_MAX, &samples)) {
                 *error = "--min-samples " + v[0] + ": a whole number from 1 to 2147483647";
                 return false;
             }
             o->learn.minSamples = samples;
             return true;
         }},
        SizeOption(o),
        FitOption(o),
        HelpOption(o),
        common::QuietOption(&o->quiet,
                            "no notes (an option that does nothing): the command's output "
                            "alone"),
        common::VersionOption(&o->version),
    };
}

// Nothing here is required but --table; the picture and mask operands are checked in
// ParseCdtOptions. The names for --json and --out are taken as given, with no look at the disk.
std::vector<common::ToolOption> TestTable(CdtOptions* o) {
    return {
        TableOption(o, "test"),
        ChannelOption(o, "test"),
        {"--json", "", common::ToolOption::ONE, "FILE", "a file", "the figures as JSON too", "",
         [o](const Values& v, std::string*) {
             o->json = v[0];
             return true;
         }},
        {"--out", "", common::ToolOption::ONE, "DIR", "a directory",
         "per picture and channel NN-NAME-cC.png (made if missing): target samples detected "
         "green, missed magenta, other samples detected (false positives) red, ignored samples "
         "grey, with a legend under the picture",
         "",
         [o](const Values& v, std::string*) {
             o->out = v[0];
             return true;
         }},
        SizeOption(o),
        FitOption(o),
        HelpOption(o),
        common::QuietOption(&o->quiet,
                            "no notes (an option that does nothing): the command's output "
                            "alone"),
        common::VersionOption(&o->version),
    };
}

// --out is optional here and names a single file, while for "test" and "scene" the same field
// holds a directory.
std::vector<common::ToolOption> ShowTable(CdtOptions* o) {
    return {
        TableOption(o, "show"),
        {"--out", "", common::ToolOption::ONE, "PICTURE.png", "a file",
         "draws the table as PNG (a name not ending in .png is refused): per channel its "
         "title and 4 rows of 8 panels, entry 0 at the top left, each labelled with its "
         "luminance range (Y 48-55); a panel spans Cr 0 to 255 left to right and Cb 0 to 255 "
         "bottom to top, as the labels beside and under them say",
         "",
         [o](const Values& v, std::string* error) {
             // PNG is the one format written: another name would hold PNG bytes.
             if (!EndsWithPng(v[0])) {
                 *error =
                     "--out " + v[0] + ": the drawing is written as PNG, so its name ends in .png";
                 return false;
             }
             // Reached only with a name that EndsWithPng accepts, so a wrong ending stops the run
             // during option parsing, before any table is read.
             o->out = v[0];
             return true;
         }},
        HelpOption(o),
        common::QuietOption(&o->quiet,
                            "no notes (an option that does nothing): the command's output "
                            "alone"),
        common::VersionOption(&o->version),
    };
}

// The name is printed into C++ source as the array's, so it is held to IsName here, where a bad
// one can still be reported as a bad option.
std::vector<common::ToolOption> SourceTable(CdtOptions* o) {
    return {
        TableOption(o, "source"),
        {"--name", "", common::ToolOption::ONE, "NAME", "a C++ name", "the array's name",
         "LEARNT_CHANNELS",
         [o](const Values& v, std::string* error) {
             if (!IsName(v[0])) {
                 *error = "--name " + v[0] + ": not a C++ name";
                 return false;
             }
             o->name = v[0];
             return true;
         }},
        HelpOption(o),
        common::QuietOption(&o->quiet,
                            "no notes (an option that does nothing): the command's output "
                            "alone"),
        common::VersionOption(&o->version),
    };
}

// How many frames of a scene, and the first one's delivery number.
const common::WholeRange SCENE_FRAMES_RANGE = {1, 1000000};

// Makes both --first and --frames, which differ in name, target and help. Each is checked by
// itself against the range: a first frame of 1000000 with 1000000 frames passes, and the last is
// then number 1999999.
common::ToolOption CountOption(const char* name, int64_t* target, const std::string& help,
                               const std::string& fallback) {
    // The function returned below outlives this call, so it captures this copy of the name by
    // value; target is captured as a pointer and must still be valid when the parser runs the
    // function.
    const std::string option = name;
    return {option,
            "",
            common::ToolOption::ONE,
            "N",
            "a whole number from " + common::RangeText(SCENE_FRAMES_RANGE),
            help + ", " + common::RangeText(SCENE_FRAMES_RANGE),
            fallback,
            [option, target](const Values& v, std::string* error) {
                // Help, value text, check and message all draw on SCENE_FRAMES_RANGE, so changing
                // the range there changes all of them.
                if (!common::ParseWholeNumber(v[0], SCENE_FRAMES_RANGE, target)) {
                    *error = option + " " + v[0] + ": a whole number from " +
                             common::RangeText(SCENE_FRAMES_RANGE);
                    return false;
                }
                return true;
            }};
}

// The one list without --table, since a scene is made from nothing but its options. Its --size
// takes the function out of SizeOption, so sizes are judged and refused just as for "learn" and
// "test", but the help differs because the pictures are twice the LAYER_H size given.
std::vector<common::ToolOption> SceneTable(CdtOptions* o) {
    return {
        {"--scene", "", common::ToolOption::ONE, "NAME",
         "a name (known scenes: " + sources::SceneNamesText() + ")",
         "the built-in scene: " + sources::SceneNamesText(), "ball",
         [o](const Values& v, std::string* error) {
             // The known names come from the sources module for the check, the help and the
             // message alike, so a scene added there is accepted here without a change.
             if (!sources::IsScene(v[0])) {
                 *error = "--scene: unknown scene '" + v[0] +
                          "' (known scenes: " + sources::SceneNamesText() + ")";
                 return false;
             }
             o->scene = v[0];
             return true;
         }},
        {"--list-scenes", "", common::ToolOption::FLAG, "", "",
         "print the built-in scenes, a line each with what it shows, and do nothing else", "",
         [o](const Values&, std::string*) {
             // Makes ParseCdtOptions return before it asks for --out, so "scene --list-scenes" is
             // complete by itself.
             o->listScenes = true;
             return true;
         }},
        CountOption("--first", &o->first,
                    "the first frame by its delivery number, as --record numbers them", "1"),
        CountOption("--frames", &o->frames, "how many frames", "1"),
        {"--size", "", common::ToolOption::ONE, "WxH", "WxH, e.g. 160x120",
         "LAYER_H size of the frames (" + common::FrameSizeRange() +
             "): the pictures are twice as wide and high",
         "160x120", SizeOption(o).apply},
        {"--out", "", common::ToolOption::ONE, "DIR", "a directory",
         "where they go (made if missing)", "",
         [o](const Values& v, std::string*) {
             o->out = v[0];
             return true;
         }},
        HelpOption(o),
        common::QuietOption(&o->quiet,
                            "no notes (an option that does nothing): the command's output "
                            "alone"),
        common::VersionOption(&o->version),
    };
}

// The last line answers for "source" and for any name not tested above. Both callers pass only
// names from COMMANDS: ParseCdtOptions refuses others first, and CdtUsage walks the rows.
std::vector<common::ToolOption> TableOf(const std::string& command, CdtOptions* o) {
    if (command == "scene") return SceneTable(o);
    if (command == "learn") return LearnTable(o);
    if (command == "test") return TestTable(o);
    if (command == "show") return ShowTable(o);
    return SourceTable(o);
}

std::string CommandList() {
    std::string list;
    // The comma goes before every name but the first, which gives "learn, test, show, source,
    // scene".
    for (const CommandHelp& command : COMMANDS)
        list += (list.empty() ? "" : ", ") + std::string(command.name);
    return list;
}

}  // namespace

std::vector<std::string> CdtCommands() {
    std::vector<std::string> names;
    for (const CommandHelp& command : COMMANDS) names.push_back(command.name);
    return names;
}

// On false, *error holds the message and *options may be partly filled, since the option functions
// write as they go; use it only after true. True can also mean that help, the version or the scene
// list was asked for, and then required options may be missing, so a caller has to look at those
// flags before the command.
bool ParseCdtOptions(int argc, char** argv, CdtOptions* options, std::string* error) {
    if (argc < 2) {
        *error = "which command? " + CommandList() + " (see --help)";
        return false;
    }
    // The command has to come first: in "--table t learn" the word "--table" is taken for the
    // command and refused as unknown.
    const std::string command = argv[1];
    // These are accepted in the command's place, and whatever follows them is not looked at.
    // options->command is left unset, unlike for "learn --help", where it is known which command
    // the help is for.
    if (command == "--help" || command == "-h" || command == "help") {
        options->help = true;
        return true;
    }
    if (command == "--version") {
        options->version = true;
        return true;
    }
    bool known = false;
    for (const CommandHelp& entry : COMMANDS) known = known || command == entry.name;
    if (!known) {
        *error = "unknown command '" + command + "': " + CommandList() + " (see --help)";
        return false;
    }
    options->command = command;
    // Only "learn" and "test" take operands. For the others the pointer is null, which also skips
    // the pair checks at the end.
    common::Operands* operands =
        command == "learn" || command == "test" ? &options->operands : nullptr;
    // Shifted by one so that the command takes the place of the program's name and the parser
    // begins with what follows it. Its message gets the command in front: "learn: --bit 3: a bit
    // is one of 1, 2, 4 ... 128".
    if (!common::ParseToolOptions(TableOf(command, options), argc - 1, argv + 1, operands, error)) {
        *error = command + ": " + *error;
        return false;
    }
    // Has to come before the checks for required options, or "learn --help" would fail for want of
    // --table.
    if (options->help || options->version || options->listScenes) return true;
    // Returns on its own, as "scene" has no --table and would be refused by the next check.
    if (command == "scene") {
        if (options->out.empty()) {
            *error = "scene needs --out DIR: where the pictures go";
            return false;
        }
        return true;
    }
    if (options->table.empty()) {
        *error = command + " needs --table FILE";
        return false;
    }
    // "test" may leave the channel out, meaning every one in use; "learn" has to know which record
    // to write.
    if (command == "learn" && options->channel < 0) {
        *error = "learn needs --channel N (0 to 7)";
        return false;
    }
    if (command == "learn" && options->bit == 0) {
        *error = "learn needs --bit B (1, 2, 4 ... 128)";
        return false;
    }
    if (operands != nullptr) {
        // Tested before the pairing, because 0 is even and would pass as complete pairs.
        if (options->operands.empty()) {
            *error = command + " needs PICTURE MASK pairs";
            return false;
        }
        // Only the number of operands is checked. For "a.png a-mask.png b.png" the message names
        // b.png, the last one; if the mask left out belongs to an earlier picture, it is still the
        // last operand that is named.
        if (options->operands.size() % 2 != 0) {
            *error = options->operands.back() + ": a picture without its mask";
            return false;
        }
    }
    return true;
}

// An empty command gives the usage of every command, a known one only its own part. A name not in
// COMMANDS matches no row and leaves the head, the notes on values and the statuses.
std::string CdtUsage(const std::string& command) {
    std::string usage = std::string(USAGE_HEAD) + common::OPTION_VALUES_HELP;
    for (const CommandHelp& entry : COMMANDS) {
        if (!command.empty() && command != entry.name) continue;
        // TableOf needs a CdtOptions for its functions to point to, though only the texts are
        // wanted here. A fresh one for each row keeps the caller's options out of it.
        CdtOptions unused;
        usage += "\n" + std::string(entry.synopsis) + "\n";
        // The command's description is passed off as an option without a name, so that
        // ToolOptionsHelp lays it out as it does the options' help. It has no function to call, so
        // this entry must never reach ParseToolOptions.
        common::ToolOption what = {"", "",     common::ToolOption::FLAG, "", "", entry.what,
                                   "", nullptr};
        usage += common::ToolOptionsHelp({what});
        usage += common::ToolOptionsHelp(TableOf(entry.name, &unused));
    }
    return usage + "\n" +
           common::ToolStatusesHelp({{"0", "done"},
                                     {"1", "an input could not be read or an output not written"},
                                     {"2", "a bad option"}});
}

}  // namespace cdt
