#include "engine/render/gpu_resource.h"

#include <vector>

#include "engine/render/gpu_garbage.h"

namespace engine {

namespace {
uint64_t g_epoch = 0;      // current renderer's generation, 0 when none
uint64_t g_lastEpoch = 0;  // last one handed out
}  // namespace

GpuGarbage& GpuGarbage::Get() {
    static GpuGarbage g;
    return g;
}

namespace gpu {
uint64_t CurrentEpoch() {
    return g_epoch;
}
uint64_t BeginEpoch() {
    g_epoch = ++g_lastEpoch;
    return g_epoch;
}
void EndEpoch() {
    g_epoch = 0;
    GpuGarbage::Get().meshes.clear();
    GpuGarbage::Get().textures.clear();
}
// Names of another context (or of none) are simply forgotten: that context took them along.
void ReleaseMesh(const GpuNames& names) {
    if (g_epoch != 0 && names.epoch == g_epoch && names.a) GpuGarbage::Get().meshes.push_back(names);
}
void ReleaseTexture(const GpuNames& names) {
    if (g_epoch != 0 && names.epoch == g_epoch && names.a) GpuGarbage::Get().textures.push_back(names);
}
}  // namespace gpu

}  // namespace engine
