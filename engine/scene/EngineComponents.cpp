/*
 * Fills a TypeRegistry with the engine's own components and data assets, so that documents can
 * name them as text. The strings are part of the document format: event lists look up a component
 * by this name and a data asset file states its type with it, so changing one breaks documents
 * that use the old name.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/motion/LegacyAnimation.h"
#include "engine/motion/SplineFollower.h"
#include "engine/motion/VirtualCameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LandscapeRect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Each string equals the class name without its namespace. HandleCodecs falls back to that short
// class name when it has no registry, and prints event lists that way, so a string that differed
// from its class would be written under one name and looked up under another.
void RegisterEngineComponents(TypeRegistry& types) {
    // Interface.
    types.AddComponent<Canvas>("Canvas");
    types.AddComponent<CanvasGroup>("CanvasGroup");
    types.AddComponent<Image>("Image");
    types.AddComponent<Text>("Text");
    types.AddComponent<Button>("Button");
    types.AddComponent<Toggle>("Toggle");
    types.AddComponent<ToggleGroup>("ToggleGroup");
    types.AddComponent<Slider>("Slider");
    types.AddComponent<InputField>("InputField");
    types.AddComponent<InputAxes>("InputAxes");
    types.AddComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.AddComponent<GridLayoutGroup>("GridLayoutGroup");
    types.AddComponent<LayoutElement>("LayoutElement");
    types.AddComponent<LandscapeRect>("LandscapeRect");
    // Sound.
    types.AddComponent<AudioSource>("AudioSource");
    // Rendering data.
    types.AddComponent<SpriteRenderer>("SpriteRenderer");
    types.AddComponent<WorldText>("WorldText");
    types.AddComponent<MeshRenderer>("MeshRenderer");
    types.AddComponent<Light>("Light");
    types.AddComponent<LineRenderer>("LineRenderer");
    types.AddComponent<Tilemap>("Tilemap");
    types.AddComponent<Camera>("Camera");
    types.AddComponent<Animator>("Animator");
    types.AddComponent<ParticleSystem>("ParticleSystem");
    types.AddComponent<RenderSettings>("RenderSettings");
    types.AddComponent<CameraShake>("CameraShake");
    types.AddComponent<CameraFollow>("CameraFollow");
    types.AddComponent<FirstPersonLook>("FirstPersonLook");
    // Assets are registered apart from components because Resources::GetData finds them with
    // FindAsset and makes them as shared values that belong to no GameObject.
    types.AddAsset<Material>("Material");
    types.AddAsset<AnimationClip>("AnimationClip");
    types.AddAsset<AnimatorController>("AnimatorController");
    types.AddComponent<TweenAnimation>("TweenAnimation");
    types.AddComponent<SplineComputer>("SplineComputer");
    types.AddComponent<SplineFollower>("SplineFollower");
    types.AddComponent<VirtualCameraRig>("VirtualCameraRig");
    types.AddComponent<LegacyAnimation>("LegacyAnimation");
}

} // namespace engine
