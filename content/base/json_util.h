#pragma once
// Reading content files: parse errors and missing or mistyped fields become a ContentError that
// names the file and the field.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/base/content_error.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace content {

using Json = nlohmann::json;

// A field of a JSON object, with the path used in error messages ("days[1].junk[3].weight").
class Field {
public:
    Field(const Json& value, std::string file, std::string path)
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    static Field ReadFile(const std::string& path);

    bool Has(const std::string& key) const;
    Field operator[](const std::string& key) const;
    Field operator[](size_t index) const;
    size_t size() const;  // arrays only

    [[noreturn]] void Fail(const std::string& problem) const;

    std::string String() const;
    float Number() const;
    float Number(float min, float max) const;
    int Int() const;
    int Int(int min, int max) const;
    bool Bool() const;
    engine::Vec2 Vec2() const;
    engine::Vec3 Vec3() const;
    // "#rrggbb" or "#rrggbbaa".
    engine::Color Color() const;

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const Json& json() const { return *value_; }

private:
    void Expect(bool ok, const char* what) const;
    const Json* value_;
    std::string file_;
    std::string path_;
    std::shared_ptr<Json> owned_;
};

}  // namespace content
