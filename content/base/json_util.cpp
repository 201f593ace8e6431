/*
 * Reads content files strictly: each value is checked when it is asked for, and a wrong one throws
 * an error naming the file and the path to the field. ReadFile parses the text while a small
 * tracker follows the parser, so that errors raised during parsing can name their place too. What
 * it returns is a view of the top value; indexing gives views of inner values with a longer path.
 * The views share ownership of the parsed document, so an inner one may outlive the outer.
 */
#include "content/base/json_util.h"

#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/file_read.h"

namespace content {

namespace {
// Where the parser is, so that a value it cannot hold (1e999) is reported at its field.
class ParsePath {
public:
    explicit ParsePath(std::string file) : file_(std::move(file)) {}

    // Called by the parser for each event; the true it returns keeps the value. In {"a": [1,
    // 1e999]} the key sets "a", the array opens at index 0 and the 1 moves it to 1. The second
    // number fails before its event, so Path still says a[1].
    bool Step(Json::parse_event_t event, const Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
                frames_.push_back({false, "", 0, {}});
                break;
            case E::array_start:
                frames_.push_back({true, "", 0, {}});
                break;
            case E::key:
                if (!frames_.empty() && parsed.is_string()) {
                    Frame& f = frames_.back();
                    f.key = parsed.get<std::string>();
                    // The parser keeps the last of two equal keys; a designer meant one of them.
                    if (!f.keys.insert(f.key).second)
                        throw ContentError(file_ + ": " + Path() + ": the key \"" + f.key +
                                           "\" is given twice in one object");
                }
                break;
            case E::object_end:
            case E::array_end:
                // The closed frame goes first, because the container itself was an element of its
                // parent and it is the parent's index that must advance.
                if (!frames_.empty()) frames_.pop_back();
                Next();
                break;
            case E::value:
                Next();
                break;
        }
        return true;
    }

    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.array) {
                path += '[';
                path += std::to_string(f.index);
                path += ']';
            } else if (!f.key.empty()) {
                // An object whose first key has not come yet adds nothing to the path.
                if (!path.empty()) path += '.';
                path += f.key;
            }
        }
        return path.empty() ? "top level" : path;
    }

private:
    struct Frame {
        bool array;
        std::string key;
        size_t index;
        // Kept per object, so the same key may appear in different objects.
        std::set<std::string> keys;  // of an object, so far
    };
    // Only arrays count; an object's place is named by its next key.
    void Next() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
    std::string file_;
};
}  // namespace

Field Field::ReadFile(const std::string& path) {
    // A plain file within a cap far above any content file: a device or a FIFO named as content
    // would hang or exhaust memory.
    constexpr size_t kMaxContentBytes = size_t(16) << 20;
    struct stat st;
    // Folders are told apart first to give a clearer message. If stat itself fails, the read below
    // reports the problem.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw ContentError(path + ": is a folder");
    std::string text, error;
    if (!engine::ReadRegularFile(path, kMaxContentBytes, text, error))
        throw ContentError(path + ": " +
                           (error.rfind("cannot be read", 0) == 0 ? std::string("cannot be read") : error));
    auto json = std::make_shared<Json>();
    ParsePath where(path);
    // The duplicate-key error from the tracker is not one of the library's exceptions, so it
    // passes both handlers unchanged.
    try {
        *json = Json::parse(text, [&where](int, Json::parse_event_t event, Json& parsed) {
            return where.Step(event, parsed);
        });
    } catch (const Json::parse_error& e) {
        // The library's message carries the line and column.
        std::string what = e.what();
        // Drops the library's bracketed prefix and keeps the text from "parse error" on.
        auto at = what.find("parse error");
        throw ContentError(path + ": " + (at == std::string::npos ? what : what.substr(at)));
    } catch (const Json::exception& e) {
        // A number beyond what can be held: the library names the text it could not read.
        std::string what = e.what();
        // The library quotes the number, as in '1e999'. Without a pair of quotes the message falls
        // back to "a number".
        auto from = what.find('\''), to = what.rfind('\'');
        std::string number =
            from != std::string::npos && to > from ? what.substr(from + 1, to - from - 1) : "";
        throw ContentError(path + ": " + where.Path() + ": " + (number.empty() ? "a number" : number) +
                           " is out of range");
    }
    Field f(*json, path, "");
    // The view only points into the document; this share keeps it alive after the function
    // returns.
    f.owned_ = json;
    return f;
}

// Always throws, so the checks in this file go on without a return after calling it.
void Field::Fail(const std::string& problem) const {
    throw ContentError(file_ + ": " + (path_.empty() ? std::string("top level") : path_) + ": " + problem);
}

void Field::Expect(bool ok, const char* what) const {
    if (!ok) Fail(std::string("expected ") + what);
}

// A value that is not an object answers false instead of failing. A key set to null counts as
// present.
bool Field::Has(const std::string& key) const {
    return value_->is_object() && value_->contains(key);
}

Field Field::operator[](const std::string& key) const {
    Expect(value_->is_object(), "an object");
    std::string path = path_.empty() ? key : path_ + "." + key;
    // Checked here because the library's own lookup does not report a missing key. The temporary
    // view exists only to carry the full path, such as mesh.shaft, into the message.
    if (!value_->contains(key)) {
        Field missing(*value_, file_, path);
        missing.Fail("missing");
    }
    Field f((*value_)[key], file_, path);
    // Lets chains such as root["mesh"]["shaft"] outlive the views in between.
    f.owned_ = owned_;
    return f;
}

Field Field::operator[](size_t index) const {
    Expect(value_->is_array(), "an array");
    std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= value_->size()) {
        Field missing(*value_, file_, path);
        missing.Fail("missing");
    }
    Field f((*value_)[index], file_, path);
    f.owned_ = owned_;
    return f;
}

// Fails on anything but an array, so a loop over the size also rejects an object or a single
// number.
size_t Field::size() const {
    Expect(value_->is_array(), "an array");
    return value_->size();
}

std::string Field::String() const {
    Expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

float Field::Number() const {
    Expect(value_->is_number(), "a number");
    double v = value_->get<double>();
    // Tested as a double before narrowing: 1e39 fits a double but not a float, and converting it
    // would be undefined.
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) {
        std::ostringstream s;
        s << v << " is out of range";
        Fail(s.str());
    }
    return float(v);
}

float Field::Number(float min, float max) const {
    float v = Number();
    // Both ends are allowed. The value is already a float here, so 0.01 in the file equals a bound
    // of 0.01f.
    if (v < min || v > max) {
        std::ostringstream s;
        s << v << " is outside " << min << " to " << max;
        Fail(s.str());
    }
    return v;
}

int Field::Int() const {
    // Goes by how the number is written: 3 passes, 3.0 does not.
    Expect(value_->is_number_integer(), "a whole number");
    // An unsigned value above the signed 64-bit range could turn negative when converted and slip
    // through. It is held at the maximum instead, which the 32-bit check then refuses.
    int64_t v = value_->is_number_unsigned() && value_->get<uint64_t>() > uint64_t(INT64_MAX)
                    ? INT64_MAX
                    : value_->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Fail(std::to_string(v) + " is too large");
    return int(v);
}

int Field::Int(int min, int max) const {
    int v = Int();
    if (v < min || v > max)
        Fail(std::to_string(v) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

bool Field::Bool() const {
    Expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

engine::Vec2 Field::Vec2() const {
    Expect(value_->is_array() && value_->size() == 2, "two numbers");
    // Elements are read through the index operator, so a bad one is reported with its position, as
    // in scaleRange[1]. Braces evaluate left to right, so the first bad one is named.
    return {(*this)[0].Number(), (*this)[1].Number()};
}

engine::Vec3 Field::Vec3() const {
    Expect(value_->is_array() && value_->size() == 3, "three numbers");
    return {(*this)[0].Number(), (*this)[1].Number(), (*this)[2].Number()};
}

engine::Color Field::Color() const {
    std::string s = String();
    // Reads two digits, the high one first: "6b" becomes 6, then 6 * 16 + 11 = 107, which gives
    // 107 / 255, about 0.42.
    auto hex = [&](size_t at) -> float {
        unsigned v = 0;
        for (size_t i = at; i < at + 2; ++i) {
            char c = s[i];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        return float(v) / 255.f;
    };
    // The length is checked before any digit is read, so the helper cannot run past the end of the
    // string.
    if (s.size() != 7 && s.size() != 9) Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    if (s[0] != '#') Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // Without a fourth pair the colour is opaque.
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
}

}  // namespace content
