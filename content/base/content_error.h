#pragma once
// Broken content: what every loader throws, the message naming the file and what is wrong with it.
#include <stdexcept>

namespace content {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace content
