#pragma once

namespace app {

// Sets how the C library's allocator holds memory for a long session (a no-op where it is not glibc's).
void TuneHeap();

}  // namespace app
