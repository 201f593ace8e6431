#pragma once
// GL names waiting for the renderer to delete them (internal to engine/render).
#include <vector>

#include "engine/render/gpu_resource.h"

namespace engine {

struct GpuGarbage {
    std::vector<GpuNames> meshes;
    std::vector<GpuNames> textures;
    static GpuGarbage& Get();
};

}  // namespace engine
