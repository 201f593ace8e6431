#pragma once
// ferrous --check-content DIR: the designer's check, without a window, a store or a frame.
#include <string>

namespace app {

// Prints each problem on standard error; 0 only when the content is sound.
int CheckContent(const std::string& contentDir);

}  // namespace app
