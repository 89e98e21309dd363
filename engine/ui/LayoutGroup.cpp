/*
 * Places the child rects of a layout group in a row, a column or a grid by rewriting their
 * anchors, size and position. The arranging methods share the same steps: collect the children
 * that take part, subtract the padding, work out the size of the whole block, align it in the
 * space left over, then call Place for each child. Sizes in rows and columns come from the child's
 * own rect, overridden by its LayoutElement, which is looked up through the CanvasLayout where
 * elements and groups register while enabled.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {
namespace {

const LayoutElement* ElementOf(const GameObject& obj) { return CanvasLayout::Current().ElementOf(obj); }

// Children in sibling order that a group may move: active ones whose transform is exactly a
// RectTransform (the typeid test leaves out derived classes) and whose LayoutElement, if there is
// one, does not opt out.
std::vector<RectTransform*> LaidOutChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        Transform& t = self.GetChild(i);
        if (typeid(t) != typeid(RectTransform) || !t.gameObject().activeSelf()) continue;
        auto* rt = static_cast<RectTransform*>(&t);
        if (const LayoutElement* e = ElementOf(rt->gameObject()); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// 0, 0.5 or 1 for the horizontal and the vertical part of an alignment (vertical: 0 = top).
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// In the order the names are listed in LayoutGroup::Describe, LowerCenter is 7: 7 / 3 = 2 gives 1
// here (bottom), and 7 % 3 = 1 gives 0.5 in AlignX (centre).
float AlignY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Places a child with its top-left corner at (x, y) below the parent's top-left, size w x h.
void Place(RectTransform& child, float x, float y, float w, float h) {
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
    // full size.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = {w, h};
    // The anchored position is that of the pivot, with y up, hence the minus sign. A 100 x 40
    // child with a centred pivot placed at (10, 20) gets (60, -40).
    child.anchoredPosition = {x + child.pivot.x * w, -(y + (1 - child.pivot.y) * h)};
}

} // namespace

void RectOffset::Describe(Settings<RectOffset>& s) {
    s.Field("left", &RectOffset::left, 0);
    s.Field("right", &RectOffset::right, 0);
    s.Field("top", &RectOffset::top, 0);
    s.Field("bottom", &RectOffset::bottom, 0);
}

void LayoutElement::Describe(Settings<LayoutElement>& s) {
    s.Field("ignoreLayout", &LayoutElement::ignoreLayout, false);
    // -1 marks a value as unset: the size functions below take values from 0 up as given, so 0 is
    // a real setting.
    s.Field("minWidth", &LayoutElement::minWidth, -1.0f);
    s.Field("minHeight", &LayoutElement::minHeight, -1.0f);
    s.Field("preferredWidth", &LayoutElement::preferredWidth, -1.0f);
    s.Field("preferredHeight", &LayoutElement::preferredHeight, -1.0f);
}
void LayoutElement::OnEnable() { CanvasLayout::Current().Register(*this); }
void LayoutElement::OnDisable() { CanvasLayout::Current().Unregister(*this); }

void LayoutGroup::Describe(Settings<LayoutGroup>& s) {
    s.Field("padding", &LayoutGroup::padding);
    s.Field("childAlignment", &LayoutGroup::childAlignment, TextAnchor::UpperLeft)
        .Names({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"});
}
void LayoutGroup::OnEnable() { CanvasLayout::Current().Register(*this); }
void LayoutGroup::OnDisable() { CanvasLayout::Current().Unregister(*this); }

void HorizontalOrVerticalLayoutGroup::Describe(Settings<HorizontalOrVerticalLayoutGroup>& s) {
    s.Inherit<LayoutGroup>();
    s.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing, 0.0f);
    s.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth, false);
    s.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight, false);
    s.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth, false);
    s.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight, false);
    s.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement, false);
}
void VerticalLayoutGroup::Describe(Settings<VerticalLayoutGroup>& s) { s.Inherit<HorizontalOrVerticalLayoutGroup>(); }
void HorizontalLayoutGroup::Describe(Settings<HorizontalLayoutGroup>& s) { s.Inherit<HorizontalOrVerticalLayoutGroup>(); }

Vector2 MinSize(const RectTransform& child) {
    Vector2 m;
    if (const LayoutElement* e = ElementOf(child.gameObject())) {
        if (e->minWidth >= 0) m.x = e->minWidth;
        if (e->minHeight >= 0) m.y = e->minHeight;
    }
    return m;
}

namespace {
// The child's preferred size when its parent's size is already known.
Vector2 PreferredIn(const RectTransform& child, Vector2 parentSize) {
    // Stretched anchors add their share of the parent: a sizeDelta.x of -20 with anchors from 0 to
    // 1 in a parent 300 wide gives 280.
    Vector2 p = child.sizeDelta + Vector2::Scale(child.anchorMax - child.anchorMin, parentSize);
    if (const LayoutElement* e = ElementOf(child.gameObject())) {
        if (e->preferredWidth >= 0) p.x = e->preferredWidth;
        if (e->preferredHeight >= 0) p.y = e->preferredHeight;
    }
    return Vector2::Max(p, MinSize(child));
}
} // namespace

Vector2 PreferredSize(const RectTransform& child) {
    Vector2 p = child.size();
    if (const LayoutElement* e = ElementOf(child.gameObject())) {
        if (e->preferredWidth >= 0) p.x = e->preferredWidth;
        if (e->preferredHeight >= 0) p.y = e->preferredHeight;
    }
    return Vector2::Max(p, MinSize(child));
}

// Lays the children out along one axis, the main one, and aligns each on its own across the other;
// the vertical flag picks which is which, so rows and columns share the code. Main sizes may be
// grown but are not shrunk to fit, so children that need more room run past the far edge.
void HorizontalOrVerticalLayoutGroup::ArrangeAlong(RectTransform& self, bool vertical) {
    auto children = LaidOutChildren(self);
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Vector2 size = self.size();
    const float innerW = std::max(0.0f, size.x - static_cast<float>(padding.left + padding.right));
    const float innerH = std::max(0.0f, size.y - static_cast<float>(padding.top + padding.bottom));
    const float innerMain = vertical ? innerH : innerW;
    const float innerCross = vertical ? innerW : innerH;
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> mains;
    float total = 0;
    for (RectTransform* c : children) {
        const Vector2 pref = PreferredIn(*c, size);
        mains.push_back(vertical ? pref.y : pref.x);
        total += mains.back();
    }
    // The guard matters: size() - 1 on an empty list would wrap round to a huge count.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    // Needs both the expand and the control flag of the main axis. With 300 inside, spacing 10 and
    // children of 50 and 100, total is 160, so each gains 70: 120 + 10 + 170 = 300.
    if (expandMain && controlMain && total < innerMain && !children.empty()) {
        const float extra = (innerMain - total) / static_cast<float>(children.size());
        for (float& m : mains) m += extra;
        total = innerMain;
    }
    const float alignMain = vertical ? AlignY(childAlignment) : AlignX(childAlignment);
    const float alignCross = vertical ? AlignX(childAlignment) : AlignY(childAlignment);
    // Overflow leaves no room to share out, so the children then start at the padding edge
    // whatever the alignment.
    float at = std::max(0.0f, innerMain - total) * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        // Read before Place overwrites this child's anchors and size, on which the result depends.
        const Vector2 pref = PreferredIn(c, size);
        float cross = vertical ? pref.x : pref.y;
        if (controlCross || (expandCross && controlCross)) cross = innerCross;
        const float crossAt = std::max(0.0f, innerCross - cross) * alignCross;
        const float main = mains[i];
        if (vertical)
            Place(c, static_cast<float>(padding.left) + crossAt, static_cast<float>(padding.top) + at, cross, main);
        else
            Place(c, static_cast<float>(padding.left) + at, static_cast<float>(padding.top) + crossAt, main, cross);
        at += main + spacing;
    }
}

void GridLayoutGroup::Describe(Settings<GridLayoutGroup>& s) {
    s.Inherit<LayoutGroup>();
    s.Field("cellSize", &GridLayoutGroup::cellSize, Vector2(100, 100));
    s.Field("spacing", &GridLayoutGroup::spacing);
    s.Field("constraint", &GridLayoutGroup::constraint, Constraint::Flexible)
        .Names({"Flexible", "FixedColumnCount", "FixedRowCount"});
    s.Field("constraintCount", &GridLayoutGroup::constraintCount, 2).Min(1);
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    auto children = LaidOutChildren(self);
    // Must come before the clamp to n below, whose upper bound may not be under 1.
    if (children.empty()) return;
    const Vector2 size = self.size();
    const float innerW = std::max(0.0f, size.x - static_cast<float>(padding.left + padding.right));
    const float innerH = std::max(0.0f, size.y - static_cast<float>(padding.top + padding.bottom));
    const int n = static_cast<int>(children.size());
    const int count = std::max(1, constraintCount);
    // Fixed rows round the column count up: 5 children in 2 rows need 3 columns. Flexible fits as
    // many cells as it can, with one spacing fewer than cells: 320 wide, cells of 100 and spacing
    // 10 give 330 / 110 = 3. A cell and spacing that sum to 0 or less keep the single column.
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) columns = count;
    else if (constraint == Constraint::FixedRowCount) columns = (n + count - 1) / count;
    else if (cellSize.x + spacing.x > 0)
        columns = std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / (cellSize.x + spacing.x))));
    // Columns beyond the number of children are dropped, so blockW covers used columns only and a
    // short single row is aligned by its real width.
    columns = std::clamp(columns, 1, n);
    const int rows = (n + columns - 1) / columns;
    const float blockW = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float x0 = static_cast<float>(padding.left) + std::max(0.0f, innerW - blockW) * AlignX(childAlignment);
    const float y0 = static_cast<float>(padding.top) + std::max(0.0f, innerH - blockH) * AlignY(childAlignment);
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, both counted from
        // 0.
        const int col = i % columns;
        const int row = i / columns;
        Place(*children[static_cast<std::size_t>(i)], x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
              y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

} // namespace engine
