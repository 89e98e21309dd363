/*
 * Lays out the interface trees and finds the objects under a point. Update flattens the active top
 * canvases into snapshots, parents before children, and compares them with the baseline of the
 * last pass; Pass runs only when they, the version or the screen size differ. Pass sizes the
 * canvas roots, lets the layout groups arrange their children, then fills nodes with corners,
 * bounds and graphics. Hit tests and GetWorldCorners call Update first, so they read a layout that
 * fits the current state.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Not owned; while it is null, Current hands out a static fallback.
CanvasLayout* currentLayout = nullptr;

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The result applies local first and this second, so a parent's map goes on the left. A parent
    // with scale 2 and tx 10 and a child with tx 5 give tx = 2 * 5 + 10 = 20.
    Affine Then(const Affine& local) const { // this * local
        return {a * local.a + c * local.b, b * local.a + d * local.b, a * local.c + c * local.d,
                b * local.c + d * local.d, a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
};

Affine LocalAffine(const Transform& t) {
    // Interface rotation is about z only; 2*atan2(z, w) reads it without Euler decomposition.
    const Quaternion& q = t.localRotation;
    const float angle = (q.x == 0 && q.y == 0) ? 2.0f * std::atan2(q.z, q.w) : q.eulerAngles().z * Mathf::Deg2Rad;
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    const float sx = t.localScale.x;
    const float sy = t.localScale.y;
    // Scale acts before rotation: with a scale of (2, 1) and a quarter turn, the point (1, 0) goes
    // to (0, 2) before the translation.
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.localPosition.x, t.localPosition.y};
}

template <class C>
C* FirstEnabled(const GameObject& obj) {
    for (std::size_t i = 1; i < obj.componentCount(); ++i)
        if (auto* c = dynamic_cast<C*>(&obj.GetComponentAt(i)); c && c->enabled()) return c;
    return nullptr;
}

// The search begins at the parent, so a canvas never finds itself. A disabled canvas is passed
// over, which lets an enabled one below it count as a top canvas.
Canvas* ParentCanvas(const GameObject& obj) {
    for (const GameObject* o = obj.parent(); o; o = o->parent())
        if (Canvas* c = FirstEnabled<Canvas>(*o)) return c;
    return nullptr;
}

} // namespace

CanvasLayout& CanvasLayout::Current() {
    static CanvasLayout fallback;
    return currentLayout ? *currentLayout : fallback;
}

// Returns the layout that was current, so a caller can put it back.
CanvasLayout* CanvasLayout::SetCurrent(CanvasLayout* layout) {
    CanvasLayout* previous = currentLayout;
    currentLayout = layout;
    return previous;
}

void CanvasLayout::Register(Canvas& canvas) {
    Ref<Canvas> r(&canvas);
    // Registering twice keeps one entry; a second would lay the same tree out twice.
    if (std::find(canvases.begin(), canvases.end(), r) == canvases.end()) canvases.push_back(r);
    Invalidate();
}

void CanvasLayout::Unregister(Canvas& canvas) {
    std::erase(canvases, Ref<Canvas>(&canvas));
    Invalidate();
}

namespace {
// One entry per object and map: a later component on the same object replaces the earlier one.
template <class M, class C>
void Put(M& map, C& c) {
    map[&c.gameObject()] = &c;
}
// Removes the entry only while it still points at c. If a second component has taken over the
// object's entry, dropping the first leaves the second in place.
template <class M, class C>
void Drop(M& map, C& c) {
    auto it = map.find(&c.gameObject());
    if (it != map.end() && it->second == &c) map.erase(it);
}
} // namespace

void CanvasLayout::Register(Graphic& g) { Put(graphics, g), Invalidate(); }
void CanvasLayout::Unregister(Graphic& g) { Drop(graphics, g), Invalidate(); }
void CanvasLayout::Register(LayoutGroup& g) { Put(groups, g), Invalidate(); }
void CanvasLayout::Unregister(LayoutGroup& g) { Drop(groups, g), Invalidate(); }
void CanvasLayout::Register(LayoutElement& e) { Put(elements, e), Invalidate(); }
void CanvasLayout::Unregister(LayoutElement& e) { Drop(elements, e), Invalidate(); }

LayoutElement* CanvasLayout::ElementOf(const GameObject& object) const {
    auto it = elements.find(&object);
    return it == elements.end() ? nullptr : it->second;
}

// Walks the trees depth first with an explicit stack. A parent gets its index before its children
// are pushed, so parent < index holds for each entry, and Pass relies on that.
void CanvasLayout::Collect() {
    current.clear();
    currentCanvas.clear();
    // Must come before the loop below, which uses Get() without a null test.
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c; });
    // Top canvases in drawing order: sorting order, then hierarchy order of registration.
    std::vector<Canvas*> tops;
    for (const auto& r : canvases) {
        Canvas* c = r.Get();
        if (c->isActiveAndEnabled() && !ParentCanvas(c->gameObject())) tops.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their order of registration.
    std::stable_sort(tops.begin(), tops.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<std::pair<RectTransform*, int>> stack;
    for (Canvas* canvas : tops) {
        auto* root = dynamic_cast<RectTransform*>(&canvas->transform());
        if (!root) continue;
        stack.clear();
        stack.emplace_back(root, -1);
        while (!stack.empty()) {
            auto [rt, parent] = stack.back();
            stack.pop_back();
            const int index = static_cast<int>(current.size());
            currentCanvas.push_back(canvas);
            Snapshot s{}; // value-initialised: padding-free and compared as bytes
            s.rect = rt;
            // The handle tells a new rect from an old one that lived at the same address, which
            // the pointer alone could not.
            s.handleIndex = rt->HandleIndex();
            s.handleGeneration = rt->HandleGeneration();
            s.parent = parent;
            s.anchorMin = rt->anchorMin;
            s.anchorMax = rt->anchorMax;
            s.anchoredPosition = rt->anchoredPosition;
            s.sizeDelta = rt->sizeDelta;
            s.pivot = rt->pivot;
            s.localPosition = rt->localPosition;
            s.localScale = rt->localScale;
            s.localRotation = rt->localRotation;
            current.push_back(s);
            // Children pushed in reverse so they come off the stack in order.
            const auto& kids = rt->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                // Skips the whole subtree, since its children are never pushed.
                if (!(*it)->gameObject().activeSelf()) continue;
                // An exact type test: much cheaper than a cast, and nothing derives from RectTransform.
                if (typeid(**it) == typeid(RectTransform)) stack.emplace_back(static_cast<RectTransform*>(*it), index);
            }
        }
    }
}

void CanvasLayout::Update() {
    // The 20 floats are five Vector2, two Vector3 and one Quaternion. A new field in Snapshot has
    // to be added to this sum and filled in Collect, and in the refresh after Pass if a pass can
    // change it.
    static_assert(sizeof(Snapshot) == 8 + 4 * 4 + 4 * 20, "snapshots must have no padding to compare as bytes");
    if (Screen::width() != screenWidth || Screen::height() != screenHeight) {
        screenWidth = Screen::width();
        screenHeight = Screen::height();
        ++version;
    }
    Collect();
    // Bitwise comparison is stricter than ==: 0.0 and -0.0 differ here, which costs a needless
    // pass but never hides a change.
    const bool same = version == seenVersion && current.size() == previous.size() &&
                      (current.empty() || std::memcmp(current.data(), previous.data(), current.size() * sizeof(Snapshot)) == 0);
    if (same) return; // corners and graphics from the last pass still hold
    Pass();
    // Read after the pass, so a version that rose during it does not start another one.
    seenVersion = version;
    // What the pass wrote is the new baseline.
    for (Snapshot& s : current) {
        // Pass writes to the rects it reads. With the values from before the pass as baseline, the
        // next Update would see those writes as changes and run again.
        const RectTransform& rt = *s.rect;
        s.anchorMin = rt.anchorMin;
        s.anchorMax = rt.anchorMax;
        s.anchoredPosition = rt.anchoredPosition;
        s.sizeDelta = rt.sizeDelta;
        s.pivot = rt.pivot;
        s.localPosition = rt.localPosition;
        s.localScale = rt.localScale;
        s.localRotation = rt.localRotation;
    }
    // The old baseline's storage goes to current, where Collect clears and reuses it.
    previous.swap(current);
}

void CanvasLayout::Pass() {
    ++passes;
    nodes.resize(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        Node& n = nodes[i];
        n = Node();
        n.rect = current[i].rect;
        n.object = &n.rect->gameObject();
        n.canvas = currentCanvas[i];
        n.parent = current[i].parent;
        n.world = n.canvas && n.canvas->isWorldSpace();
    }
    // Each rect's previous baseline, to tell which of two linked values moved.
    std::unordered_map<std::uint64_t, std::size_t> moved;
    auto key = [](std::uint32_t index, std::uint32_t generation) {
        // Index in the high half, generation in the low half: index 3 with generation 2 gives
        // 0x300000002.
        return (static_cast<std::uint64_t>(index) << 32) | generation;
    };
    auto prevOf = [&](std::size_t i, const RectTransform* rt) -> const Snapshot* {
        const std::uint64_t k = key(rt->HandleIndex(), rt->HandleGeneration());
        // While the tree keeps its shape, a rect sits at the same position as last time and needs
        // no hashing. The map is built at the first miss, once per pass.
        if (i < previous.size() && key(previous[i].handleIndex, previous[i].handleGeneration) == k) return &previous[i];
        if (moved.empty())
            for (std::size_t n = 0; n < previous.size(); ++n)
                moved.emplace(key(previous[n].handleIndex, previous[n].handleGeneration), n);
        auto it = moved.find(k);
        return it == moved.end() ? nullptr : &previous[it->second];
    };
    // Canvas roots fill the screen; their world units are screen pixels.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node& n = nodes[i];
        if (n.parent >= 0) continue;
        if (n.canvas->isWorldSpace()) continue; // keeps its own size; placed in 3D by the front end
        // On a screen 1920 wide with k = 2 the root is 960 units wide and scaled by 2, so it spans
        // 1920 pixels.
        const float k = n.canvas->EffectiveScale();
        RectTransform& rt = *n.rect;
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {static_cast<float>(screenWidth) / k, static_cast<float>(screenHeight) / k};
        rt.localScale = {k, k, 1};
        rt.localRotation = Quaternion::identity();
        // Puts the pivot where the rect's minimum corner falls on (0, 0): with pivot 0.5, 960 -
        // 0.5 * 960 * 2 = 0.
        rt.localPosition = {rt.pivot.x * static_cast<float>(screenWidth), rt.pivot.y * static_cast<float>(screenHeight),
                            rt.localPosition.z};
        rt.anchoredPosition = {};
    }
    // Layout groups, parents before children (the walk order).
    if (!groups.empty())
        for (Node& n : nodes)
            if (auto it = groups.find(n.object); it != groups.end()) it->second->Arrange(*n.rect);
    // Positions from anchors, then world corners.
    std::vector<Affine> world(nodes.size());
    sizes.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node& n = nodes[i];
        RectTransform& rt = *n.rect;
        // Sizes top-down here rather than through each rect's walk up its parents.
        sizes[i] = n.parent >= 0 ? rt.sizeDelta + Vector2::Scale(rt.anchorMax - rt.anchorMin, sizes[static_cast<std::size_t>(n.parent)])
                                 : rt.sizeDelta;
        if (n.parent >= 0) {
            const RectTransform& p = *nodes[static_cast<std::size_t>(n.parent)].rect;
            const Vector2 ps = sizes[static_cast<std::size_t>(n.parent)];
            const Vector2 pmin{-p.pivot.x * ps.x, -p.pivot.y * ps.y};
            // The point that anchoredPosition is measured from, in the parent's space. With a
            // parent 200 wide and pivoted at 0.5, anchors 0 to 1 and an own pivot of 0.25, ref.x =
            // -100 + 200 * 0.25 = -50.
            const Vector2 ref = pmin + Vector2::Scale(ps, rt.anchorMin + Vector2::Scale(rt.anchorMax - rt.anchorMin, rt.pivot));
            const Snapshot* before = prevOf(i, &rt);
            const Vector2 local{rt.localPosition.x, rt.localPosition.y};
            // localPosition and anchoredPosition describe the same place. localPosition wins only
            // when it alone differs from the baseline: with ref.x -50, a move to x = -30 gives an
            // anchored x of 20. If both changed, or there is no baseline, anchoredPosition wins.
            if (before && before->anchoredPosition == rt.anchoredPosition &&
                !(Vector2(before->localPosition.x, before->localPosition.y) == local))
                rt.anchoredPosition = local - ref; // the transform was moved directly
            rt.localPosition = {ref.x + rt.anchoredPosition.x, ref.y + rt.anchoredPosition.y, rt.localPosition.z};
            // The parent's map is ready, because parents come earlier in nodes.
            world[i] = world[static_cast<std::size_t>(n.parent)].Then(LocalAffine(rt));
        } else if (n.world) {
            world[i] = Affine(); // corners in the canvas's own units
        } else {
            world[i] = LocalAffine(rt);
        }
        // The rect is measured from its pivot: a width of 100 with pivot 0.25 runs from -25 to 75.
        const Rect r{-rt.pivot.x * sizes[i].x, -rt.pivot.y * sizes[i].y, sizes[i].x, sizes[i].y};
        // Starts at the minimum corner and goes along y first; the fallback in GetWorldCorners
        // keeps the same order.
        const Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int k = 0; k < 4; ++k) {
            n.corners[k] = world[i].Apply(local[k]);
            x0 = std::min(x0, n.corners[k].x);
            y0 = std::min(y0, n.corners[k].y);
            x1 = std::max(x1, n.corners[k].x);
            y1 = std::max(y1, n.corners[k].y);
        }
        // The axis-aligned box around the corners, which is larger than the rect itself when that
        // is rotated.
        n.bounds = Rect::MinMaxRect(x0, y0, x1, y1);
        auto g = graphics.find(n.object);
        n.graphic = g == graphics.end() ? nullptr : g->second;
    }
}

// Searches the nodes of the last pass without updating first. The pointer holds until the next
// pass rebuilds them; null means the object was not laid out.
const CanvasLayout::Node* CanvasLayout::Find(const GameObject& object) const {
    for (const Node& n : nodes)
        if (n.object == &object) return &n;
    return nullptr;
}

std::vector<GameObject*> CanvasLayout::HitTestAll(Vector2 p) {
    Update();
    std::vector<GameObject*> out;
    // Backwards, because later nodes are drawn over earlier ones: the topmost object comes first,
    // and children come before their parent.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const Node& n = nodes[i];
        if (!n.graphic || !n.graphic->raycastTarget || !n.graphic->enabled() || n.world) continue;
        if (!n.bounds.Contains(p)) continue;
        // Canvas groups are read live: games flip blocksRaycasts without re-enabling anything.
        if (!CanvasGroup::At(*n.object).blocksRaycasts) continue;
        out.push_back(n.object);
    }
    return out;
}

// Gives the first entry HitTestAll would return, but stops there instead of testing the rest.
GameObject* CanvasLayout::HitTest(Vector2 p) {
    Update();
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const Node& n = nodes[i];
        if (!n.graphic || !n.graphic->raycastTarget || !n.graphic->enabled() || n.world) continue;
        if (!n.bounds.Contains(p)) continue;
        if (!CanvasGroup::At(*n.object).blocksRaycasts) continue;
        return n.object;
    }
    return nullptr;
}

void GetWorldCorners(const RectTransform& rect, Vector3 out[4]) {
    CanvasLayout& layout = CanvasLayout::Current();
    layout.Update();
    if (const auto* n = layout.Find(rect.gameObject())) {
        // The layout is flat, so z comes from the transform.
        for (int k = 0; k < 4; ++k) out[k] = {n->corners[k].x, n->corners[k].y, rect.position().z};
        return;
    }
    // A rect outside the laid-out trees, such as one on an inactive object, uses its own transform
    // instead.
    const Rect r = rect.rect();
    out[0] = rect.TransformPoint({r.x, r.y, 0});
    out[1] = rect.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = rect.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = rect.TransformPoint({r.x + r.width, r.y, 0});
}

// Costs little more than the snapshot comparison when nothing has changed.
void ForceUpdateCanvases() { CanvasLayout::Current().Update(); }

} // namespace engine
