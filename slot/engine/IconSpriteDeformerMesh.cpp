/*
 * Builds a textured grid centred on the origin and bends it. Build must come first, and again
 * after a change of size; Deform then works from the untouched base vertices, so repeated calls do
 * not add up.
 */
#include "slot/engine/IconSpriteDeformerMesh.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

void IconSpriteDeformerMesh::Build(float spriteWidthPixels, float spriteHeightPixels)
{
    const int w = std::max(1, width);
    const int h = std::max(1, height);
    const float sizeX = spriteWidthPixels / std::max(ppu, 1e-6f) * mWidth;
    const float sizeY = spriteHeightPixels / std::max(ppu, 1e-6f) * mHeight;
    baseVertices.clear();
    uvs.clear();
    triangles.clear();
    for (int j = 0; j <= h; ++j) {
        for (int i = 0; i <= w; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(w);
            const float v = static_cast<float>(j) / static_cast<float>(h);
            baseVertices.emplace_back((u - 0.5f) * sizeX, (v - 0.5f) * sizeY, 0.0f);
            uvs.emplace_back(u, v);
        }
    }
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // a and b are neighbours in one row, c and d the same columns in the next. With w =
            // 10, cell i = 0, j = 1 gives 11, 12, 22, 23.
            const int a = j * (w + 1) + i;
            const int b = a + 1;
            const int c = a + (w + 1);
            const int d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    vertices = baseVertices;
}

void IconSpriteDeformerMesh::Deform(float reelCentreY)
{
    const float e = effect > 0 ? effect : 1e-6f;
    for (std::size_t k = 0; k < baseVertices.size(); ++k) {
        const engine::Vector3& b = baseVertices[k];
        // With effect 10, a vertex 5 away gets pull 0.5: x shrinks to 0.9 and y to 0.85.
        const float pull = std::min(std::abs(reelCentreY - b.y) / e, 1.0f);
        vertices[k] = {b.x * (1 - 0.2f * pull), b.y * (1 - 0.3f * pull), b.z};
    }
}

} // namespace Vexo
