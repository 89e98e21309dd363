#pragma once
// Canvas: the root of an interface tree, laid out over the whole screen. Its rect is the screen
// size divided by the scale factor; with a reference size the scale factor follows the screen
// (matchWidthOrHeight 0 follows the width, 1 the height, between blends them; Expand fits the
// whole reference rect inside the screen, letterboxed, Shrink covers the screen with it).
// Children's world positions are then screen pixels. Higher sortingOrder draws (and takes the
// pointer) on top.
//
// CanvasGroup: alpha, interactable and blocksRaycasts for an object and everything below it;
// nested groups multiply alpha and AND the flags unless ignoreParentGroups.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Settings.h"

namespace engine {

// A canvas with renderMode WorldSpace is not laid over the screen: its rect keeps the size its
// document gives, its corners stay in its own units (pixels), and the front end places it in the
// 3D world through its transform (a scale of 0.01 makes 100 pixels one world unit), drawn in
// depth with the scene. The pointer does not reach it.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    float scaleFactor = 1.0f;
    Vector2 referenceSize;           // zero: use scaleFactor as it is
    Vector2 landscapeReferenceSize;  // used instead while the screen is wider than tall; zero: never
    float matchWidthOrHeight = 0.5f; // 0..1
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    int sortingOrder = 0;

    static void Describe(Settings<Canvas>& s);
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    // The factor in use: scaleFactor, or the one the reference size gives for the screen.
    float EffectiveScale() const;
    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(Settings<CanvasGroup>& s);
    void OnEnable() override;
    void OnDisable() override;

    // The values in force at obj after its groups (enabled ones on active objects) combine.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect At(const GameObject& obj);
};

} // namespace engine
