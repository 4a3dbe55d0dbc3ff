// A strict little JSON reader for checking the runner's frame log: every
// line must be one complete JSON value, and the test reads its fields.
#ifndef VEDROLUX_TESTS_E2E_JSONVALUE_H
#define VEDROLUX_TESTS_E2E_JSONVALUE_H

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testjson {

// One struct serves all kinds of value: kind says which member was filled, and the others keep
// their defaults. Reading the wrong member therefore gives false, 0 or an empty string or
// container instead of failing, so a test that cares about the type must look at kind.
struct Value {
    enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Value> items;
    std::map<std::string, Value> fields;

    // Tells a field that is missing from one given as null, which operator[] reads alike.
    bool Has(const std::string& name) const { return fields.count(name) != 0; }
    // A missing field reads as null.
    const Value& operator[](const std::string& name) const {
        // One shared null outlives the call, so the reference stays valid and lookups can be
        // chained: v["a"]["b"] is null when "a" is missing. The lookup uses find and adds no
        // entry, so Has still answers truly afterwards.
        static const Value none;
        auto found = fields.find(name);
        return found == fields.end() ? none : found->second;
    }
    bool IsNull() const { return kind == NUL; }
    // Cuts towards zero, so 12.9 gives 12. A value that is no number gives 0, so a missing field
    // passes for an expected 0 unless Has is asked too.
    long long Int() const { return static_cast<long long>(number); }
};

// Reads the text once from left to right by recursive descent. The Parse methods share the cursor
// at_: each starts on the first character of its piece and on success leaves at_ just after it. A
// failure rolls nothing back, so both the cursor and the half-filled Value are then useless.
class Parser {
  public:
    // Only a reference to the text is kept, so the string must outlive the parser.
    explicit Parser(const std::string& text) : text_(text) {}

    // False unless the whole text is one JSON value (spaces around allowed).
    bool Parse(Value* value) {
        Space();
        if (!ParseValue(value)) return false;
        // Without this last step and the end check, "1 2" would pass as the value 1.
        Space();
        return at_ == text_.size();
    }

  private:
    void Space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Moves at_ only on a match, so ParseValue can try one word after another from the same place.
    // compare stops at the end of the text, so a cut "tru" is simply unequal. It throws if at_ is
    // past the end, which ParseValue's first check rules out.
    bool Literal(const char* word) {
        const std::string w(word);
        if (text_.compare(at_, w.size(), w) != 0) return false;
        at_ += w.size();
        return true;
    }
    bool ParseValue(Value* value) {
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') return ParseObject(value);
        if (c == '[') return ParseArray(value);
        if (c == '"') {
            value->kind = Value::STRING;
            return ParseString(&value->text);
        }
        if (Literal("true")) {
            value->kind = Value::BOOL;
            value->boolean = true;
            return true;
        }
        // boolean is left alone here, and kind for null below: both count on the Value coming in
        // fresh with its defaults.
        if (Literal("false")) {
            value->kind = Value::BOOL;
            return true;
        }
        if (Literal("null")) return true;
        return ParseNumber(value);
    }
    // Checks the form by hand before strtod sees it, since strtod alone would also take "+1",
    // ".5", "1." or "0x10", none of which is JSON.
    bool ParseNumber(Value* value) {
        const size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        // The cast matters: a plain char may be negative, and isdigit is undefined for negative
        // values other than EOF.
        if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_])))
            return false;
        // No leading zeros.
        if (text_[at_] == '0' && at_ + 1 < text_.size() &&
            std::isdigit(static_cast<unsigned char>(text_[at_ + 1])))
            return false;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_])))
                return false;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
                ++at_;
        }
        value->kind = Value::NUMBER;
        // strtod gets a copy of just the characters checked above, so it cannot read on into the
        // rest of the line.
        value->number = std::strtod(text_.substr(start, at_ - start).c_str(), nullptr);
        return true;
    }
    // Expects at_ on the opening quote and skips it unchecked, so callers must have seen it. The
    // characters are appended to out, which should start empty.
    bool ParseString(std::string* out) {
        ++at_;
        while (at_ < text_.size()) {
            // Unsigned, or the UTF-8 bytes from 0x80 up could count as negative and be refused as
            // control characters below.
            const unsigned char c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') {
                *out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    *out += e;
                    break;
                case 'n':
                    *out += '\n';
                    break;
                case 't':
                    *out += '\t';
                    break;
                case 'r':
                    *out += '\r';
                    break;
                case 'b':
                    *out += '\b';
                    break;
                case 'f':
                    *out += '\f';
                    break;
                case 'u': {
                    // at_ is already past the u, so four more characters must remain before the
                    // loop may read them.
                    if (at_ + 4 > text_.size()) return false;
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const char h = text_[at_++];
                        if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
                        const int digit =
                            std::isdigit(static_cast<unsigned char>(h))
                                ? h - '0'
                                : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10;
                        code = code * 16 + static_cast<unsigned>(digit);
                    }
                    // Kept as UTF-8 (the checks need no surrogate pairs).
                    if (code < 0x80) {
                        *out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        *out += static_cast<char>(0xC0 | (code >> 6));
                        *out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        *out += static_cast<char>(0xE0 | (code >> 12));
                        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        *out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default:
                    return false;
            }
        }
        // The text ended before a closing quote.
        return false;
    }
    bool ParseArray(Value* value) {
        value->kind = Value::ARRAY;
        ++at_;
        Space();
        // The empty array is settled here because the loop demands a value after the bracket and
        // after each comma; that is also what refuses "[1,]".
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            Value item;
            Space();
            if (!ParseValue(&item)) return false;
            value->items.push_back(item);
            Space();
            if (at_ >= text_.size()) return false;
            if (text_[at_] == ']') {
                ++at_;
                return true;
            }
            if (text_[at_++] != ',') return false;
        }
    }
    bool ParseObject(Value* value) {
        value->kind = Value::OBJECT;
        ++at_;
        Space();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            Space();
            std::string name;
            // The order of the tests counts: the quote must be seen before ParseString runs, since
            // it skips that character without looking.
            if (at_ >= text_.size() || text_[at_] != '"' || !ParseString(&name)) return false;
            // A name twice is not what a log line should hold.
            if (value->fields.count(name) != 0) return false;
            Space();
            if (at_ >= text_.size() || text_[at_++] != ':') return false;
            Space();
            // fields[name] makes the entry and the value is parsed straight into it. The duplicate
            // check above ensures that this entry is fresh, as ParseValue needs.
            if (!ParseValue(&value->fields[name])) return false;
            Space();
            if (at_ >= text_.size()) return false;
            if (text_[at_] == '}') {
                ++at_;
                return true;
            }
            if (text_[at_++] != ',') return false;
        }
    }

    const std::string& text_;
    size_t at_ = 0;
};

// Pass a fresh Value: strings and array items are added to what it already holds, and a leftover
// field would be taken for a duplicate.
inline bool Parse(const std::string& text, Value* value) { return Parser(text).Parse(value); }

}  // namespace testjson

#endif
