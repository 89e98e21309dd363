#pragma once
// A material: a shading kind, a base colour and named properties the front end reads. Shared
// materials are data assets (assets/<name>.json, {"type": "Material", ...}); a renderer's
// material(i) is a copy of its own, so changing it leaves every other renderer as it was.
//
// Shaders the front end knows:
//   "Standard"  lit by ambient and the directional light; "_EmissionColor" adds light of its own
//   "Unlit"     the colour as it is
//   "Gradient"  lit, coloured from "_ColorBottom" at the mesh's lowest point to "_ColorTop" at
//               its highest (object space)
//   "Dissolve"  lit; fragments nearer than "_Radius" (float, default 1) to "_Position" (world)
//               are cut away
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Settings.h"

namespace engine {

class Material {
public:
    std::string name;
    std::string shader = "Standard";
    Color color = Color::white();
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, float> floats;

    static void Describe(Settings<Material>& s);
    static std::shared_ptr<Material> Create(std::string name, std::string shader = "Standard", Color color = Color::white());

    // "_Color" is the base colour. A colour and a vector property of one name are the same
    // value, as shaders read them.
    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 value);
    Vector4 GetVector(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasProperty(const std::string& property) const;

    // The renderer that made this copy for itself, or null for a shared material.
    const void* owner = nullptr;
};

} // namespace engine
