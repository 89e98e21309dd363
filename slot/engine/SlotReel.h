#pragma once
// One reel as a cylinder of tiles turning about its horizontal axis, with the strip laid on the
// tiles like a tape: tiles are relabelled with the next strip symbols three tiles before they
// turn into view. This class holds the reel's logic and geometry; the SlotGroupBehavior
// component shows it (group rotation, tile sprites) and reads the window through its probes.
//
// Angles are in degrees about the reel's X axis; a positive turn moves the tiles up. Tile i
// rests at angle StartAngleDeg() + i * AnglePerTileDeg(); window row 0 is the bottom row.
#include <functional>
#include <string>
#include <vector>

#include "slot/engine/SlotMachineConfig.h"
#include "slot/toolkit/TweenEngine.h"
#include "slot/toolkit/TweenSeq.h"

namespace engine {
class IRandomSource;
}

namespace Vexo {

// The machine's spin timings as one reel uses them; mainRotateTimeRandomize is a fraction.
struct SpinTimings {
    EaseAnim mainRotType = EaseAnim::EaseLinear;
    EaseAnim inRotType = EaseAnim::EaseLinear;
    EaseAnim outRotType = EaseAnim::EaseLinear;
    float mainRotTime = 4;
    float mainRotateTimeRandomize = 0.1f;
    float inRotTime = 0.3f;
    float outRotTime = 0.3f;
    float inRotAngle = 7;
    float outRotAngle = 7;

    static SpinTimings FromMachine(const SlotMachineConfig& machine);
};

class SlotReel {
public:
    // The target that keeps the reel turning until SetNextOrder gives one.
    static constexpr int ENDLESS = -1;

    // random: the draws for start delays, spin times and the random start; null means the
    // engine's current source at each draw.
    SlotReel(TweenEngine& engine, TweenOwner owner, ReelSettings settings, engine::IRandomSource* random = nullptr);
    ~SlotReel();
    SlotReel(const SlotReel&) = delete;
    SlotReel& operator=(const SlotReel&) = delete;

    // Lays the strip on tileCount tiles; with randomStartPosition turns to a random stop.
    void CreateSlotCylinder(int tileCount, float baseProbeHeight = 0, bool useBaseLink = false);

    // One spin to strip position nextOrderPosition (ENDLESS: turn until SetNextOrder);
    // rotCallBack runs once the reel has settled.
    void NextRotateCylinderEase(const SpinTimings& timings, int nextOrderPosition, std::function<void()> rotCallBack);
    // Cancels the reel's tweens (values kept, no completion) and breaks the running spin.
    void CancelRotation();
    // Gives the target of an endless spin; ignored while a target is set.
    void SetNextOrder(int r);

    bool IsSpinning() const { return spinning; }
    int CurrOrderPosition() const { return currOrderPosition; }
    int NextOrderPosition() const { return nextOrderPosition; }

    // The logical window: strip[stop + row] for the current stop.
    int LogicalSymbol(int row) const;
    // The tile whose centre is nearest to the probe of a window row at the current angle.
    int TileUnderProbe(int row) const;
    int WindowSymbol(int row) const { return tiles[static_cast<std::size_t>(TileUnderProbe(row))]; }

    const std::vector<int>& TileSymbols() const { return tiles; }
    const std::vector<int>& Strip() const { return settings.symbOrder; }
    const ReelSettings& Settings() const { return settings; }
    int TileCount() const { return tileCount; }
    int WindowSize() const { return settings.windowSize; }
    int TopSector() const { return topSector; }

    // Geometry, in the reel's local space (the turning group sits at z = Radius()).
    float AnglePerTileDeg() const { return anglePerTileDeg; }
    float Radius() const { return radius; }
    float StartAngleDeg() const { return startAngleDeg; }
    double GroupAngleDeg() const { return groupAngleDeg; }
    // Height and depth of a tile centre relative to the group's centre at the current angle.
    float TileY(int tile) const;
    float TileZ(int tile) const;

    // Per symbol id: the share of strip entries with that id; empty for iconsCount 0.
    std::vector<float> GetReelSymbHitPropabilities(int iconsCount) const
    {
        return HitShares(settings.symbOrder, iconsCount);
    }
    static std::vector<float> HitShares(const std::vector<int>& strip, int iconsCount);
    // "0) 3; 1) 5; ..." for the log.
    std::string OrderTostring() const { return OrderText(settings.symbOrder); }
    static std::string OrderText(const std::vector<int>& strip);

    // Called for every tile that gets a new symbol (also while the cylinder is built).
    std::function<void(int tile, int symbolId)> onTileChanged;
    // Called after every change of the group angle.
    std::function<void(double angleDeg)> onRotate;

private:
    int GetNextSymb();
    void WrapSymbolTape(float dA);
    void Rotate(double deltaDeg);
    int StepsTo(int target) const;
    int WholeTiles(float angleDeg) const;
    void SnapToTiles();
    float Draw(float lo, float hi);
    void AddEndlessTurn(TweenSeq& seq, float turnTime);
    // A value tween of this reel; its ID is kept for CancelRotation.
    SimpleTweenObject Tween(float from, float to, float seconds);

    TweenEngine& engine;
    TweenOwner owner;
    ReelSettings settings;
    engine::IRandomSource* random;
    std::unique_ptr<TweenSeq> tS;
    int runningTween = 0;

    std::vector<int> tiles;
    int tileCount = 0;
    float anglePerTileDeg = 0;
    float radius = 0;
    float startAngleDeg = 0;
    double groupAngleDeg = 0;
    // Whole tiles the group has turned since the build, modulo the tile count.
    int turnedTiles = 0;

    int lastChanged = -1;
    int topSector = 0;
    int tempSectors = 0;
    int next = 0;
    int currOrderPosition = 0;
    int nextOrderPosition = 0;
    bool spinning = false;
};

} // namespace Vexo
