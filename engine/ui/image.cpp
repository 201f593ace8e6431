#include "engine/ui/image.h"

#include <utility>

namespace engine {

void Image::AddQuads(const GraphicDrawContext& ctx, OverlayBatch& out) const {
    Color c = Tinted(ctx);
    if (c.a <= 0.f) return;
    Rect2D r = ctx.screenRect;
    Vec2 uv0 = d_.sprite.uvMin, uv1 = d_.sprite.uvMax;
    if (d_.fill == ImageFill::Horizontal) {
        if (d_.fillAmount <= 0.f) return;
        // The fill grows from the image's own left edge, which a mirrored image shows on the right.
        float w = r.width() * d_.fillAmount;
        if (ctx.flipX)
            r.min.x = r.max.x - w;
        else
            r.max.x = r.min.x + w;
        uv1.x = uv0.x + (uv1.x - uv0.x) * d_.fillAmount;
    }
    if (ctx.flipX) std::swap(uv0.x, uv1.x);
    if (ctx.flipY) std::swap(uv0.y, uv1.y);
    OverlayQuad q;
    q.min = r.min;
    q.max = r.max;
    q.uvMin = uv0;
    q.uvMax = uv1;
    q.color = c;
    q.texture = d_.sprite.texture;
    out.Add(q);
}

}  // namespace engine
