/*
 * Stores a material's properties and keeps colours and vectors as one set of names. The setters
 * remove a name from the other map, and the getters read across both, converting x, y, z, w to r,
 * g, b, a. "_Color" goes to the base colour field instead of a map.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::Describe(Settings<Material>& s) {
    s.Field("name", &Material::name);
    s.Field("shader", &Material::shader, std::string("Standard"));
    s.Field("color", &Material::color, Color::white());
    s.Field("colors", &Material::colors);
    s.Field("vectors", &Material::vectors);
    s.Field("floats", &Material::floats);
}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->shader = std::move(shader);
    m->color = color;
    return m;
}

void Material::SetColor(const std::string& property, Color value) {
    if (property == "_Color") {
        color = value;
        return;
    }
    // GetVector looks in vectors first, so an old entry left here would hide the new colour.
    vectors.erase(property);
    colors[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (auto it = colors.find(property); it != colors.end()) return it->second;
    if (auto it = vectors.find(property); it != vectors.end()) return {it->second.x, it->second.y, it->second.z, it->second.w};
    // An unset property reads as transparent black, and GetVector passes that on as four zeros.
    return Color(0, 0, 0, 0);
}

void Material::SetVector(const std::string& property, Vector4 value) {
    if (property == "_Color") {
        color = {value.x, value.y, value.z, value.w};
        return;
    }
    // The mirror of SetColor: GetColor looks in colors first and would return the old colour.
    colors.erase(property);
    vectors[property] = value;
}

Vector4 Material::GetVector(const std::string& property) const {
    if (auto it = vectors.find(property); it != vectors.end()) return it->second;
    const Color c = GetColor(property);
    return {c.r, c.g, c.b, c.a};
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

// Floats are a separate set, so a float may share its name with a colour or vector.
bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || colors.count(property) || vectors.count(property) || floats.count(property);
}

} // namespace engine
