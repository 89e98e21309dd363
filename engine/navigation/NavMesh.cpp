/*
 * Builds tiled navigation meshes from collider geometry with Recast and answers position and path
 * queries on them with Detour. An update lays out the tile grid if needed, copies the input into a
 * TileJob, rebuilds the tiles whose geometry hash changed and hands the results to Apply, which
 * swaps them into the live mesh. The asynchronous form runs the tile building on a worker thread
 * and posts the swap back through the World, so layout, binning and mesh changes stay off the
 * worker. A registry of added meshes lets the static NavMesh queries choose one by point.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// One rebuilt tile on its way into the mesh. Whoever holds it owns data until Apply passes the
// buffer to Detour or frees it.
struct NavMeshTileBlob {
    int x = 0;
    int z = 0;
    unsigned char* data = nullptr; // Detour's allocation; null for a tile that is now empty
    int size = 0;
};

namespace {

// Passed to the query as its number of search nodes, so it bounds how far a path search can
// spread, not how many polygons a mesh may hold.
constexpr int MAX_POLYS = 2048;

// Everything a build needs, copied out of NavMeshData, so that a worker thread can run it without
// touching the live object.
struct TileJob {
    NavMeshBuildSettings settings;
    Bounds box;
    int tilesWide = 0;
    int tilesDeep = 0;
    float tileWorld = 0;
    std::vector<std::uint64_t> oldHashes;
    std::vector<float> verts;   // x y z
    std::vector<int> tris;      // all sources joined
    std::vector<std::vector<int>> tileTris; // triangle indices touching each tile (with border)
    std::vector<std::uint64_t> newHashes;
    std::vector<NavMeshTileBlob> blobs;
};

// Folds v into h so that the order of the values matters: the same triangles in another order give
// another hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

float CellHeight(const NavMeshBuildSettings& s) {
    float ch = s.voxelSize * 0.5f;
    // Keeps the climb at two or more height cells, so that rounding down to whole cells does not
    // lose it. With a voxel of 0.2 and a climb of 0.1 the height drops from 0.1 to 0.05. The 0.01
    // floor below takes precedence for very small values.
    if (s.agentClimb > 0) ch = std::min(ch, s.agentClimb * 0.5f);
    return std::max(ch, 0.01f);
}

int BorderCells(const NavMeshBuildSettings& s) {
    // Erosion eats inwards from the edge of the voxel grid by the agent's radius, so each tile is
    // built with at least that much extra around it. Radius 0.5 at voxel 0.2 gives ceil(2.5) + 3 =
    // 6 cells.
    return static_cast<int>(std::ceil(s.agentRadius / s.voxelSize)) + 3;
}

// Gathers the sources into one triangle soup and bins each triangle into the tiles it touches.
void Prepare(TileJob& job, const std::vector<NavMeshBuildSource>& sources) {
    for (const auto& src : sources) {
        // Each source numbers its vertices from 0; adding the count so far turns them into indices
        // in the joined array.
        const int base = static_cast<int>(job.verts.size() / 3);
        for (Vector3 v : src.vertices) {
            job.verts.push_back(v.x);
            job.verts.push_back(v.y);
            job.verts.push_back(v.z);
        }
        for (std::size_t i = 0; i + 2 < src.triangles.size(); i += 3) {
            int a = src.triangles[i], b = src.triangles[i + 1], c = src.triangles[i + 2];
            const int n = static_cast<int>(src.vertices.size());
            // Triangles pointing outside their source's vertices are dropped, since the index
            // would otherwise read another source's vertices or run past the array. The loop bound
            // likewise drops an incomplete last triple.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            job.tris.push_back(base + a);
            job.tris.push_back(base + b);
            job.tris.push_back(base + c);
        }
    }
    const int count = job.tilesWide * job.tilesDeep;
    job.tileTris.assign(static_cast<std::size_t>(count), {});
    job.newHashes.assign(static_cast<std::size_t>(count), 0);
    const float border = static_cast<float>(BorderCells(job.settings)) * job.settings.voxelSize;
    const Vector3 mn = job.box.min(), mx = job.box.max();
    for (std::size_t t = 0; t < job.tris.size() / 3; ++t) {
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &job.verts[static_cast<std::size_t>(job.tris[t * 3 + static_cast<std::size_t>(k)]) * 3];
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], v[a]);
                hi[a] = std::max(hi[a], v[a]);
            }
        }
        if (hi[1] < mn.y || lo[1] > mx.y) continue;
        // Widening by the border puts a triangle into each tile whose voxel grid it can reach, not
        // just the tile it lies in. With 10 unit tiles from 0 and a border of 1, a triangle
        // spanning 9.5 to 12 goes to tiles 0 and 1. Floor matters left of the origin, where a
        // plain cast would turn -0.5 into tile 0.
        int x0 = static_cast<int>(std::floor((lo[0] - border - mn.x) / job.tileWorld));
        int x1 = static_cast<int>(std::floor((hi[0] + border - mn.x) / job.tileWorld));
        int z0 = static_cast<int>(std::floor((lo[2] - border - mn.z) / job.tileWorld));
        int z1 = static_cast<int>(std::floor((hi[2] + border - mn.z) / job.tileWorld));
        // After this clamping a triangle wholly outside the grid has its start above its end, so
        // the loops below skip it.
        x0 = std::max(x0, 0);
        z0 = std::max(z0, 0);
        x1 = std::min(x1, job.tilesWide - 1);
        z1 = std::min(z1, job.tilesDeep - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const auto tile = static_cast<std::size_t>(z * job.tilesWide + x);
                job.tileTris[tile].push_back(static_cast<int>(t));
                std::uint64_t h = job.newHashes[tile];
                for (int k = 0; k < 3; ++k) {
                    // Hashes the vertex positions and not their indices, because the indices shift
                    // whenever an earlier source gains or loses vertices. An unrelated change
                    // elsewhere then leaves this tile's hash as it was.
                    const float* v = &job.verts[static_cast<std::size_t>(job.tris[t * 3 + static_cast<std::size_t>(k)]) * 3];
                    for (int a = 0; a < 3; ++a) {
                        std::uint32_t bits;
                        std::memcpy(&bits, &v[a], sizeof bits);
                        h = Mix(h, bits);
                    }
                }
                // 0 is reserved for a tile without triangles, so a real hash that comes out as 0
                // is stored as 1.
                job.newHashes[tile] = h == 0 ? 1 : h;
            }
    }
}

// One tile through the Recast pipeline; null data when the tile has no walkable surface.
NavMeshTileBlob BuildTile(const TileJob& job, int tx, int tz, rcContext& ctx) {
    NavMeshTileBlob blob{tx, tz, nullptr, 0};
    const auto& tris = job.tileTris[static_cast<std::size_t>(tz * job.tilesWide + tx)];
    // A tile without geometry returns null data, as do the failure exits further down, and Apply
    // takes that as removing whatever tile was there.
    if (tris.empty()) return blob;
    const NavMeshBuildSettings& s = job.settings;
    rcConfig cfg{};
    cfg.cs = s.voxelSize;
    cfg.ch = CellHeight(s);
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up while climb rounds down, so voxel rounding makes the agent count
    // as larger and less able, not the reverse.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // 12 world units expressed in cells: 48 at a voxel of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Converts a world area into a cell count: an area of 2 at voxel 0.5 is 8 cells. Smaller
    // isolated regions are discarded.
    cfg.minRegionArea = std::max(0, static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = 20;
    // Detour polygons hold at most 6 vertices, so this cannot be raised.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = BorderCells(s);
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const Vector3 mn = job.box.min(), mx = job.box.max();
    // The box is the tile's own square grown by the border on each side, matching the widened
    // width and height. The border is cut away again when the regions are built.
    cfg.bmin[0] = mn.x + static_cast<float>(tx) * job.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = mn.y;
    cfg.bmin[2] = mn.z + static_cast<float>(tz) * job.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = mn.x + static_cast<float>(tx + 1) * job.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = mx.y;
    cfg.bmax[2] = mn.z + static_cast<float>(tz + 1) * job.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

    std::vector<int> local;
    local.reserve(tris.size() * 3);
    // Collects this tile's triangles as indices into the shared vertex array, so the vertices
    // themselves are not copied per tile.
    for (int t : tris)
        for (int k = 0; k < 3; ++k) local.push_back(job.tris[static_cast<std::size_t>(t) * 3 + static_cast<std::size_t>(k)]);
    const int ntris = static_cast<int>(tris.size());
    const int nverts = static_cast<int>(job.verts.size() / 3);

    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Frees the intermediate results on each way out. The pointers start as null and the free
    // functions accept null, so it can run after any stage.
    auto cleanup = [&] {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    };
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        cleanup();
        return blob;
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    // Areas start at 0, meaning not walkable, and a triangle is marked when its normal points up
    // steeply enough. That makes the winding matter: a floor wound to face down is not walkable.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, job.verts.data(), nverts, local.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, job.verts.data(), nverts, local.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb)) {
        cleanup();
        return blob;
    }
    // These filters work on the solid spans, so they must come before the compact heightfield is
    // derived. They let the agent step over low obstacles, then remove ledges and places without
    // enough headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    chf = rcAllocCompactHeightfield();
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        cleanup();
        return blob;
    }
    // Shrinking the area by the agent's radius lets paths treat the agent as a point. The monotone
    // partition works without a distance field, which is why none is built first.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        !rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        cleanup();
        return blob;
    }
    cset = rcAllocContourSet();
    // No contours is a normal outcome, for instance when erosion leaves nothing standing, and
    // yields an empty tile.
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) || cset->nconts == 0) {
        cleanup();
        return blob;
    }
    pmesh = rcAllocPolyMesh();
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) || pmesh->npolys == 0) {
        cleanup();
        return blob;
    }
    dmesh = rcAllocPolyMeshDetail();
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        cleanup();
        return blob;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The polygons need a non-zero flag, because the default query filter rejects those with
        // no flag set. Walkable ground is renumbered to area 0.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = 1;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    // Detour calls its second tile axis y; here it runs along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Packs the tile into a new buffer from Detour's allocator, so the Recast meshes can be freed
    // right after. On failure the blob keeps its null data.
    if (dtCreateNavMeshData(&params, &data, &size)) {
        blob.data = data;
        blob.size = size;
    }
    cleanup();
    return blob;
}

void RunJob(TileJob& job) {
    // False turns off the context's logging and timers.
    rcContext ctx(false);
    for (int z = 0; z < job.tilesDeep; ++z)
        for (int x = 0; x < job.tilesWide; ++x) {
            const auto i = static_cast<std::size_t>(z * job.tilesWide + x);
            // Equal hashes mean the same triangles in the same order, so the tile already in the
            // mesh is kept. Two zeros also match, which skips tiles that were and remain empty. A
            // tile that lost its last triangle goes from non-zero to 0 and still gets a blob, and
            // that blob removes it.
            if (i < job.oldHashes.size() && job.oldHashes[i] == job.newHashes[i]) continue;
            job.blobs.push_back(BuildTile(job, x, z, ctx));
        }
}

std::unique_ptr<TileJob> MakeJob(NavMeshData& data, const std::vector<NavMeshBuildSource>& sources,
                                 int tilesWide, int tilesDeep, const std::vector<std::uint64_t>& hashes) {
    auto job = std::make_unique<TileJob>();
    job->settings = data.settings();
    job->box = data.bounds();
    job->tilesWide = tilesWide;
    job->tilesDeep = tilesDeep;
    job->tileWorld = static_cast<float>(job->settings.tileSize) * job->settings.voxelSize;
    job->oldHashes = hashes;
    // Runs on the caller's thread. Afterwards the job holds its own copy of the geometry and the
    // sources are no longer needed.
    Prepare(*job, sources);
    return job;
}

// Adds one convex shape's triangles, each turned to face away from centre.
void AddConvex(NavMeshBuildSource& src, const std::vector<Vector3>& pts, const std::vector<int>& tris, Vector3 centre) {
    const int base = static_cast<int>(src.vertices.size());
    src.vertices.insert(src.vertices.end(), pts.begin(), pts.end());
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        Vector3 n = Vector3::Cross(pts[static_cast<std::size_t>(b)] - pts[static_cast<std::size_t>(a)],
                                   pts[static_cast<std::size_t>(c)] - pts[static_cast<std::size_t>(a)]);
        Vector3 mid = (pts[static_cast<std::size_t>(a)] + pts[static_cast<std::size_t>(b)] + pts[static_cast<std::size_t>(c)]) / 3.0f;
        // Recast takes a triangle's facing from its winding, so each one is turned outwards.
        // Testing the transformed points keeps this right under mirrored scales too. centre must
        // lie inside the shape.
        if (Vector3::Dot(n, mid - centre) < 0) std::swap(b, c);
        src.triangles.push_back(base + a);
        src.triangles.push_back(base + b);
        src.triangles.push_back(base + c);
    }
}

// A box of the given local centre and size, through the transform.
void AddBox(NavMeshBuildSource& src, const Transform& t, Vector3 c, Vector3 size) {
    std::vector<Vector3> pts;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on each axis, bit 0 for x, bit 1 for y and bit 2 for z, so
        // corner 5 is +x, -y, +z. The face table relies on this numbering.
        Vector3 corner(c.x + size.x * ((i & 1) ? 0.5f : -0.5f), c.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                       c.z + size.z * ((i & 4) ? 0.5f : -0.5f));
        pts.push_back(t.TransformPoint(corner));
    }
    static const std::vector<int> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    AddConvex(src, pts, faces, t.TransformPoint(c));
}

// A sphere or capsule as an eight-sided prism capped top and bottom: coarse, which is what the
// voxels see anyway.
void AddRound(NavMeshBuildSource& src, const Transform& t, Vector3 c, float radius, float height, int axis) {
    const int sides = 8;
    std::vector<Vector3> pts;
    // A sphere passes height 0 and gets its radius as half height; a capsule shorter than its
    // diameter is treated the same way.
    const float half = std::max(height * 0.5f, radius);
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < sides; ++i) {
            const float a = static_cast<float>(i) * 2.0f * 3.14159265f / sides;
            float u = std::cos(a) * radius, v = std::sin(a) * radius, w = ring ? half : -half;
            // w runs along the chosen axis: 0 is x, 2 is z and any other value is y.
            Vector3 p = axis == 0 ? Vector3(w, u, v) : axis == 2 ? Vector3(u, v, w) : Vector3(u, w, v);
            pts.push_back(t.TransformPoint(c + p));
        }
    std::vector<int> tris;
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        tris.insert(tris.end(), {i, j, sides + j, i, sides + j, sides + i});
        // Fans each cap out from its first vertex, 0 below and 8 above. The sides touching that
        // vertex are skipped, as they would give flat triangles, which leaves 6 per cap.
        if (i > 0 && j > 0) tris.insert(tris.end(), {0, i, j, sides, sides + i, sides + j});
    }
    AddConvex(src, pts, tris, t.TransformPoint(c));
}

} // namespace

NavMeshData::NavMeshData(const NavMeshBuildSettings& settings, Bounds bounds) : buildSettings(settings), box(bounds) {
    if (buildSettings.tileSize < NavMeshBuildSettings::MIN_TILE_SIZE) {
        Log::Warning("navigation: tile size " + std::to_string(buildSettings.tileSize) + " is below the minimum of " +
                     std::to_string(NavMeshBuildSettings::MIN_TILE_SIZE) + " voxels; " +
                     std::to_string(NavMeshBuildSettings::MIN_TILE_SIZE) + " is used");
        buildSettings.tileSize = NavMeshBuildSettings::MIN_TILE_SIZE;
    }
    // Written as a negated comparison so that NaN is caught as well as zero and negative sizes.
    if (!(buildSettings.voxelSize > 0.001f)) {
        Log::Warning("navigation: voxel size must be positive; 0.1 is used");
        buildSettings.voxelSize = 0.1f;
    }
    // Allocated here but bound to a mesh in Layout; until then the queries return false because
    // mesh is still null.
    query = dtAllocNavMeshQuery();
}

NavMeshData::~NavMeshData() {
    // Must come first: a callback already posted then finds its weak pointer expired and leaves
    // this object alone. The joins follow because destroying a joinable std::thread terminates the
    // program.
    alive.reset();
    for (auto& w : workers)
        if (w.second.joinable()) w.second.join();
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

void NavMeshData::SetBounds(Bounds bounds) {
    if (bounds == box) return;
    box = bounds;
    // The old mesh goes on answering queries until the next update calls Layout. Results of builds
    // still in flight are dropped in the meantime.
    laidOut = false;
}

void NavMeshData::Layout() {
    if (laidOut) return;
    laidOut = true;
    // Marks every job made for the previous grid as outdated, since its tile coordinates no longer
    // mean the same places.
    ++layoutGen;
    const float tileWorld = static_cast<float>(buildSettings.tileSize) * buildSettings.voxelSize;
    const Vector3 size = box.size();
    // Rounds up so that the tiles cover the whole box: 25 units with 10 unit tiles takes 3.
    tilesWide = std::max(1, static_cast<int>(std::ceil(size.x / tileWorld)));
    tilesDeep = std::max(1, static_cast<int>(std::ceil(size.z / tileWorld)));
    dtFreeNavMesh(mesh);
    mesh = dtAllocNavMesh();
    // A 32-bit polygon reference holds tile index, polygon index and a salt of at least 10 bits,
    // which leaves 22 to share. Twelve tiles need 4 bits, leaving 18 for polygons. The cap of 14
    // allows 16384 tiles and still leaves 256 polygons in each.
    int tileBits = 1;
    while ((1 << tileBits) < tilesWide * tilesDeep && tileBits < 14) ++tileBits;
    const int polyBits = 22 - tileBits;
    dtNavMeshParams params{};
    const Vector3 mn = box.min();
    params.orig[0] = mn.x;
    params.orig[1] = mn.y;
    params.orig[2] = mn.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    mesh->init(&params);
    // The query keeps a pointer to its mesh, so it must be bound again each time the mesh is
    // replaced.
    query->init(mesh, MAX_POLYS);
    // Zero stands for an empty tile, which is what the new mesh holds, so the next job builds
    // every tile that has geometry.
    tileHashes.assign(static_cast<std::size_t>(tilesWide * tilesDeep), 0);
    ++rev;
}

void NavMeshData::Apply(std::vector<NavMeshTileBlob>& blobs, const std::vector<std::uint64_t>& hashes) {
    lastRebuilt = static_cast<int>(blobs.size());
    for (auto& b : blobs) {
        // The old tile has to go first, because Detour refuses to add a tile where one already
        // stands.
        if (dtTileRef old = mesh->getTileRefAt(b.x, b.z, 0)) mesh->removeTile(old, nullptr, nullptr);
        // With DT_TILE_FREE_DATA the mesh takes ownership when the add succeeds; on failure the
        // buffer is still ours to free. Clearing the pointer afterwards keeps the caller's cleanup
        // from freeing it twice.
        if (b.data && dtStatusFailed(mesh->addTile(b.data, b.size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(b.data);
        b.data = nullptr;
    }
    if (hashes.size() == tileHashes.size()) tileHashes = hashes;
    // The revision moves when tiles were replaced or removed, not when an update found nothing to
    // do.
    if (!blobs.empty()) ++rev;
}

int NavMeshData::builtTileCount() const {
    if (!mesh) return 0;
    int n = 0;
    // The pointer to const selects dtNavMesh's public const getTile; the non-const overload is
    // private.
    const dtNavMesh* m = mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        // getMaxTiles counts slots, not tiles in use. A free slot has no header.
        if (t && t->header && t->header->polyCount > 0) ++n;
    }
    return n;
}

bool NavMeshData::SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance) const {
    if (!mesh || !query) return false;
    dtQueryFilter filter;
    const float centre[3] = {point.x, point.y, point.z};
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed and still find nothing, which shows as a zero reference.
    if (dtStatusFailed(query->findNearestPoly(centre, ext, &filter, &ref, nearest)) || ref == 0) return false;
    Vector3 p(nearest[0], nearest[1], nearest[2]);
    // The search covers a box, whose corners lie further away than maxDistance. With a maximum of
    // 1, a point off by 0.8 on two axes is about 1.13 away and is refused. onMesh is left
    // untouched on failure.
    if (Vector3::Distance(p, point) > maxDistance) return false;
    onMesh = p;
    return true;
}

bool NavMeshData::CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const {
    corners.clear();
    if (!mesh || !query) return false;
    dtQueryFilter filter;
    // Half extents for snapping both ends to the mesh: 2 units sideways and 4 up or down. An end
    // further off than that makes the call fail.
    const float ext[3] = {2.0f, 4.0f, 2.0f};
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    dtPolyRef sRef = 0, eRef = 0;
    float sp[3], ep[3];
    if (dtStatusFailed(query->findNearestPoly(s, ext, &filter, &sRef, sp)) || !sRef) return false;
    if (dtStatusFailed(query->findNearestPoly(e, ext, &filter, &eRef, ep)) || !eRef) return false;
    dtPolyRef path[256];
    int count = 0;
    if (dtStatusFailed(query->findPath(sRef, eRef, sp, ep, &filter, path, &count, 256)) || count == 0) return false;
    float target[3] = {ep[0], ep[1], ep[2]};
    // When the goal cannot be reached, findPath returns a route to the nearest polygon it found.
    // The target is then moved onto that polygon, so the call still succeeds with a path that
    // stops short of end.
    if (path[count - 1] != eRef) query->closestPointOnPoly(path[count - 1], ep, target, nullptr);
    float straight[256 * 3];
    int n = 0;
    if (dtStatusFailed(query->findStraightPath(sp, target, path, count, straight, nullptr, nullptr, &n, 256)))
        return false;
    for (int i = 0; i < n; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return !corners.empty();
}

std::vector<NavMeshBuildSource> NavMeshBuilder::CollectSources(World& world, Bounds bounds, std::int32_t layerMask) {
    std::vector<NavMeshBuildSource> out;
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
        // Bodies the simulation moves are not ground: they would carve the mesh and dirty tiles
        // every time they roll.
        if (const Rigidbody* body = c->gameObject().GetComponentInParent<Rigidbody>(); body && !body->isKinematic) continue;
        // Masking with 31 keeps the shift within 32 bits, and the unsigned types keep layer 31 out
        // of the sign bit. Layer 3 tests bit 8, and a mask of -1 accepts every layer.
        if (((1u << static_cast<unsigned>(c->gameObject().layer & 31)) & static_cast<std::uint32_t>(layerMask)) == 0)
            continue;
        const ColliderShape shape = c->Shape();
        const Transform& t = c->transform();
        NavMeshBuildSource src;
        switch (shape.kind) {
        case ColliderShape::Kind::Box: AddBox(src, t, shape.center, shape.size); break;
        case ColliderShape::Kind::Sphere: AddRound(src, t, shape.center, shape.radius, 0, 1); break;
        case ColliderShape::Kind::Capsule: AddRound(src, t, shape.center, shape.radius, shape.height, shape.direction); break;
        case ColliderShape::Kind::Mesh:
            if (shape.vertices && shape.triangles) {
                // Unlike the convex shapes, a mesh keeps its own winding, so which side counts as
                // ground comes from its triangles.
                for (Vector3 v : *shape.vertices) src.vertices.push_back(t.TransformPoint(v));
                src.triangles = *shape.triangles;
            }
            break;
        }
        if (src.vertices.empty()) continue;
        // Starts from the first vertex and not from an empty box at the origin, which would
        // stretch the bounds to include the origin.
        Bounds b(src.vertices[0], Vector3());
        for (Vector3 v : src.vertices) b.Encapsulate(v);
        // A source that touches the bounds is kept whole; Prepare later sorts its triangles into
        // tiles and drops those outside.
        if (!b.Intersects(bounds)) continue;
        out.push_back(std::move(src));
    }
    return out;
}

int NavMeshBuilder::UpdateNavMeshData(NavMeshData& data, const std::vector<NavMeshBuildSource>& sources) {
    // Must run before the job is made, since the job copies the tile counts and hashes that Layout
    // sets.
    data.Layout();
    auto job = MakeJob(data, sources, data.tilesWide, data.tilesDeep, data.tileHashes);
    RunJob(*job);
    data.Apply(job->blobs, job->newHashes);
    return data.lastRebuilt;
}

std::shared_ptr<AsyncOperation> NavMeshBuilder::UpdateNavMeshDataAsync(World& world, NavMeshData& data,
                                                                       std::vector<NavMeshBuildSource> sources) {
    auto op = std::make_shared<AsyncOperation>();
    data.Layout();
    // Copying and binning the geometry happens here on the caller's thread; the tile building is
    // what moves to the worker.
    std::shared_ptr<TileJob> job = MakeJob(data, sources, data.tilesWide, data.tilesDeep, data.tileHashes);
    std::weak_ptr<int> alive = data.alive;
    NavMeshData* target = &data;
    // Held as a plain pointer, so the World must outlive the worker.
    World* w = &world;
    const void* key = job.get();
    const std::uint64_t layout = data.layoutGen;
    data.workers.emplace_back(key, std::thread([job, op, alive, target, w, key, layout] {
        RunJob(*job);
        w->Post([job, op, alive, target, key, layout] {
            // Tests that the NavMeshData still exists before target is used at all; its destructor
            // expires this pointer first.
            if (alive.lock()) {
                // Either test failing means the grid was changed or marked for change since the
                // job was made, so its tiles would land in the wrong places.
                if (target->laidOut && target->layoutGen == layout)
                    target->Apply(job->blobs, job->newHashes);
                // This job's worker has posted its last act; it ends at once.
                auto& ws = target->workers;
                for (auto it = ws.begin(); it != ws.end(); ++it)
                    if (it->first == key) {
                        if (it->second.joinable()) it->second.join();
                        ws.erase(it);
                        break;
                    }
            }
            // Frees the buffers of a result that was not applied. After Apply the pointers are
            // null and this does nothing.
            for (auto& b : job->blobs) dtFree(b.data);
            job->blobs.clear();
            // Completes even when the result was dropped, so code waiting on the operation is
            // released either way.
            op->Complete();
        });
    }));
    return op;
}

namespace {
struct Entry {
    std::uint32_t id;
    // A shared owner: a registered mesh stays alive until it is removed, even if the caller lets
    // go of it.
    std::shared_ptr<NavMeshData> data;
};
// A function-local static is created on first use, so registering from another static's
// constructor does not depend on initialisation order.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
std::uint32_t nextId = 1;
} // namespace

NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    if (!data) return {};
    Registry().push_back({nextId, std::move(data)});
    // Returns the id just stored and then advances it, so ids are not handed out again after a
    // removal.
    return {nextId++};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    auto& r = Registry();
    // An id that is not registered removes nothing.
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Entry& e) { return e.id == instance.id; }), r.end());
}

NavMeshData* NavMesh::DataAt(Vector3 point) {
    auto& r = Registry();
    for (auto& e : r)
        if (e.data->bounds().Contains(point)) return e.data.get();
    // A point outside every box falls back to the mesh registered first, so a position just beyond
    // the edge can still be sampled. Where boxes overlap, the earlier registration wins. The
    // pointer is borrowed and may dangle once that mesh is removed.
    return r.empty() ? nullptr : r.front().data.get();
}

bool NavMesh::SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance) {
    NavMeshData* d = DataAt(point);
    return d && d->SamplePosition(point, onMesh, maxDistance);
}

std::size_t NavMesh::dataCount() { return Registry().size(); }

} // namespace engine
