/*
 * Builds the primitive meshes, parses OBJ text and hands out meshes by name. Both kinds are
 * assembled in a Builder, whose Done computes the bounds last, once the vertices are complete.
 * Triangles are wound clockwise seen from the front, and the index lists hold three entries per
 * triangle. Meshes::Get tries the primitives, then a locked cache, then the content folder, and
 * remembers failures as well as successes.
 */
#include "engine/render/Mesh.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Resources.h"

namespace engine {

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : submeshes) n += s.size() / 3;
    return n;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from the first vertex rather than from zero, which would pull the origin into the
    // box: vertices from x 3 to 5 would otherwise give 0 to 5.
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) mn = Vector3::Min(mn, v), mx = Vector3::Max(mx, v);
    bounds.SetMinMax(mn, mx);
}

namespace {

// Vertex appends to vertices, normals and uv together, so one index fits all three lists. Done
// moves the mesh out, so a builder is used for one mesh only.
struct Builder {
    Mesh mesh;
    // Creates the first submesh on demand and returns the last. The reference must not be kept
    // across adding a submesh, which may move the lists.
    std::vector<int>& tris() {
        if (mesh.submeshes.empty()) mesh.submeshes.emplace_back();
        return mesh.submeshes.back();
    }
    int Vertex(Vector3 p, Vector3 n, Vector2 t) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(n);
        mesh.uv.push_back(t);
        return static_cast<int>(mesh.vertices.size()) - 1;
    }
    void Tri(int a, int b, int c) {
        auto& t = tris();
        t.push_back(a), t.push_back(b), t.push_back(c);
    }
    // A quad a-b-c-d wound clockwise when seen from the side its normal faces.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        // Each quad has four vertices of its own, so neighbouring faces keep separate normals and
        // their edges stay sharp. The two triangles share the diagonal a-c. A cube thus takes 24
        // vertices and 12 triangles.
        const int i = Vertex(a, n, {0, 0});
        Vertex(b, n, {0, 1});
        Vertex(c, n, {1, 1});
        Vertex(d, n, {1, 0});
        Tri(i, i + 1, i + 2);
        Tri(i, i + 2, i + 3);
    }
    std::shared_ptr<Mesh> Done(std::string name) {
        mesh.name = std::move(name);
        mesh.RecalculateBounds();
        return std::make_shared<Mesh>(std::move(mesh));
    }
};

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const float h = 0.5f;
    b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1}); // front (-z)
    b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});     // back
    b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0}); // left
    b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});     // right
    b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});     // top
    b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0}); // bottom
    return b.Done("Cube");
}

// A surface of revolution about y: profile points (radius, height) from bottom to top, with
// normals given per profile point.
std::shared_ptr<Mesh> Revolve(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments,
                              std::string name, bool caps) {
    Builder b;
    // Needs at least two profile points, since v is divided by rings - 1, and one normal for each
    // point.
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), si = std::sin(a);
            b.Vertex({profile[r].x * c, profile[r].y, profile[r].x * si}, Vector3(normals[r].x * c, normals[r].y, normals[r].x * si).normalized(),
                     {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings - 1)});
        }
    // The first column is stored again at the end of each ring, because the seam needs u = 0 on
    // one side and u = 1 on the other. With 20 segments a row therefore has 21 vertices.
    const int row = segments + 1;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // i is the lower ring and j the one above. For row 21, r 1 and s 2 the corners are 23,
            // 24, 44 and 45. The clockwise winding relies on the profile running from bottom to
            // top.
            const int i0 = r * row + s, i1 = i0 + 1, j0 = i0 + row, j1 = j0 + 1;
            b.Tri(i0, j0, j1);
            b.Tri(i0, j1, i1);
        }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            const Vector2 p = end == 0 ? profile.front() : profile.back();
            const Vector3 n{0, end == 0 ? -1.0f : 1.0f, 0};
            // Caps get vertices of their own, as their normals point along y while those of the
            // side point outwards.
            const int centre = b.Vertex({0, p.y, 0}, n, {0.5f, 0.5f});
            const int first = static_cast<int>(b.mesh.vertices.size());
            for (int s = 0; s <= segments; ++s) {
                const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
                b.Vertex({p.x * std::cos(a), p.y, p.x * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            for (int s = 0; s < segments; ++s) {
                // The bottom and top are seen from opposite directions, so the order of the rim
                // corners is swapped to keep both clockwise from outside.
                if (end == 0) b.Tri(centre, first + s, first + s + 1);
                else b.Tri(centre, first + s + 1, first + s);
            }
        }
    }
    return b.Done(std::move(name));
}

std::shared_ptr<Mesh> MakeSphere() {
    std::vector<Vector2> p, n;
    const int rings = 12;
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 to 90 degrees in 13 rings. The rings at the poles shrink to practically a
        // point, so one triangle of each pair there has no real area, and no caps are needed.
        const float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / rings;
        p.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
        n.push_back({std::cos(a), std::sin(a)});
    }
    return Revolve(p, n, 20, "Sphere", false);
}

std::shared_ptr<Mesh> MakeCapsule() {
    // Height 2, radius 0.5: two half spheres around a cylinder of height 1.
    std::vector<Vector2> p, n;
    const int half = 6;
    for (int i = 0; i <= half; ++i) {
        const float a = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(i) / half;
        p.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
        n.push_back({std::cos(a), std::sin(a)});
    }
    // Both halves include their equator, at y -0.5 and 0.5. The strip Revolve makes between those
    // two rings is the cylinder, so neither ring may be dropped as a duplicate.
    for (int i = 0; i <= half; ++i) {
        const float a = Mathf::PI * 0.5f * static_cast<float>(i) / half;
        p.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        n.push_back({std::cos(a), std::sin(a)});
    }
    return Revolve(p, n, 20, "Capsule", false);
}

// Two profile points are enough for a straight wall; the caps close its ends.
std::shared_ptr<Mesh> MakeCylinder() {
    // Height 2, radius 0.5, as the editor primitive.
    return Revolve({{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, 20, "Cylinder", true);
}

// A single 10 by 10 quad facing up, with no triangles for its underside.
std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    b.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return b.Done("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return b.Done("Quad");
}

// The whole word must be a number, so "1.5x" fails. The finite check is needed because from_chars
// also accepts "inf" and "nan". On failure out may already have been changed.
bool ParseFloat(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Splits on spaces, tabs and carriage returns, so lines ending in CR LF leave no stray character.
// The results are views into line and are valid only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t s = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > s) w.push_back(line.substr(s, i - s));
    }
    return w;
}

// An OBJ index (1-based, or negative from the end) into a list of count items; -1 when bad.
int ObjIndex(std::string_view word, std::size_t count) {
    // With 8 items, "1" gives 0, "-1" gives 7, and "0", "9", "-9" and an empty word give -1.
    long v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || p != word.data() + word.size() || v == 0) return -1;
    const long i = v > 0 ? v - 1 : static_cast<long>(count) + v;
    return i >= 0 && static_cast<std::size_t>(i) < count ? static_cast<int>(i) : -1;
}

// The lock guards loaded. The transparent std::less<> lets find take a string_view without
// building a string.
struct Cache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> loaded; // null = bad, reported
};
Cache& TheCache() {
    static Cache c;
    return c;
}

} // namespace

namespace Meshes {

// The first call builds all six, and later calls share them. Names are case-sensitive, and null
// for another name lets Get go on to the files.
std::shared_ptr<const Mesh> Primitive(std::string_view name) {
    static const std::shared_ptr<const Mesh> cube = MakeCube(), sphere = MakeSphere(), capsule = MakeCapsule(),
                                             cylinder = MakeCylinder(), plane = MakePlane(), quad = MakeQuad();
    if (name == "Cube") return cube;
    if (name == "Sphere") return sphere;
    if (name == "Capsule") return capsule;
    if (name == "Cylinder") return cylinder;
    if (name == "Plane") return plane;
    if (name == "Quad") return quad;
    return nullptr;
}

std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string name, std::string& error) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    Builder b;
    // Maps a position, uv and normal triple to its vertex, so only corners equal in all three
    // share one. A cube with 8 positions and 6 face normals still needs 24 vertices.
    std::map<std::tuple<int, int, int>, int> corners;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    bool started = false;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // failure.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };
    // A last line without a newline is still read, as nl becomes the text size and pos then passes
    // it. A final newline only adds an empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        const auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string_view k = w[0];
        if (k == "v" || k == "vn") {
            Vector3 v;
            if (w.size() < 4 || !ParseFloat(w[1], v.x) || !ParseFloat(w[2], v.y) || !ParseFloat(w[3], v.z))
                return fail("a vertex needs three finite numbers");
            auto& list = k == "v" ? positions : normals;
            if (list.size() >= MAX_VERTICES) return fail("more than " + std::to_string(MAX_VERTICES) + " vertices");
            // OBJ is right-handed; the engine looks down +z.
            v.z = -v.z;
            list.push_back(v);
        } else if (k == "vt") {
            Vector2 t;
            if (w.size() < 3 || !ParseFloat(w[1], t.x) || !ParseFloat(w[2], t.y)) return fail("a texture point needs two finite numbers");
            if (uvs.size() >= MAX_VERTICES) return fail("too many texture points");
            uvs.push_back(t);
        } else if (k == "usemtl") {
            // A material named before the first face opens no submesh, since the first one is
            // created on demand. Later ones do, so submeshes follow the order of the usemtl lines.
            if (started) b.mesh.submeshes.emplace_back();
        } else if (k == "f") {
            if (w.size() < 4) return fail("a face needs three corners");
            std::vector<int> face;
            for (std::size_t i = 1; i < w.size(); ++i) {
                std::string_view part = w[i];
                // Splits "7/2/5", "7//5", "7/2" or "7". Parts not given stay empty, and without a
                // second slash substr takes all of the rest.
                std::string_view ps = part, ts, ns;
                if (auto s1 = part.find('/'); s1 != std::string_view::npos) {
                    ps = part.substr(0, s1);
                    std::string_view rest = part.substr(s1 + 1);
                    auto s2 = rest.find('/');
                    ts = rest.substr(0, s2);
                    if (s2 != std::string_view::npos) ns = rest.substr(s2 + 1);
                }
                // Indices are resolved against the lists read so far: a negative one counts back
                // from this line, and one naming a later vertex is refused.
                const int pi = ObjIndex(ps, positions.size());
                // -2 means not given and -1 means bad. They must stay apart, because a missing uv
                // or normal is allowed while a bad index fails the file.
                const int ti = ts.empty() ? -2 : ObjIndex(ts, uvs.size());
                const int ni = ns.empty() ? -2 : ObjIndex(ns, normals.size());
                if (pi < 0 || ti == -1 || ni == -1) return fail("index out of range in '" + std::string(part) + "'");
                auto key = std::make_tuple(pi, ti, ni);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    if (b.mesh.vertices.size() >= MAX_VERTICES) return fail("too many vertices");
                    const int v = b.Vertex(positions[static_cast<std::size_t>(pi)], ni >= 0 ? normals[static_cast<std::size_t>(ni)] : Vector3(),
                                           ti >= 0 ? uvs[static_cast<std::size_t>(ti)] : Vector2());
                    it = corners.emplace(key, v).first;
                }
                face.push_back(it->second);
            }
            // Counter-clockwise faces of the file turn clockwise with the z flip, as the engine's are.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) b.Tri(face[0], face[i], face[i + 1]);
            if (b.tris().size() > MAX_VERTICES * 3) return fail("too many faces");
            started = true;
        }
    }
    if (!started) {
        error = "no faces";
        return nullptr;
    }
    // Two usemtl lines with no face between them leave an empty list, which is dropped here, so
    // the later submeshes move down.
    std::erase_if(b.mesh.submeshes, [](const std::vector<int>& s) { return s.empty(); });
    // Corners without a normal take their faces' normal.
    std::vector<Vector3> acc(b.mesh.vertices.size());
    bool missing = false;
    // A zero normal marks a corner that had none; one written as 0 0 0 in the file counts the
    // same.
    for (const Vector3& n : b.mesh.normals) missing = missing || n.sqrMagnitude() == 0;
    if (missing) {
        for (const auto& s : b.mesh.submeshes)
            for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
                const Vector3 a = b.mesh.vertices[static_cast<std::size_t>(s[i])], c = b.mesh.vertices[static_cast<std::size_t>(s[i + 1])],
                              d = b.mesh.vertices[static_cast<std::size_t>(s[i + 2])];
                // The cross product is left unnormalized, so larger triangles weigh more in the
                // sum. Faces that share a vertex are averaged and look smooth there.
                const Vector3 n = Vector3::Cross(c - a, d - a);
                for (int k = 0; k < 3; ++k) acc[static_cast<std::size_t>(s[i + static_cast<std::size_t>(k)])] += n;
            }
        // Normals from the file are kept. Where the sum is zero, as with triangles of no area, up
        // is used because a zero vector has no direction to normalize.
        for (std::size_t i = 0; i < acc.size(); ++i)
            if (b.mesh.normals[i].sqrMagnitude() == 0) b.mesh.normals[i] = acc[i].sqrMagnitude() > 0 ? acc[i].normalized() : Vector3::up();
    }
    return b.Done(std::move(name));
}

std::shared_ptr<const Mesh> Get(std::string_view name) {
    // Primitives come first, so a file named like one of them is never loaded.
    if (auto p = Primitive(name)) return p;
    if (name.empty()) return nullptr;
    Cache& c = TheCache();
    // Held through the file read and the parsing, so threads asking for the same new mesh load it
    // once, while others wait.
    std::lock_guard<std::mutex> guard(c.lock);
    // A stored null is returned too, which keeps a bad mesh from being read and logged again on
    // later calls.
    if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second;
    std::shared_ptr<const Mesh> mesh;
    const std::string file = "meshes/" + std::string(name) + ".obj";
    Resources* res = Resources::Current();
    if (!res) {
        Log::Error("mesh '" + std::string(name) + "': no content folder to load assets/" + file + " from");
    } else if (!res->Exists(file)) {
        Log::Error("mesh '" + std::string(name) + "': assets/" + file + " is missing");
    } else {
        std::ifstream in(res->AssetFile(file), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        auto parsed = ParseObj(ss.str(), std::string(name), error);
        if (!parsed) Log::Error("mesh assets/" + file + ": " + error + "; it is not drawn");
        mesh = std::move(parsed);
    }
    // Failures are stored as null, also when there was no content folder, so the name is not tried
    // again until ClearCache.
    c.loaded.emplace(std::string(name), mesh);
    return mesh;
}

// Drops only the cache's own references: meshes still held elsewhere live on, and the next Get
// reads the file anew. Primitives are not kept here and stay as they are.
void ClearCache() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.loaded.clear();
}

} // namespace Meshes
} // namespace engine
