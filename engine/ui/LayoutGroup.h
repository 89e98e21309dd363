#pragma once
// Layout groups place their active children (those without a LayoutElement that ignores layout)
// inside their rect minus padding. Vertical and horizontal groups stack children along one axis
// with spacing; each child takes its preferred size (LayoutElement, else its current size, never
// below the minimum) and, with childControl on the other axis, the full inner width or height.
// Leftover space is placed by childAlignment. Grid groups lay out cells of cellSize in rows (or
// columns, with a fixed count). Children are anchored top-left by the group.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    static void Describe(Settings<RectOffset>& s);
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;             // -1: not set
    float preferredWidth = -1, preferredHeight = -1; // -1: not set

    static void Describe(Settings<LayoutElement>& s);
    void OnEnable() override;
    void OnDisable() override;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    static void Describe(Settings<LayoutGroup>& s);
    void OnEnable() override;
    void OnDisable() override;
    // Places the children now (the layout pass calls it, parents before children).
    virtual void Arrange(RectTransform& self) = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    static void Describe(Settings<HorizontalOrVerticalLayoutGroup>& s);

protected:
    void ArrangeAlong(RectTransform& self, bool vertical);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Settings<VerticalLayoutGroup>& s);
    void Arrange(RectTransform& self) override { ArrangeAlong(self, true); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Settings<HorizontalLayoutGroup>& s);
    void Arrange(RectTransform& self) override { ArrangeAlong(self, false); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    static void Describe(Settings<GridLayoutGroup>& s);
    void Arrange(RectTransform& self) override;
};

// The sizes a child offers to a layout group.
Vector2 MinSize(const RectTransform& child);
Vector2 PreferredSize(const RectTransform& child);

} // namespace engine
