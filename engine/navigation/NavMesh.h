#pragma once
// Navigation meshes on Recast/Detour: mesh data built in tiles over a box from world triangles,
// rebuilt synchronously or on a worker thread (only the tiles whose triangles changed), and a
// process-wide list of the data added to the navigation system that agents and queries use.
//
// Tile size is in voxels. A very small tile turns a large box into tens of thousands of tiles
// (each with its own border work), so sizes below MIN_TILE_SIZE are raised to it with one warning.
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class World;

struct NavMeshBuildSettings {
    static constexpr int MIN_TILE_SIZE = 32;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;     // degrees
    int tileSize = 64;            // voxels per tile side
    float voxelSize = 0.1666667f; // world units per voxel
    float minRegionArea = 2.0f;   // world units squared; smaller islands are dropped
};

// World-space triangles that the mesh is built on.
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three indices a triangle
};

struct NavMeshTileBlob;

// Mesh data over a box. Created empty; filled by NavMeshBuilder. Main thread only, except that a
// rebuild's heavy work runs on a worker holding copies of everything it reads.
class NavMeshData {
public:
    NavMeshData(const NavMeshBuildSettings& settings, Bounds bounds);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshBuildSettings& settings() const { return buildSettings; }
    const Bounds& bounds() const { return box; }
    // Moves the box; tiles are laid out afresh at the next rebuild.
    void SetBounds(Bounds bounds);
    int tilesX() const { return tilesWide; }
    int tilesZ() const { return tilesDeep; }
    // Tiles that hold at least one polygon.
    int builtTileCount() const;
    // Raised at every rebuild that changed something; agents re-plan when it moves.
    std::uint64_t revision() const { return rev; }
    // Tiles rebuilt by the last update.
    int lastRebuiltTiles() const { return lastRebuilt; }

    // Queries (false / no result when there is no polygon near enough).
    bool SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance) const;
    // Corners from start to end along the mesh; partial paths end at the point nearest the goal.
    bool CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const;

    dtNavMesh* detourMesh() const { return mesh; }

private:
    friend class NavMeshBuilder;
    void Layout();
    void Apply(std::vector<NavMeshTileBlob>& blobs, const std::vector<std::uint64_t>& hashes);

    NavMeshBuildSettings buildSettings;
    Bounds box;
    int tilesWide = 0;
    int tilesDeep = 0;
    bool laidOut = false;
    std::uint64_t layoutGen = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<std::uint64_t> tileHashes; // triangles last built into each tile
    std::uint64_t rev = 0;
    int lastRebuilt = 0;
    std::vector<std::pair<const void*, std::thread>> workers; // keyed by job
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class NavMeshBuilder {
public:
    // Triangles of the enabled, solid colliders of world that touch bounds on the layers of
    // layerMask (character controllers and bodies moved by the simulation are movers, not ground,
    // and are left out; kinematic bodies count).
    static std::vector<NavMeshBuildSource> CollectSources(World& world, Bounds bounds, std::int32_t layerMask);
    // Rebuilds the tiles whose triangles changed, now. Returns the number of tiles rebuilt.
    static int UpdateNavMeshData(NavMeshData& data, const std::vector<NavMeshBuildSource>& sources);
    // The same on a worker thread; the tiles are swapped in on the main thread of world when the
    // returned operation completes. A data destroyed meanwhile simply never gets them.
    static std::shared_ptr<AsyncOperation> UpdateNavMeshDataAsync(World& world, NavMeshData& data,
                                                                  std::vector<NavMeshBuildSource> sources);
};

// The navigation system: the mesh data that agents walk on, in the order added.
struct NavMeshDataInstance {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class NavMesh {
public:
    static NavMeshDataInstance AddNavMeshData(std::shared_ptr<NavMeshData> data);
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    // The first added data whose box holds point (else the first one), or null.
    static NavMeshData* DataAt(Vector3 point);
    static bool SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance);
    static std::size_t dataCount();
};

} // namespace engine
