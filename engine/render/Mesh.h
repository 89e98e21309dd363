#pragma once
// Triangle meshes: the primitives scenes name ("Cube", "Sphere", "Capsule", "Cylinder", "Plane",
// "Quad") and mesh assets, Wavefront OBJ files at assets/meshes/<name>.obj (v, vn, vt, f with
// polygons fanned into triangles, negative indices, "usemtl" starting a new sub-mesh that takes
// the renderer's next material). Object space, y up; the primitives span one unit like the usual
// editor ones (the plane 10 x 10 on xz, the quad 1 x 1 on xy facing -z).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals; // one per vertex
    std::vector<Vector2> uv;      // one per vertex
    std::vector<std::vector<int>> submeshes; // triangle index lists, one per material slot
    Bounds bounds;

    std::size_t triangleCount() const;
    void RecalculateBounds();
};

namespace Meshes {
// A sane bound for asset files: more vertices or indices than this is refused.
inline constexpr std::size_t MAX_VERTICES = 1u << 20;

// A primitive by name, or null.
std::shared_ptr<const Mesh> Primitive(std::string_view name);
// A primitive or a mesh asset by name, loaded once. Null, with one error naming the file, when the
// asset is missing or malformed; later lookups of it stay null without logging again.
std::shared_ptr<const Mesh> Get(std::string_view name);
// Parses OBJ text; null with the reason in error when it is malformed (bad numbers, NaN,
// indices out of range, too many vertices, no faces).
std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string name, std::string& error);
// Forgets loaded assets (tests; a new content folder).
void ClearCache();
} // namespace Meshes

} // namespace engine
