/*
 * Draws the world as the main camera sees it: everything becomes triangles in a
 * software-rasterised frame, which is then copied to the target through a streaming texture.
 * Sprites, texts and world-space canvases are first painted in 2D on an offscreen surface by
 * Painted, which keeps their pixels by key, and are then placed as textured quads. Triangles hold
 * plain pointers to those kept pictures, so EndFrame, which may drop pictures, has to run after
 * the frame is finished. The offscreen surface is created the first time a picture is needed.
 */
#include "engine/frontend/Scene3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/World.h"
#include "engine/frontend/Painter.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/frontend/TextCache.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Width and height of the offscreen surface, and so the upper limit for any painted picture.
constexpr int SIDE_SIZE = 1024;

struct DirLight {
    Vector3 towards; // from the surface to the light
    Color color;
};
// The colour already includes the light's intensity. The effect fades to nothing at range.
struct PointLight {
    Vector3 position;
    float range;
    Color color;
};

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

// The camera's values for one frame, along with its lights. View space has x to the right, y up
// and z growing away from the eye.
struct Scene3D::View {
    Matrix4x4 worldToView;
    Vector3 eye, right, up, forward;
    bool ortho = false;
    float tanHalf = 1, aspect = 1, orthoSize = 5, nearZ = 0.3f, farZ = 1000;
    float width = 1, height = 1;
    Color ambient;
    std::vector<DirLight> dirs;
    std::vector<PointLight> points;

    Vector3 ToView(Vector3 world) const { return worldToView.MultiplyPoint3x4(world); }
    // View point (z in front) to a raster vertex.
    RasterVertex Project(Vector3 v) const {
        RasterVertex r;
        if (ortho) {
            // Maps -orthoSize * aspect..orthoSize * aspect to 0..width; the next line does the
            // same for the height and turns y downwards.
            r.x = (v.x / (orthoSize * aspect) + 1) * 0.5f * width;
            r.y = (1 - (v.y / orthoSize + 1) * 0.5f) * height;
            // Linear depth, 1 at the near plane and 0.001 at the far plane, so it still beats the
            // cleared depth of 0.
            r.w = 1.0f - (v.z - nearZ) / (farZ - nearZ) * 0.999f;
        } else {
            // Needs z above 0, so callers project only points that are not in front of the near
            // plane. With tanHalf and aspect 1 and a width of 100, x = 1 at z = 2 lands on pixel
            // 75.
            const float iz = 1.0f / v.z;
            r.x = (v.x * iz / (tanHalf * aspect) + 1) * 0.5f * width;
            r.y = (1 - (v.y * iz / tanHalf + 1) * 0.5f) * height;
            r.w = iz;
        }
        return r;
    }
    // Screen pixels that one world unit covers at view depth z: a height of 600, tanHalf 0.5 and z
    // = 10 give 60. The lower limit on z avoids a division by zero.
    float PixelsPerUnit(float z) const {
        if (ortho) return height / (2 * orthoSize);
        return height / (2 * std::max(z, 1e-4f) * tanHalf);
    }
    // Diffuse light for one point; n has to be of unit length. The sum may exceed 1, as clamping
    // happens when the pixel is packed. Alpha is taken from base alone.
    Color Light(Vector3 p, Vector3 n, Color base, Color emission) const {
        float r = ambient.r, g = ambient.g, b = ambient.b;
        for (const DirLight& d : dirs) {
            const float k = std::max(0.0f, Vector3::Dot(n, d.towards));
            r += d.color.r * k, g += d.color.g * k, b += d.color.b * k;
        }
        for (const PointLight& l : points) {
            const Vector3 to = l.position - p;
            const float dist = to.magnitude();
            // Beyond its range a light adds nothing, and a point practically at the light has no
            // direction to divide out.
            if (dist >= l.range || dist <= 1e-5f) continue;
            // Squared below, so at half the range a quarter of the light is left.
            const float fall = 1.0f - dist / l.range;
            const float k = std::max(0.0f, Vector3::Dot(n, to * (1.0f / dist))) * fall * fall;
            r += l.color.r * k, g += l.color.g * k, b += l.color.b * k;
        }
        return {base.r * r + emission.r, base.g * g + emission.g, base.b * b + emission.b, base.a};
    }
};

Scene3D::Scene3D(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {
    // A soft round dot for particles.
    dot.width = dot.height = 16;
    dot.pixels.resize(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - 8) / 8, dy = (static_cast<float>(y) + 0.5f - 8) / 8;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Doubling the alpha before capping it keeps the inner half of the radius solid and
            // fades the outer half. The colour is white, so the particle's tint decides it.
            dot.pixels[static_cast<std::size_t>(y * 16 + x)] = (static_cast<std::uint32_t>(std::min(1.0f, a * 2) * 255) << 24) | 0xFFFFFF;
        }
    const unsigned hw = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    threads = static_cast<int>(std::clamp(hw, 1u, 4u));
}

// Reverse order of creation: the scene renderer uses the painter, the painter uses the SDL
// renderer, and that one draws into the surface. The shown texture belongs to the target's
// renderer, so this object has to be destroyed before that renderer.
Scene3D::~Scene3D() {
    sideScene.reset();
    sidePainter.reset();
    if (sideSdl) SDL_DestroyRenderer(sideSdl);
    if (side) SDL_FreeSurface(side);
    if (shown) SDL_DestroyTexture(shown);
}

// True for a perspective main camera, or when at least one light is active, even if the camera is
// orthographic.
bool Scene3D::Wanted(World& world) {
    if (Camera* c = Camera::main(); c && !c->orthographic) return true;
    for (Light* l : world.FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return true;
    return false;
}

bool Scene3D::EnsureSide() {
    // sideScene is created last, so its presence means that the whole chain below it exists.
    if (sideScene) return true;
    side = SDL_CreateRGBSurfaceWithFormat(0, SIDE_SIZE, SIDE_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!side) return false;
    sideSdl = SDL_CreateSoftwareRenderer(side);
    if (!sideSdl) return false;
    sidePainter = std::make_unique<Painter>(sideSdl);
    sideScene = std::make_unique<SceneRenderer>(*sidePainter, root);
    return true;
}

// Returns the picture for key, painting it if it is not stored in this size or if keep is false.
// The pointer refers to the entry in pictures: it is good until that entry is repainted or dropped
// by EndFrame. Null means that the offscreen surface could not be made.
const RasterTexture* Scene3D::Painted(const std::string& key, int w, int h, bool keep,
                                      const std::function<void(Painter&, SceneRenderer&)>& paint) {
    w = std::clamp(w, 1, SIDE_SIZE);
    h = std::clamp(h, 1, SIDE_SIZE);
    auto it = pictures.find(key);
    if (keep && it != pictures.end() && it->second.texture.width == w && it->second.texture.height == h) {
        it->second.used = frameNo;
        return &it->second.texture;
    }
    if (!EnsureSide()) return nullptr;
    // Without blending the transparent fill replaces what the previous picture left; with blending
    // it would change nothing.
    SDL_SetRenderDrawBlendMode(sideSdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sideSdl, 0, 0, 0, 0);
    const SDL_Rect region{0, 0, w, h};
    SDL_RenderFillRect(sideSdl, &region);
    // The painter's y flip uses h, so its origin is the bottom left of the region and the picture
    // occupies the surface's top rows.
    sidePainter->BeginFrame(w, h);
    paint(*sidePainter, *sideScene);
    sidePainter->EndFrame();
    // SDL queues drawing commands; they have to be carried out before the surface's pixels are
    // read directly.
    SDL_RenderFlush(sideSdl);
    Cached& c = pictures[key];
    c.used = frameNo;
    c.texture.width = w;
    c.texture.height = h;
    c.texture.pixels.resize(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which follows the full surface and not w.
        const auto* line = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(side->pixels) + y * side->pitch);
        for (int x = 0; x < w; ++x) {
            // Painted on transparency, colours come out multiplied by alpha; undo that.
            std::uint32_t p = line[x];
            const std::uint32_t a = p >> 24;
            if (a == 0) p = 0;
            else if (a < 255) {
                // With alpha 128, a stored 64 becomes 64 * 255 / 128 = 127. The cap catches
                // channels that rounding left slightly above their alpha.
                auto un = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, v * 255 / a); };
                p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
            c.texture.pixels[static_cast<std::size_t>(y * w + x)] = p;
        }
    }
    return &c.texture;
}

void Scene3D::EndFrame() {
    ++frameNo;
    // The sweep runs every 60 frames, so a picture goes between 121 and 180 frames after its last
    // use.
    if (frameNo % 60 == 0)
        std::erase_if(pictures, [this](const auto& kv) { return frameNo - kv.second.used > 120; });
    if (sideScene) sideScene->sprites().EndFrame();
}

// Builds, rasterises and shows one frame. Without a main camera there are no triangles, and the
// target is filled with the fallback colour.
void Scene3D::Draw(World& world, CanvasLayout& layout, Painter& target) {
    Camera* camera = Camera::main();
    const int W = target.width(), H = target.height();
    frame.Begin(W, H, camera ? camera->backgroundColor : Color(0.11f, 0.13f, 0.17f, 1));
    if (camera && W > 0 && H > 0) {
        View v;
        const Transform& ct = camera->transform();
        v.worldToView = camera->worldToCameraMatrix();
        v.eye = ct.position();
        v.right = ct.right(), v.up = ct.up(), v.forward = ct.forward();
        v.ortho = camera->orthographic;
        v.tanHalf = std::tan(camera->EffectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
        v.aspect = static_cast<float>(W) / static_cast<float>(H);
        v.orthoSize = camera->orthographicSize;
        v.nearZ = camera->EffectiveNear();
        v.farZ = camera->EffectiveFar();
        v.width = static_cast<float>(W), v.height = static_cast<float>(H);
        v.ambient = RenderSettings::Ambient();
        for (Light* l : world.FindObjectsOfType<Light>()) {
            if (!l->isActiveAndEnabled()) continue;
            const Color c{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
            // A directional light shines along its forward axis, so the direction towards it is
            // the opposite. Any other kind is handled as a point light.
            if (l->kind == Light::Kind::Directional) v.dirs.push_back({-l->transform().forward(), c});
            else v.points.push_back({l->transform().position(), l->range, c});
        }
        // Has to agree with what Project writes into w: 1/z for perspective, a linear depth
        // otherwise.
        frame.perspective = !v.ortho;
        const float nearZ = v.nearZ;

        // Clips a view-space polygon to z >= near and adds it as a fan of triangles.
        auto emit = [&](const Vector3 (&pv)[3], const RasterVertex (&attr)[3], RasterTriangle base, bool cull) {
            // Cutting a triangle with one plane leaves at most four corners.
            Vector3 poly[4];
            RasterVertex pa[4];
            int n = 0;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                const bool inI = pv[i].z >= nearZ, inJ = pv[j].z >= nearZ;
                if (inI) poly[n] = pv[i], pa[n] = attr[i], ++n;
                if (inI != inJ && n < 4) {
                    // Where the edge crosses the near plane: from z = -0.7 to 1.3 with near at
                    // 0.3, t is 0.5. Attributes can use the same t because the cut is made in view
                    // space, before the projection.
                    const float t = (nearZ - pv[i].z) / (pv[j].z - pv[i].z);
                    poly[n] = pv[i] + (pv[j] - pv[i]) * t;
                    RasterVertex m;
                    m.color = Color::Lerp(attr[i].color, attr[j].color, t);
                    m.u = attr[i].u + (attr[j].u - attr[i].u) * t;
                    m.v = attr[i].v + (attr[j].v - attr[i].v) * t;
                    m.world = attr[i].world + (attr[j].world - attr[i].world) * t;
                    pa[n] = m;
                    ++n;
                }
            }
            if (n < 3) return;
            RasterVertex out[4];
            float far = 0;
            for (int i = 0; i < n; ++i) {
                if (poly[i].z > v.farZ) far += 1;
                out[i] = v.Project(poly[i]);
                out[i].color = pa[i].color, out[i].u = pa[i].u, out[i].v = pa[i].v, out[i].world = pa[i].world;
            }
            // Dropped only if all corners are past the far plane; a triangle that reaches across
            // it is drawn whole.
            if (far >= static_cast<float>(n)) return;
            if (cull) {
                // With y down, a positive area means clockwise on screen, and those triangles are
                // the front faces. The mesh loop below uses the same test for triangles that need
                // no clipping.
                const float area = (out[1].x - out[0].x) * (out[2].y - out[0].y) - (out[1].y - out[0].y) * (out[2].x - out[0].x);
                if (area <= 0) return;
            }
            // One value for the whole polygon, so the two halves of a clipped triangle stay next
            // to each other in the stable sort.
            base.sortDepth = (poly[0].z + poly[1].z + poly[2].z) / 3;
            // Four corners give the triangles 0, 1, 2 and 0, 2, 3.
            for (int i = 1; i + 1 < n; ++i) {
                base.v[0] = out[0], base.v[1] = out[i], base.v[2] = out[i + 1];
                frame.Add(base);
            }
        };

        // Meshes, nearest first, so the depth test spares shading what is hidden.
        std::vector<std::pair<float, MeshRenderer*>> meshes;
        for (MeshRenderer* mr : world.FindObjectsOfType<MeshRenderer>())
            if (mr->isActiveAndEnabled()) meshes.emplace_back(v.ToView(mr->transform().position()).z, mr);
        // This order only saves work for opaque meshes; blended triangles are sorted again when
        // the frame is finished.
        std::stable_sort(meshes.begin(), meshes.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // Declared outside the loop so that one mesh can reuse the memory of the one before.
        std::vector<Vector3> worldPos, viewPos, normals;
        std::vector<RasterVertex> projected;
        std::vector<Color> lit;
        std::vector<char> done;
        for (const auto& entry : meshes) {
            MeshRenderer* mr = entry.second;
            const auto mesh = mr->sharedMesh();
            if (!mesh || mesh->vertices.empty()) continue;
            const Transform& t = mr->transform();
            const Matrix4x4 model = t.localToWorldMatrix();
            // Skip what lies wholly behind the eye or past the far plane.
            const Bounds wb = mr->bounds();
            // Half the box's diagonal gives a sphere around it, so the test holds for any
            // rotation. Only depth is tested; what lies off to the sides is left to the
            // rasteriser.
            const float radius = wb.extents.magnitude();
            const Vector3 centre = v.ToView(wb.center);
            if (centre.z + radius < nearZ || centre.z - radius > v.farZ) continue;
            // The inverse transpose keeps normals perpendicular to the surface under uneven
            // scaling; their length is restored afterwards.
            const Matrix4x4 normalMatrix = model.inverse().transpose();
            // These two are single sheets, so they are drawn from behind as well.
            const bool twoSided = mr->mesh == "Quad" || mr->mesh == "Plane";
            // The gradient runs up the mesh; on a flat one (a floor) it runs from near to far.
            const bool flat = mesh->bounds.size().y < 1e-4f;
            const float minY = flat ? mesh->bounds.min().z : mesh->bounds.min().y;
            // The minimum keeps the gradient's division valid for a mesh without extent.
            const float spanY = std::max(1e-6f, flat ? mesh->bounds.size().z : mesh->bounds.size().y);
            const std::size_t nv = mesh->vertices.size();
            worldPos.resize(nv), viewPos.resize(nv), normals.resize(nv), projected.resize(nv);
            for (std::size_t i = 0; i < nv; ++i) {
                worldPos[i] = model.MultiplyPoint3x4(mesh->vertices[i]);
                viewPos[i] = v.ToView(worldPos[i]);
                normals[i] = normalMatrix.MultiplyVector(mesh->normals[i]).normalized();
                // Vertices in front of the near plane are not projected and keep whatever the
                // buffer held, so projected may be read only for triangles with all three corners
                // inside.
                if (viewPos[i].z >= nearZ) projected[i] = v.Project(viewPos[i]);
            }
            // A value set on the renderer wins over the material's own value.
            auto prop = [&](const Material& m, const std::string& name) {
                if (auto it = mr->vectorProperties.find(name); it != mr->vectorProperties.end())
                    return Color(it->second.x, it->second.y, it->second.z, it->second.w);
                return m.GetColor(name);
            };
            auto propF = [&](const Material& m, const std::string& name, float fallback) {
                if (auto it = mr->floatProperties.find(name); it != mr->floatProperties.end()) return it->second;
                return m.GetFloat(name, fallback);
            };
            for (std::size_t s = 0; s < mesh->submeshes.size(); ++s) {
                const Material& mat = mr->DrawMaterial(static_cast<int>(s));
                const bool unlit = mat.shader == "Unlit";
                const bool gradient = mat.shader == "Gradient";
                const Color base = Mul(mr->vectorProperties.count("_Color") ? prop(mat, "_Color") : mat.color, mr->materialColor);
                const Color bottom = Mul(prop(mat, "_ColorBottom"), mr->materialColor);
                const Color top = Mul(prop(mat, "_ColorTop"), mr->materialColor);
                const Color emission = prop(mat, "_EmissionColor");
                const Color glow{emission.r, emission.g, emission.b, 0};
                RasterTriangle tri;
                // Decided once per submesh from the base alpha. Gradients take their alpha from
                // base too, so the choice fits them as well.
                tri.blend = base.a < 0.999f;
                if (mat.shader == "Dissolve") {
                    const Vector4 p = [&] {
                        if (auto it = mr->vectorProperties.find("_Position"); it != mr->vectorProperties.end()) return it->second;
                        return mat.GetVector("_Position");
                    }();
                    tri.dissolve = true;
                    tri.dissolveCentre = {p.x, p.y, p.z};
                    tri.dissolveRadius = propF(mat, "_Radius", 1.0f);
                }
                lit.resize(nv);
                // Vertices can be shared between submeshes with different materials, so colours
                // are worked out afresh for each one.
                done.assign(nv, 0);
                // Lights a vertex the first time a drawn triangle asks for it and reuses the
                // result after that. Vertices whose triangles are all culled are never lit.
                auto colourOf = [&](int i) {
                    const std::size_t k = static_cast<std::size_t>(i);
                    if (!done[k]) {
                        done[k] = 1;
                        Color c = base;
                        if (gradient) {
                            const float h = flat ? mesh->vertices[k].z : mesh->vertices[k].y;
                            const float f = std::clamp((h - minY) / spanY, 0.0f, 1.0f);
                            c = Color::Lerp(bottom, top, f);
                            c.a = base.a;
                        }
                        // Unlit materials skip the emission as well as the lights.
                        lit[k] = unlit ? c : v.Light(worldPos[k], normals[k], c, glow);
                    }
                    return lit[k];
                };
                const auto& idx = mesh->submeshes[s];
                for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                    const std::size_t ids[3] = {static_cast<std::size_t>(idx[i]), static_cast<std::size_t>(idx[i + 1]),
                                                static_cast<std::size_t>(idx[i + 2])};
                    const Vector3 pv[3] = {viewPos[ids[0]], viewPos[ids[1]], viewPos[ids[2]]};
                    // No corner inside skips the triangle, three take the short path, and one or
                    // two go through emit to be clipped.
                    const int inFront = (pv[0].z >= nearZ) + (pv[1].z >= nearZ) + (pv[2].z >= nearZ);
                    if (inFront == 0) continue;
                    if (inFront == 3) {
                        // The usual case: no clipping, so the vertices' projections are shared.
                        if (pv[0].z > v.farZ && pv[1].z > v.farZ && pv[2].z > v.farZ) continue;
                        const RasterVertex& a = projected[ids[0]];
                        const RasterVertex& b = projected[ids[1]];
                        const RasterVertex& c = projected[ids[2]];
                        if (!twoSided && (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;
                        // The reference points into the frame's list and is valid only until the
                        // next triangle is added.
                        RasterTriangle& out = frame.Push(tri);
                        // Copies whole vertices, so colour and world position have to be filled in
                        // afterwards.
                        out.v[0] = a, out.v[1] = b, out.v[2] = c;
                        for (int k = 0; k < 3; ++k) out.v[k].color = colourOf(static_cast<int>(ids[k])), out.v[k].world = worldPos[ids[k]];
                        out.sortDepth = (pv[0].z + pv[1].z + pv[2].z) / 3;
                        continue;
                    }
                    RasterVertex attr[3];
                    for (int k = 0; k < 3; ++k) {
                        attr[k].color = colourOf(static_cast<int>(ids[k]));
                        attr[k].world = worldPos[ids[k]];
                    }
                    emit(pv, attr, tri, !twoSided);
                }
            }
        }

        // A textured quad in the world: corners bottom-left, top-left, top-right, bottom-right.
        auto quad = [&](const Vector3 (&corner)[4], const RasterTexture* tex, Color tint, bool flipX, bool flipY) {
            RasterTriangle tri;
            tri.texture = tex;
            // Pictures have soft edges and transparent parts, so their quads are blended whatever
            // the tint's alpha is.
            tri.blend = true;
            const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
            // v runs downwards in the picture, so the bottom corners get 1 unless flipY is set.
            const float vb = flipY ? 0.0f : 1.0f, vt = 1.0f - vb;
            const float us[4] = {u0, u0, u1, u1}, vs[4] = {vb, vt, vt, vb};
            Vector3 pv[4];
            RasterVertex at[4];
            for (int i = 0; i < 4; ++i) {
                pv[i] = v.ToView(corner[i]);
                at[i].color = tint, at[i].u = us[i], at[i].v = vs[i], at[i].world = corner[i];
            }
            // The two halves share the diagonal from corner 0 to corner 2. Nothing is culled, so a
            // quad shows from both sides.
            emit({pv[0], pv[1], pv[2]}, {at[0], at[1], at[2]}, tri, false);
            emit({pv[0], pv[2], pv[3]}, {at[0], at[2], at[3]}, tri, false);
        };
        auto ppuAt = [&](Vector3 at) { return v.PixelsPerUnit(v.ToView(at).z); };

        for (SpriteRenderer* sr : world.FindObjectsOfType<SpriteRenderer>()) {
            if (!sr->isActiveAndEnabled() || !sr->sprite) continue;
            const Transform& t = sr->transform();
            if (v.ToView(t.position()).z < nearZ) continue;
            const Vector2 half = sr->size * 0.5f;
            const Vector3 c[4] = {t.TransformPoint({-half.x, -half.y, 0}), t.TransformPoint({-half.x, half.y, 0}),
                                  t.TransformPoint({half.x, half.y, 0}), t.TransformPoint({half.x, -half.y, 0})};
            const float ppu = ppuAt(t.position());
            // Width and height come from the corners in world space, so the transform's scale is
            // included. The limits bound the cost of a sprite very close to the camera.
            const int pw = std::clamp(static_cast<int>(std::abs((c[3] - c[0]).magnitude()) * ppu), 8, 256);
            const int ph = std::clamp(static_cast<int>(std::abs((c[1] - c[0]).magnitude()) * ppu), 8, 256);
            // Pictures come from the 2D painter at about the size they show; steps of 16 pixels
            // keep a moving sprite from painting every frame.
            const int qw = (pw + 15) / 16 * 16, qh = (ph + 15) / 16 * 16;
            const std::string name = sr->sprite.name;
            const Color col = sr->color;
            // Neither colour nor flipping is part of the key: the picture is painted in white, and
            // the quad applies both.
            const std::string key = "s|" + name + "|" + std::to_string(qw) + "x" + std::to_string(qh);
            const RasterTexture* tex = Painted(key, qw, qh, true, [&](Painter& p, SceneRenderer& scene) {
                const Vector2 q[4] = {{0, 0}, {0, static_cast<float>(qh)}, {static_cast<float>(qw), static_cast<float>(qh)}, {static_cast<float>(qw), 0}};
                // A name the sprite set cannot draw gets a plain rounded rectangle, with corners
                // of 18 percent of the shorter side but at most 12 pixels.
                if (!scene.sprites().Draw(name, q, Color::white())) {
                    const Rect b{0, 0, static_cast<float>(qw), static_cast<float>(qh)};
                    p.FillRoundedRect(b, std::min(12.0f, std::min(b.width, b.height) * 0.18f), Color::white());
                }
            });
            if (tex) quad(c, tex, col, sr->flipX, sr->flipY);
        }

        for (WorldText* wt : world.FindObjectsOfType<WorldText>()) {
            if (!wt->isActiveAndEnabled() || wt->text.empty()) continue;
            const Transform& t = wt->transform();
            if (v.ToView(t.position()).z < nearZ) continue;
            const int px = std::clamp(wt->fontSize, 8, 128);
            const SDL_Point size = target.text().Measure(wt->text, "DejaVuSans", px);
            // A few pixels of margin around the measured text, within the limits of the offscreen
            // surface.
            const int tw = std::clamp(size.x + 4, 1, SIDE_SIZE), th = std::clamp(size.y + 2, 1, SIDE_SIZE);
            const std::string text = wt->text;
            // The picture's size follows from the text and px, so these two are enough to identify
            // it. The colour is applied by the quad.
            const std::string key = "t|" + text + "|" + std::to_string(px);
            const RasterTexture* tex = Painted(key, tw, th, true, [&](Painter& p, SceneRenderer&) {
                p.DrawText(text, {0, 0, static_cast<float>(tw), static_cast<float>(th)}, "DejaVuSans", px, TextAnchor::MiddleCenter,
                           Color::white(), true, false);
            });
            // The font's size in world units, as the 2D view shows it.
            const float unit = static_cast<float>(wt->fontSize) * wt->characterSize * 0.1f / static_cast<float>(px);
            // Dividing by px in unit undoes the clamp on the painted size: a font size of 256 is
            // painted at 128 pixels, each twice as large in the world.
            const float hw = static_cast<float>(tw) * unit * 0.5f, hh = static_cast<float>(th) * unit * 0.5f;
            const Vector3 c[4] = {t.TransformPoint({-hw, -hh, 0}), t.TransformPoint({-hw, hh, 0}), t.TransformPoint({hw, hh, 0}),
                                  t.TransformPoint({hw, -hh, 0})};
            if (tex) quad(c, tex, wt->color, false, false);
        }

        for (LineRenderer* lr : world.FindObjectsOfType<LineRenderer>()) {
            if (!lr->isActiveAndEnabled() || lr->positionCount() < 2) continue;
            const int n = lr->positionCount();
            // A loop has one more segment, from the last point back to the first: four points give
            // four segments instead of three. The i % n below does the wrapping.
            const int segments = lr->loop ? n : n - 1;
            auto point = [&](int i) {
                const Vector3 p = lr->GetPosition(i % n);
                return lr->useWorldSpace ? p : lr->transform().TransformPoint(p);
            };
            for (int i = 0; i < segments; ++i) {
                const float ta = static_cast<float>(i) / static_cast<float>(segments);
                const float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
                const Vector3 a = point(i), b = point(i + 1);
                // A ribbon facing the camera: widen across the segment's direction on screen.
                const Vector3 dir = b - a;
                // The cross product is at right angles to both the segment and the line of sight.
                // All sight lines are parallel in an orthographic view; otherwise the line from
                // the eye to the segment's middle is used.
                Vector3 side = Vector3::Cross(dir, v.ortho ? v.forward : (a + b) * 0.5f - v.eye);
                // A segment without length, or one pointing straight at the eye, has no sideways
                // direction to normalise.
                if (side.sqrMagnitude() < 1e-12f) continue;
                side = side.normalized();
                const float wa = Mathf::Lerp(lr->startWidth, lr->endWidth, ta) * 0.5f;
                const float wb = Mathf::Lerp(lr->startWidth, lr->endWidth, tb) * 0.5f;
                const Color ca = Color::Lerp(lr->startColor, lr->endColor, ta), cb = Color::Lerp(lr->startColor, lr->endColor, tb);
                const Vector3 c[4] = {a - side * wa, a + side * wa, b + side * wb, b - side * wb};
                RasterTriangle tri;
                // One transparent end is enough to need blending, since the colour runs across the
                // ribbon.
                tri.blend = ca.a < 0.999f || cb.a < 0.999f;
                Vector3 pv[4];
                RasterVertex at[4];
                const Color cols[4] = {ca, ca, cb, cb};
                for (int k = 0; k < 4; ++k) pv[k] = v.ToView(c[k]), at[k].color = cols[k];
                emit({pv[0], pv[1], pv[2]}, {at[0], at[1], at[2]}, tri, false);
                emit({pv[0], pv[2], pv[3]}, {at[0], at[2], at[3]}, tri, false);
            }
        }

        for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
            if (!ps->isActiveAndEnabled()) continue;
            const float half = ps->startSize * 0.5f;
            for (const auto& p : ps->Particles()) {
                Color tint = ps->startColor;
                // Fades out evenly over the particle's life: at age 1 of 4, three quarters of the
                // alpha remain.
                tint.a *= std::clamp(1.0f - p.age / std::max(1e-4f, p.lifetime), 0.0f, 1.0f);
                // The camera's own axes span the quad, so a particle faces the view plane whatever
                // way its system is turned.
                const Vector3 r = v.right * half, u = v.up * half;
                const Vector3 c[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
                quad(c, &dot, tint, false, false);
            }
        }

        // World-space canvases: each painted whole by the 2D painter, then placed as a quad.
        layout.Update();
        const auto& nodes = layout.Nodes();
        for (const auto& n : nodes) {
            // Only canvases at the top of the tree get a quad of their own.
            if (!n.world || n.parent >= 0 || !n.canvas) continue;
            const Canvas* canvas = n.canvas;
            const Rect b = n.bounds;
            // One pixel per canvas unit, rounded up so that a fraction at the edge still gets a
            // pixel.
            const int cw = std::max(1, static_cast<int>(std::ceil(b.width))), chh = std::max(1, static_cast<int>(std::ceil(b.height)));
            // Moves the lower left corner of the bounds to the painter's origin, as bounds may
            // start at negative coordinates.
            const Vector2 offset{-b.x, -b.y};
            const std::string key = "c|" + std::to_string(reinterpret_cast<std::uintptr_t>(canvas));
            // keep is false, so the canvas is repainted each frame and changes in its contents
            // show at once. The key merely reuses the entry's memory.
            const RasterTexture* tex = Painted(key, cw, chh, false, [&](Painter&, SceneRenderer& scene) {
                scene.DrawCanvasNodes(layout, canvas, offset);
            });
            if (!tex) continue;
            const Transform& t = n.rect->transform();
            // The bounds are in the canvas's local units; its transform supplies position,
            // rotation and scale in the world.
            const Vector3 c[4] = {t.TransformPoint({b.x, b.y, 0}), t.TransformPoint({b.x, b.y + b.height, 0}),
                                  t.TransformPoint({b.x + b.width, b.y + b.height, 0}), t.TransformPoint({b.x + b.width, b.y, 0})};
            quad(c, tex, Color::white(), false, false);
        }
    }
    // Pictures must stay alive up to this point, as the triangles read their pixels here; only
    // then may EndFrame drop old ones.
    frame.Finish(threads);
    EndFrame();

    // Show the picture over the whole target.
    SDL_Renderer* sdl = target.renderer();
    // A texture belongs to one renderer and has a fixed size, so a change of either needs a new
    // one. An empty target gets none, and the function then returns without copying.
    if (!shown || shownOn != sdl || shownW != W || shownH != H) {
        if (shown) SDL_DestroyTexture(shown);
        shown = W > 0 && H > 0 ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, W, H) : nullptr;
        shownOn = sdl, shownW = W, shownH = H;
        // The frame replaces what the target held instead of being mixed with it.
        if (shown) SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
    }
    if (!shown) return;
    // The frame's rows are tightly packed, four bytes a pixel, with row 0 at the top as SDL
    // expects, so no flip is needed.
    SDL_UpdateTexture(shown, nullptr, frame.pixels(), W * 4);
    const SDL_Rect all{0, 0, W, H};
    SDL_RenderCopy(sdl, shown, nullptr, &all);
}

} // namespace engine
