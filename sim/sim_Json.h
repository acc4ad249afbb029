/*
 * Builds JSON by appending to one string, with a single flag deciding where commas go. Calls
 * chain: beginObject().integer("a", 1).integer("b", 2).endObject() gives {"a":1,"b":2}. Balanced
 * brackets, and keys inside objects but not arrays, are up to the caller.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

namespace sim {

// A one-line JSON writer: enough for the runner's state, with numbers printed
// the same way on every run and non-finite numbers written as null.
class Json {
public:
    Json& beginObject(const char* key = nullptr) { return open(key, '{'); }
    Json& endObject() { return close('}'); }
    Json& beginArray(const char* key = nullptr) { return open(key, '['); }
    Json& endArray() { return close(']'); }

    Json& number(const char* key, double v) {
        prefix(key);
        if (!std::isfinite(v)) {
            out_ += "null";
        } else {
            char buf[40];
            // Nine significant digits tell any two floats apart; a double may lose digits.
            std::snprintf(buf, sizeof buf, "%.9g", v);
            out_ += buf;
        }
        return *this;
    }
    Json& integer(const char* key, long long v) {
        prefix(key);
        out_ += std::to_string(v);
        return *this;
    }
    Json& boolean(const char* key, bool v) {
        prefix(key);
        out_ += v ? "true" : "false";
        return *this;
    }
    Json& string(const char* key, const std::string& v) {
        prefix(key);
        out_ += '"';
        for (const char c : v) {
            // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a
            // control character.
            const unsigned char u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out_ += buf;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    Json& open(const char* key, char bracket) {
        prefix(key);
        out_ += bracket;
        first_ = true;
        return *this;
    }
    Json& close(char bracket) {
        out_ += bracket;
        // Whatever follows a closed container needs a comma, even when that container was empty:
        // [[],[]].
        first_ = false;
        return *this;
    }
    // The flag is cleared before the key, so the next sibling gets its comma.
    void prefix(const char* key) {
        if (!first_) out_ += ',';
        first_ = false;
        if (key) {
            out_ += '"';
            out_ += key; // keys are plain identifiers
            out_ += "\":";
        }
    }
    std::string out_;
    bool first_ = true;
};

} // namespace sim
