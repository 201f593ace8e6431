#pragma once
// The renderer's lists of live drawables. Components add themselves when enabled and leave when
// disabled, so the renderer never walks the whole world; a copied component starts outside.
#include <vector>

namespace engine {

class ListSlot {
public:
    ListSlot() = default;
    ListSlot(const ListSlot&) {}
    ListSlot& operator=(const ListSlot&) { return *this; }
    bool listed() const { return index_ >= 0; }

private:
    template <class>
    friend class RenderList;
    int index_ = -1;
};

// T has a member `ListSlot renderSlot_` and befriends RenderList<T>. Order is not kept.
template <class T>
class RenderList {
public:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) {
        ListSlot& s = item->renderSlot_;
        if (s.index_ >= 0) return;
        s.index_ = int(Items().size());
        Items().push_back(item);
    }
    static void Remove(T* item) {
        ListSlot& s = item->renderSlot_;
        if (s.index_ < 0) return;
        auto& v = Items();
        T* last = v.back();
        v[size_t(s.index_)] = last;
        last->renderSlot_.index_ = s.index_;
        v.pop_back();
        s.index_ = -1;
    }
};

}  // namespace engine
