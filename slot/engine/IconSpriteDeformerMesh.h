#pragma once
// The grid mesh a tile can show instead of its flat sprite: width x height cells textured with
// the sprite, whose vertices are pulled towards the tile's centre the farther they sit from the
// reel's middle height, so tiles near the window's edges look narrower, as on a curved reel.
// Data only; the front end draws vertices, uvs and triangles with the texture.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Vexo {

class IconSpriteDeformerMesh {
public:
    int width = 10;
    int height = 3;
    float mWidth = 1;
    float mHeight = 1;
    float ppu = 100; // sprite pixels per world unit
    float effect = 10;

    // Lays the grid over a sprite of the given size in pixels, centred on the tile.
    void Build(float spriteWidthPixels, float spriteHeightPixels);
    // reelCentreY: the reel's centre height in the tile's local space.
    void Deform(float reelCentreY);
    void SetTexture(std::string texture) { textureName = std::move(texture); }

    const std::string& Texture() const { return textureName; }
    const std::vector<engine::Vector3>& Vertices() const { return vertices; }
    const std::vector<engine::Vector3>& BaseVertices() const { return baseVertices; }
    const std::vector<engine::Vector2>& Uvs() const { return uvs; }
    const std::vector<int>& Triangles() const { return triangles; }

private:
    std::string textureName;
    std::vector<engine::Vector3> baseVertices;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
};

} // namespace Vexo
