#pragma once
// Bookkeeping for GL objects owned by data that lives without a context (meshes, textures).
// Every renderer starts a new epoch: names uploaded under an older context are stale and are
// uploaded again rather than used or deleted.
#include <cstdint>

namespace engine {

struct GpuNames {
    uint32_t a = 0, b = 0, c = 0;  // e.g. vertex array, vertex buffer, index buffer
    uint64_t epoch = 0;
    uint64_t revision = 0;  // revision of the data they hold
    int copies = 0;         // meshes: side-by-side copies uploaded
};

namespace gpu {
uint64_t CurrentEpoch();  // 0 while no renderer is alive
uint64_t BeginEpoch();    // a renderer starts
void EndEpoch();          // the renderer goes; nothing current until the next one
// Queues names for deletion by the renderer of their epoch (a destructor may run without a context).
void ReleaseMesh(const GpuNames& names);
void ReleaseTexture(const GpuNames& names);
}  // namespace gpu

}  // namespace engine
