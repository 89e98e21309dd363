#pragma once
// One reel in the scene: builds its cylinder of tile objects under a turning group, turns it
// through SlotReel and reads its window through its probes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Settings.h"
#include "slot/engine/RayCaster.h"
#include "slot/engine/SlotReel.h"
#include "slot/engine/SlotSymbol.h"

namespace engine {
class GameObject;
class BoxCollider2D;
}

namespace Vexo {

class SlotGroupBehavior : public engine::Component {
public:
    // Strip and spin settings; windowSize follows the probe count once probes are set.
    ReelSettings settings;
    std::vector<engine::Ref<RayCaster>> rayCasters;
    bool baseLink = false;
    bool debugreel = false;
    int maxWindowSize = 5;
    // Draws for delays and the random start; null means the engine's current source.
    engine::IRandomSource* random = nullptr;

    static void Describe(engine::Settings<SlotGroupBehavior>& s);

    SlotGroupBehavior() = default;
    SlotGroupBehavior(const SlotGroupBehavior&) = delete;
    SlotGroupBehavior& operator=(const SlotGroupBehavior&) = delete;

    // Builds the turning group "Reel(<name>)" and tileCount tiles copied from tilePrefab (a
    // plain tile when it is null), and lays the strip on them.
    void CreateSlotCylinder(const std::vector<SlotIcon>& icons, int tileCount, const engine::GameObject* tilePrefab);
    void NextRotateCylinderEase(EaseAnim mainRotType, EaseAnim inRotType, EaseAnim outRotType, float mainRotTime,
                                float mainRotateTimeRandomize, float inRotTime, float outRotTime, float inRotAngle,
                                float outRotAngle, int nextOrderPosition, std::function<void()> rotCallBack);
    void NextRotateCylinderEase(const SpinTimings& timings, int nextOrderPosition, std::function<void()> rotCallBack);
    void CancelRotation();
    void SetNextOrder(int r);

    // The window tiles showing symbID, in probe order; true when there is one.
    bool HasSymbolInAnyRayCaster(int symbID, std::vector<SlotSymbol*>& symbols) const;
    // The id under each probe, bottom to top (NO_SYMBOL where a probe finds no tile). Probes
    // read a reel at rest only: while it turns its tiles answer no point query, and at rest only
    // the tiles in the window and one on either side of it do.
    std::vector<int> ReadWindow() const;
    std::vector<float> GetReelSymbHitPropabilities(const std::vector<SlotIcon>& icons) const;
    // Logs the strip as one line.
    void OrderTostring() const;
    // Where the probe of a window row belongs, in this reel's local space.
    engine::Vector3 ProbeLocalPosition(int row) const;

    bool IsSpinning() const { return reel && reel->IsSpinning(); }
    int CurrOrderPosition() const { return reel ? reel->CurrOrderPosition() : 0; }
    int NextOrderPosition() const { return reel ? reel->NextOrderPosition() : 0; }
    SlotReel* Reel() const { return reel.get(); }
    engine::GameObject* TilesGroup() const { return group.Get(); }
    const std::vector<engine::Ref<SlotSymbol>>& SlotSymbols() const { return slotSymbols; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    // One error line and false for a strip this reel cannot show (empty, or an unknown symbol).
    bool StripIsShowable(const std::vector<SlotIcon>& icons) const;
    void MarkTop();
    // Moving a collider costs the 2D physics its overlap bookkeeping at every step, so tiles take
    // no part in point queries while the reel turns, and at rest only those a probe can reach do.
    void ExposeWindowTiles();
    void HideTiles();

    std::shared_ptr<TweenEngine> tweens;
    std::unique_ptr<SlotReel> reel;
    std::vector<SlotIcon> sprites;
    engine::Ref<engine::GameObject> group;
    std::vector<engine::Ref<SlotSymbol>> slotSymbols;
    std::vector<engine::Ref<engine::BoxCollider2D>> tileBoxes;
};

} // namespace Vexo
