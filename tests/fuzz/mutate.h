#pragma once
// Seeded mutations of a valid input, for tests that feed parsers what a damaged file or a hostile
// user could hand them. The same seed gives the same inputs, so a failure repeats.
#include <random>
#include <string>

namespace fuzz {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    // One to four edits of `text`: bytes replaced, inserted, deleted or repeated, or a token known to
    // trouble number and text readers dropped in.
    std::string Mutate(std::string text) {
        static const char* const tokens[] = {
            "0x1p4",       "1e999", "-1e999", "1e-999", "nan", "-", "+", ".",  "99999999999999999999",
            "-2147483649", "0",     "-1",     "{",      "}",   "[", "]", "\"", ",",
            ":",           "null",  "true",   "\t",     ""};  // "" stands for a NUL byte
        int edits = Pick(1, 4);
        for (int i = 0; i < edits; ++i) {
            size_t at = text.empty() ? 0 : size_t(Pick(0, int(text.size()) - 1));
            switch (Pick(0, 4)) {
                case 0:
                    if (!text.empty()) text[at] = char(Pick(0, 255));
                    break;
                case 1:
                    text.insert(at, 1, char(Pick(0, 255)));
                    break;
                case 2:
                    text.erase(at, size_t(Pick(1, 16)));
                    break;
                case 3:
                    text.insert(at, text.substr(at, size_t(Pick(1, 32))));
                    break;
                default: {
                    const char* t = tokens[Pick(0, int(sizeof tokens / sizeof *tokens) - 1)];
                    text.insert(at, *t ? std::string(t) : std::string(1, '\0'));
                }
            }
        }
        return text;
    }

private:
    int Pick(int min, int max) { return std::uniform_int_distribution<int>(min, max)(rng_); }
    std::mt19937 rng_;
};

}  // namespace fuzz
