#pragma once
// Lays out every enabled Canvas's tree: layout groups place their children, then each rect
// transform's local position follows from its anchors, and world rects are computed. Work is done
// only when something changed since the last pass (any rect field, local position/scale/rotation,
// the hierarchy, the screen size, or an interface component switching on or off); an unchanged
// frame only compares.
//
// A rect transform's anchoredPosition and its Transform's localPosition stay in step: a change to
// either (a tween moving the anchored position, a drag setting the world position) is taken at
// the next pass and the other follows. Rotation about z is honoured for corners; hit tests use the
// rotated rect's bounding box.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutElement;
class LayoutGroup;
class World;

class CanvasLayout {
public:
    // One element, in drawing order (later ones on top).
    struct Node {
        RectTransform* rect = nullptr;
        GameObject* object = nullptr;
        Graphic* graphic = nullptr; // the first enabled graphic, or null
        Canvas* canvas = nullptr;   // the canvas whose tree it is in
        int parent = -1;            // index of the parent node, -1 at a canvas
        Vector2 corners[4];         // world, screen pixels: bottom-left, top-left, top-right, bottom-right
        Rect bounds;                // box around the corners
        bool blocks = true;         // canvas groups above let it take the pointer
        bool world = false;         // in a world-space canvas: corners in the canvas's own units
    };

    CanvasLayout() = default;
    CanvasLayout(const CanvasLayout&) = delete;
    CanvasLayout& operator=(const CanvasLayout&) = delete;

    // Brings the layout up to date (cheap when nothing changed).
    void Update();
    // Marks everything for a full pass (components call this when they switch on or off).
    void Invalidate() { ++version; }
    std::uint64_t Passes() const { return passes; } // full passes so far (tests, benchmarks)

    const std::vector<Node>& Nodes() { return nodes; }
    // The node of an object (nullptr when it is not in an active canvas tree).
    const Node* Find(const GameObject& object) const;

    // Graphics that take the pointer at a screen point, topmost first (Update first).
    std::vector<GameObject*> HitTestAll(Vector2 screenPoint);
    GameObject* HitTest(Vector2 screenPoint);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Interface components switched on and off; the pass looks them up here instead of
    // searching every object's components.
    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void Register(LayoutElement& element);
    void Unregister(LayoutElement& element);
    LayoutElement* ElementOf(const GameObject& object) const;

    static CanvasLayout& Current();
    static CanvasLayout* SetCurrent(CanvasLayout* layout);

private:
    struct Snapshot {
        RectTransform* rect;
        // The handle tells a new rect from a destroyed one that had the same address.
        std::uint32_t handleIndex, handleGeneration;
        int parent;
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Vector3 localPosition, localScale;
        Quaternion localRotation;
        int spare; // keeps the struct free of padding, so snapshots compare as bytes
    };
    void Collect();
    void Pass();

    template <class C>
    using ByObject = std::unordered_map<const GameObject*, C*>;
    std::vector<Ref<Canvas>> canvases;
    ByObject<Graphic> graphics;
    ByObject<LayoutGroup> groups;
    ByObject<LayoutElement> elements;
    std::vector<Vector2> sizes; // per node, during a pass
    std::vector<Node> nodes;
    std::vector<Snapshot> previous;
    std::vector<Snapshot> current;
    std::vector<Canvas*> currentCanvas;
    std::vector<std::uint32_t> order; // node indexes sorted by canvas order, then tree order
    std::uint64_t version = 1;
    std::uint64_t seenVersion = 0;
    std::uint64_t passes = 0;
    int screenWidth = 0;
    int screenHeight = 0;
};

// World corners of a rect transform as the last layout pass left them (laying out first).
void GetWorldCorners(const RectTransform& rect, Vector3 out[4]);
// Lays out now (after changing rects in code, before reading positions).
void ForceUpdateCanvases();

} // namespace engine
