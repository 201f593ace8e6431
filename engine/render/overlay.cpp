/*
 * Keeps a list of non-owning source pointers, without nulls or duplicates, and fills a cleared
 * batch from them in registration order.
 */
#include "engine/render/overlay.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<OverlaySource*>& List() {
    static std::vector<OverlaySource*> sources;
    return sources;
}
}  // namespace

void Overlay::AddSource(OverlaySource* source) {
    if (source && std::find(List().begin(), List().end(), source) == List().end()) List().push_back(source);
}

void Overlay::RemoveSource(OverlaySource* source) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), source), l.end());
}

const std::vector<OverlaySource*>& Overlay::Sources() {
    return List();
}

void Overlay::Collect(OverlayBatch& batch) {
    batch.Clear();
    // A source may unregister another while filling; walk a copy.
    std::vector<OverlaySource*> sources = List();
    // Each pointer is looked up in the live list again before use, since a source removed during
    // the walk may already be destroyed.
    for (OverlaySource* s : sources)
        if (std::find(List().begin(), List().end(), s) != List().end()) s->FillOverlay(batch);
}

}  // namespace engine
