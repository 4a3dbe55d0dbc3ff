// The JSON the tools write, read with nlohmann-json, strictly: one whole
// value, and no name twice in an object (the library would keep the last
// silently, and a line that says a figure twice says it wrongly once).
#ifndef VEDROLUX_TESTS_E2E_JSON_H
#define VEDROLUX_TESTS_E2E_JSON_H

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace testjson {

using Value = nlohmann::json;

// False unless the whole text is one JSON value with no name twice.
inline bool Parse(const std::string& text, Value* value) {
    std::vector<std::set<std::string>> names;
    bool twice = false;
    *value = Value::parse(
        text,
        [&](int, Value::parse_event_t event, Value& parsed) {
            if (event == Value::parse_event_t::object_start) {
                names.emplace_back();
            } else if (event == Value::parse_event_t::object_end) {
                names.pop_back();
            } else if (event == Value::parse_event_t::key &&
                       !names.back().insert(parsed.get<std::string>()).second) {
                twice = true;
            }
            return true;
        },
        false);
    return !value->is_discarded() && !twice;
}

}  // namespace testjson

#endif
