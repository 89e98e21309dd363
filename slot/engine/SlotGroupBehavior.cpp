/*
 * Builds a reel out of tile objects on a turning cylinder and keeps three things in step: the
 * SlotReel that computes the motion, the scene objects that show it and the 2D boxes that probes
 * hit. SlotReel reports back through callbacks, which relabel tiles and turn the group. The boxes
 * follow the state of the reel: off while it turns, and on around the window once it stops or is
 * cancelled. CreateSlotCylinder has to succeed before a spin can start; until then there is no
 * reel and the other methods fall back to doing nothing or to neutral values.
 */
#include "slot/engine/SlotGroupBehavior.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "slot/engine/WinEvaluator.h"
#include "slot/toolkit/SimpleTween.h"

namespace Vexo {

// The key names are the document format and differ from the members in one place: "reel" fills
// settings. The random member has no key, so only code can set it.
void SlotGroupBehavior::Describe(engine::Settings<SlotGroupBehavior>& s)
{
    s.Field("reel", &SlotGroupBehavior::settings);
    s.Field("rayCasters", &SlotGroupBehavior::rayCasters);
    s.Field("baseLink", &SlotGroupBehavior::baseLink, false);
    s.Field("debugreel", &SlotGroupBehavior::debugreel, false);
    s.Field("maxWindowSize", &SlotGroupBehavior::maxWindowSize, 5).Min(1);
}

// Can be called again to rebuild. The old cylinder is torn down before the strip is checked, so a
// refused strip leaves the component with no reel and no tiles.
void SlotGroupBehavior::CreateSlotCylinder(const std::vector<SlotIcon>& icons, int tileCount,
                                           const engine::GameObject* tilePrefab)
{
    // The old reel must stop while its tiles still exist, since cancelling a turn switches their
    // boxes back on.
    CancelRotation();
    if (auto* old = group.Get()) {
        world().DestroyImmediate(old);
    }
    slotSymbols.clear();
    tileBoxes.clear();
    reel.reset();
    if (!StripIsShowable(icons)) {
        return;
    }
    // Copied before the reel builds, because onTileChanged looks symbol ids up in this list.
    sprites = icons;
    if (!rayCasters.empty()) {
        // One window row per probe, settled before the reel is constructed from settings.
        settings.windowSize = static_cast<int>(rayCasters.size());
    }
    if (!tweens) {
        tweens = SimpleTween::SharedEngine();
    }
    reel = std::make_unique<SlotReel>(*tweens, SimpleTween::OwnerOf(&gameObject()), settings, random);

    engine::GameObject& g = world().CreateObject("Reel(" + name() + ")", &gameObject());
    g.transform().localPosition = engine::Vector3::zero();
    g.transform().localScale = transform().lossyScale();
    group = engine::Ref<engine::GameObject>(&g);

    float baseHeight = 0;
    const bool useBase = baseLink && !rayCasters.empty() && rayCasters.back();
    if (useBase) {
        // Height of the last probe in this object's space; the probes run bottom to top, so the
        // last one belongs to the top row. The group still sits at the origin here, so its own y
        // takes nothing away.
        baseHeight = transform().InverseTransformPoint(rayCasters.back()->transform().position()).y -
                     g.transform().localPosition.y;
    }

    // Tiles are made first (the reel labels them while it builds), placed once the geometry is known.
    const int count = std::max(1, tileCount);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* tile = nullptr;
        if (tilePrefab != nullptr) {
            tile = &world().Instantiate(*tilePrefab, &g);
        } else {
            tile = &world().CreateObject("tile", &g);
        }
        char label[32];
        // Two digits at least, so tile 7 becomes "SlotSymbol: 07". The longest int needs 12 + 10
        // characters and the terminator, which fits in 32.
        std::snprintf(label, sizeof label, "SlotSymbol: %02d", i);
        tile->name = label;
        SlotSymbol* symbol = tile->GetComponent<SlotSymbol>();
        if (symbol == nullptr) {
            symbol = &tile->AddComponent<SlotSymbol>();
        }
        // Points at this object, which stays put, and not at the group, which turns with the
        // tiles.
        symbol->reelCentre = engine::Ref<engine::GameObject>(&gameObject());
        // Probes find tiles through the 2D point query: a fixed box that follows the tile's
        // transform, kept to the tile's extent even when the template brought its own.
        auto* box = tile->GetComponent<engine::BoxCollider2D>();
        if (box == nullptr) {
            box = &tile->AddComponent<engine::BoxCollider2D>();
        }
        box->size = symbol->size;
        slotSymbols.emplace_back(symbol);
        tileBoxes.emplace_back(box);
    }
    // Has to be set before reel->CreateSlotCylinder below, which already reports the first symbol
    // of the tiles through it. Capturing this is bounded by the reel's life, as this component
    // owns the reel.
    reel->onTileChanged = [this](int tile, int id) {
        if (tile < 0 || tile >= static_cast<int>(slotSymbols.size())) {
            return;
        }
        if (SlotSymbol* s = slotSymbols[static_cast<std::size_t>(tile)].Get()) {
            // An id outside the icon list gives a blank icon, while the id itself is still passed
            // on to the tile.
            const SlotIcon icon = id >= 0 && id < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(id)]
                                                                                  : SlotIcon{};
            s->SetIcon(icon, id);
        }
    };
    reel->onRotate = [this](double angle) {
        if (auto* gr = group.Get()) {
            gr->transform().localRotation = engine::Quaternion::Euler(static_cast<float>(angle), 0, 0);
        }
    };
    // The radius and angles read below exist only after this call.
    reel->CreateSlotCylinder(count, baseHeight, useBase);

    const float radius = reel->Radius();
    // Moves the axis back by one radius. At scale 1 a tile at angle 0, which sits at z = -radius
    // in the group, then lands in this object's own plane.
    g.transform().localPosition = engine::Vector3(0, 0, radius);
    const double toRad = 3.14159265358979323846 / 180.0;
    for (int i = 0; i < count; ++i) {
        SlotSymbol* s = slotSymbols[static_cast<std::size_t>(i)].Get();
        // Each position is the point (0, 0, -radius) turned about x by the tile's angle, and the
        // tile gets the same rotation, so it faces outwards. With a start of 0 and a step of 12
        // degrees, tile 1 would sit at y = 0.21 and z = -0.98 times the radius.
        const float angle = reel->StartAngleDeg() + static_cast<float>(i) * reel->AnglePerTileDeg();
        auto& t = s->transform();
        t.localPosition = engine::Vector3(0, static_cast<float>(radius * std::sin(angle * toRad)),
                                          static_cast<float>(-radius * std::cos(angle * toRad)));
        t.localScale = engine::Vector3::one();
        t.localRotation = engine::Quaternion::Euler(angle, 0, 0);
    }
    g.transform().localRotation = engine::Quaternion::Euler(static_cast<float>(reel->GroupAngleDeg()), 0, 0);
    // Sets every box on or off, so a new reel can be probed before its first spin.
    ExposeWindowTiles();
    MarkTop();
}

bool SlotGroupBehavior::StripIsShowable(const std::vector<SlotIcon>& icons) const
{
    // The reel has nothing to turn to, so it stays still rather than read past its strip.
    const std::string at = "reel '" + name() + "': ";
    const std::string still = "; the reel stays still";
    if (settings.symbOrder.empty()) {
        engine::Log::Error(at + "strip 'symbOrder' is empty" + still);
        return false;
    }
    const int count = static_cast<int>(icons.size());
    // Stops at the first bad entry, so a strip with several still logs one line. For the strip 0,
    // 1, 9 and two icons it names symbOrder[2] and the range 0..1.
    for (std::size_t i = 0; i < settings.symbOrder.size(); ++i) {
        const int id = settings.symbOrder[i];
        if (id < 0 || id >= count) {
            engine::Log::Error(at + "symbOrder[" + std::to_string(i) + "]: symbol id " + std::to_string(id) +
                               " is outside the icon list (0.." + std::to_string(count - 1) + ")" + still);
            return false;
        }
    }
    return true;
}

void SlotGroupBehavior::ExposeWindowTiles()
{
    if (!reel) {
        return;
    }
    // One tile past each end of the window covers a probe set a little off its row and a reel
    // cancelled between two tiles.
    std::vector<bool> reachable(tileBoxes.size(), false);
    // With a window of 3 this visits rows -1 to 3, five tiles. On a short cylinder two rows may
    // share a tile, which merely sets the same flag twice.
    for (int row = -1; row <= reel->WindowSize(); ++row) {
        // The cast turns a negative index into a huge one, so the single comparison below rejects
        // both ends of the range.
        const auto tile = static_cast<std::size_t>(reel->TileUnderProbe(row));
        if (tile < reachable.size()) {
            reachable[tile] = true;
        }
    }
    for (std::size_t i = 0; i < tileBoxes.size(); ++i) {
        if (engine::BoxCollider2D* box = tileBoxes[i].Get()) {
            box->SetEnabled(reachable[i]);
        }
    }
}

void SlotGroupBehavior::HideTiles()
{
    for (const auto& ref : tileBoxes) {
        if (engine::BoxCollider2D* box = ref.Get()) {
            box->SetEnabled(false);
        }
    }
}

// Debug aid that renames the tile in the reel's top sector and has no effect on the spin.
void SlotGroupBehavior::MarkTop()
{
    if (!debugreel || !reel) {
        return;
    }
    const int top = reel->TopSector();
    if (top >= 0 && top < static_cast<int>(slotSymbols.size())) {
        if (SlotSymbol* s = slotSymbols[static_cast<std::size_t>(top)].Get()) {
            // rfind from position 0 is a prefix test; it keeps a tile that is marked twice from
            // becoming "Top - Top - ".
            if (s->gameObject().name.rfind("Top - ", 0) != 0) {
                s->gameObject().name = "Top - " + s->gameObject().name;
            }
        }
    }
}

// Packs the loose arguments into SpinTimings and forwards, so both overloads share one path.
void SlotGroupBehavior::NextRotateCylinderEase(EaseAnim mainRotType, EaseAnim inRotType, EaseAnim outRotType,
                                               float mainRotTime, float mainRotateTimeRandomize, float inRotTime,
                                               float outRotTime, float inRotAngle, float outRotAngle,
                                               int nextOrderPosition, std::function<void()> rotCallBack)
{
    SpinTimings t;
    t.mainRotType = mainRotType;
    t.inRotType = inRotType;
    t.outRotType = outRotType;
    t.mainRotTime = mainRotTime;
    t.mainRotateTimeRandomize = mainRotateTimeRandomize;
    t.inRotTime = inRotTime;
    t.outRotTime = outRotTime;
    t.inRotAngle = inRotAngle;
    t.outRotAngle = outRotAngle;
    NextRotateCylinderEase(t, nextOrderPosition, std::move(rotCallBack));
}

void SlotGroupBehavior::NextRotateCylinderEase(const SpinTimings& timings, int nextOrderPosition,
                                               std::function<void()> rotCallBack)
{
    if (!reel) {
        engine::Log::Error("reel '" + name() + "': spin before its cylinder was built");
        // rotCallBack is not called on this path, so a caller that counts stops gets none from
        // this reel.
        return;
    }
    reel->NextRotateCylinderEase(timings, nextOrderPosition, [this, rotCallBack] {
        // Before the caller hears of the stop, so that its probes read the settled window.
        ExposeWindowTiles();
        MarkTop();
        if (rotCallBack) {
            rotCallBack();
        }
    });
    // Asked after the call, since the reel decides whether it turns: one that did not start keeps
    // its window readable.
    if (reel->IsSpinning()) {
        HideTiles();
    }
}

void SlotGroupBehavior::CancelRotation()
{
    if (reel) {
        // Read first, because the reel no longer counts as spinning after the cancel. A reel that
        // was at rest already has the right boxes on.
        const bool wasSpinning = reel->IsSpinning();
        reel->CancelRotation();
        if (wasSpinning) {
            ExposeWindowTiles();
        }
    }
}

// Gives a turning reel the position to stop at, which is how a spin started with SlotReel::ENDLESS
// is brought to an end.
void SlotGroupBehavior::SetNextOrder(int r)
{
    if (reel) {
        reel->SetNextOrder(r);
    }
}

// Clears the output before searching. The pointers belong to this reel's tiles and go stale when
// CreateSlotCylinder replaces them.
bool SlotGroupBehavior::HasSymbolInAnyRayCaster(int symbID, std::vector<SlotSymbol*>& symbols) const
{
    symbols.clear();
    for (const auto& probe : rayCasters) {
        if (RayCaster* r = probe.Get()) {
            SlotSymbol* s = r->GetSymbol();
            if (s != nullptr && s->IconID == symbID) {
                symbols.push_back(s);
            }
        }
    }
    return !symbols.empty();
}

std::vector<int> SlotGroupBehavior::ReadWindow() const
{
    std::vector<int> ids;
    for (const auto& probe : rayCasters) {
        RayCaster* r = probe.Get();
        SlotSymbol* s = r != nullptr ? r->GetSymbol() : nullptr;
        // A missing probe or tile still adds an entry, so the index in the result stays the window
        // row.
        ids.push_back(s != nullptr ? s->IconID : NO_SYMBOL);
    }
    return ids;
}

// Works from the strip in settings, so it needs no built cylinder.
std::vector<float> SlotGroupBehavior::GetReelSymbHitPropabilities(const std::vector<SlotIcon>& icons) const
{
    return SlotReel::HitShares(settings.symbOrder, static_cast<int>(icons.size()));
}

void SlotGroupBehavior::OrderTostring() const { engine::Log::Info(SlotReel::OrderText(settings.symbOrder)); }

engine::Vector3 SlotGroupBehavior::ProbeLocalPosition(int row) const
{
    if (!reel) {
        return engine::Vector3::zero();
    }
    // Same formula as the tile heights in CreateSlotCylinder. With radius 10, start -12 and step
    // 12 degrees, rows 0, 1 and 2 come out at y = -2.08, 0 and 2.08.
    const double a = (reel->StartAngleDeg() + static_cast<float>(row) * reel->AnglePerTileDeg()) *
                     3.14159265358979323846 / 180.0;
    return engine::Vector3(0, static_cast<float>(reel->Radius() * std::sin(a)), 0);
}

// Goes through CancelRotation so that a reel disabled in mid-turn can still be read by its probes.
void SlotGroupBehavior::OnDisable() { CancelRotation(); }

void SlotGroupBehavior::OnDestroy()
{
    // The tiles go with this object: no colliders are turned back on.
    if (reel) {
        reel->CancelRotation();
    }
    // The reel holds callbacks that capture this component, so it is released here along with
    // them.
    reel.reset();
}

} // namespace Vexo
