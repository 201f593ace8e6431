#include "app/heap_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void TuneHeap() {
#if defined(__GLIBC__)
    // Big blocks (pictures, render targets, the software rasteriser's buffers) come and go with scenes
    // and screen sizes. glibc otherwise raises its mapping threshold to the largest block freed, so
    // later big blocks land in the heap and leave holes it keeps for good: the run grows day after day.
    // Mapped on their own they go back when freed; the generous trim threshold keeps the heap's top
    // from being handed back and taken again every frame.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
}

}  // namespace app
