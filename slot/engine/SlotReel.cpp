/*
 * Turns a cylinder of tiles so that the symbols of a strip run past a small window. A spin is a
 * chain of tweens: a short back swing, whole-strip turns while the target is ENDLESS, the main
 * turn and a settling swing. Each tween update turns the group by the change since the last one,
 * and the endless and main turns also relabel tiles above the window. CreateSlotCylinder has to
 * run before a spin, and the strip must not be empty.
 */
#include "slot/engine/SlotReel.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/platform/Random.h"

namespace Vexo {

namespace {
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;

// Brings v into 0..n-1 even when it is negative, where % alone would stay negative: Wrap(-1, 30)
// is 29. An empty range gives 0.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }
} // namespace

SpinTimings SpinTimings::FromMachine(const SlotMachineConfig& m)
{
    SpinTimings t;
    t.mainRotType = m.mainRotateType;
    t.inRotType = m.inRotType;
    t.outRotType = m.outRotType;
    t.mainRotTime = m.mainRotateTime;
    t.mainRotateTimeRandomize = m.mainRotateTimeRandomize / 100.0f;
    t.inRotTime = m.inRotTime;
    t.outRotTime = m.outRotTime;
    t.inRotAngle = m.inRotAngle;
    t.outRotAngle = m.outRotAngle;
    return t;
}

SlotReel::SlotReel(TweenEngine& tweenEngine, TweenOwner tweenOwner, ReelSettings reelSettings,
                   engine::IRandomSource* randomSource)
    : engine(tweenEngine), owner(tweenOwner), settings(std::move(reelSettings)), random(randomSource)
{
}

SlotReel::~SlotReel()
{
    onTileChanged = nullptr;
    onRotate = nullptr;
    CancelRotation();
}

float SlotReel::Draw(float lo, float hi)
{
    engine::IRandomSource& s = random != nullptr ? *random : engine::Random::Source();
    return s.Range(lo, hi);
}

int SlotReel::GetNextSymb()
{
    // next runs on from one spin to the following one and is reset only when the cylinder is
    // built, so the symbols follow the strip without a gap.
    const int length = static_cast<int>(settings.symbOrder.size());
    next = Wrap(next, length);
    const int id = settings.symbOrder[static_cast<std::size_t>(next)];
    next = Wrap(next + 1, length);
    return id;
}

int SlotReel::WholeTiles(float angleDeg) const
{
    return static_cast<int>(std::nearbyint(angleDeg / anglePerTileDeg));
}

int SlotReel::StepsTo(int target) const
{
    const int length = static_cast<int>(settings.symbOrder.size());
    int steps = target - currOrderPosition;
    // With 12 entries, going from 9 to 4 gives -5 + 12 = 7 steps.
    if (currOrderPosition >= target) {
        steps += length; // always forward; a whole strip when they are equal
    }
    return steps;
}

void SlotReel::Rotate(double deltaDeg)
{
    groupAngleDeg = std::fmod(groupAngleDeg + deltaDeg, 360.0);
    if (onRotate) {
        onRotate(groupAngleDeg);
    }
}

void SlotReel::SnapToTiles()
{
    // Removes the drift that many eased float steps leave, so the window stays on its tiles.
    Rotate(std::fmod(-static_cast<double>(turnedTiles) * anglePerTileDeg, 360.0) - groupAngleDeg);
}

void SlotReel::CreateSlotCylinder(int count, float baseProbeHeight, bool useBaseLink)
{
    CancelRotation();
    currOrderPosition = 0;
    nextOrderPosition = 0;
    tileCount = std::max(1, count);
    tiles.assign(static_cast<std::size_t>(tileCount), 0);
    anglePerTileDeg = 360.0f / static_cast<float>(tileCount);
    const float anglePerTileRad = anglePerTileDeg * static_cast<float>(DEG_TO_RAD);
    const int windowSize = settings.windowSize;
    topSector = windowSize - 1;
    tempSectors = 0;
    // Half a tile pitch over the tangent of half a tile's angle is the distance at which
    // neighbouring flat tiles, gap included, meet edge to edge.
    radius = (settings.tileSizeY + settings.gapY) * 0.5f / std::tan(anglePerTileRad / 2.0f);
    if (windowSize % 2 == 1) {
        startAngleDeg = -anglePerTileDeg;
    } else {
        // An even window has no middle row, so its rows lie on both sides of the axis: four rows
        // at 12 degrees per tile start at -12 - 6 = -18.
        startAngleDeg = -(static_cast<float>(windowSize / 2 - 1) * anglePerTileDeg) - anglePerTileDeg / 2.0f;
    }
    if (useBaseLink) {
        if (baseProbeHeight > -radius && baseProbeHeight < radius) {
            // The last probe is the top row and rows count up from tile 0 at the bottom, so the
            // window's bottom row lies windowSize - 1 tiles below it.
            startAngleDeg = static_cast<float>(std::asin(baseProbeHeight / radius) / DEG_TO_RAD) -
                            static_cast<float>(windowSize - 1) * anglePerTileDeg;
        } else {
            engine::Log::Info("Base Rc position out of reel radius");
        }
    }
    groupAngleDeg = 0;
    turnedTiles = 0;
    next = 0;
    for (int i = 0; i < tileCount; ++i) {
        tiles[static_cast<std::size_t>(i)] = GetNextSymb();
        if (onTileChanged) {
            onTileChanged(i, tiles[static_cast<std::size_t>(i)]);
        }
    }
    lastChanged = tileCount - 1;

    if (settings.randomStartPosition) {
        const int length = static_cast<int>(settings.symbOrder.size());
        engine::IRandomSource& s = random != nullptr ? *random : engine::Random::Source();
        const int drawn = s.Range(0, length);
        const int steps = StepsTo(drawn);
        const float angle = static_cast<float>(steps) * anglePerTileDeg;
        Rotate(-angle);
        topSector = Wrap(topSector + WholeTiles(angle), tileCount);
        WrapSymbolTape(angle);
        tempSectors = 0;
        turnedTiles = Wrap(turnedTiles + steps, tileCount);
        currOrderPosition = drawn;
        nextOrderPosition = drawn;
        SnapToTiles();
    }
}

void SlotReel::WrapSymbolTape(float dA)
{
    // The loop ends two tiles above the current top row: with topSector 2 and 5 tiles turned, its
    // last index is 2 + 5 + 2 = 9.
    const int sectors = std::abs(WholeTiles(dA)) + 3;
    bool met = false;
    for (int i = topSector + tempSectors; i < topSector + sectors; ++i) {
        const int tile = Wrap(i, tileCount);
        // The next call starts again at this tile. If it is lastChanged, met turns true at once
        // and just the tiles beyond it take new symbols. A clearly smaller angle than before runs
        // no pass, so an ease that swings back removes no label.
        tempSectors = i - topSector;
        if (!met) {
            met = tile == lastChanged;
            continue;
        }
        const int id = GetNextSymb();
        tiles[static_cast<std::size_t>(tile)] = id;
        lastChanged = tile;
        if (onTileChanged) {
            onTileChanged(tile, id);
        }
    }
}

void SlotReel::AddEndlessTurn(TweenSeq& seq, float turnTime)
{
    seq.Add([this, turnTime](std::function<void()> done) {
        // The function refers to itself weakly, as a strong reference would keep it alive for
        // good; the completion callback of the running turn holds the strong one.
        auto turn = std::make_shared<std::function<void()>>();
        *turn = [this, turnTime, done, weakTurn = std::weak_ptr<std::function<void()>>(turn)] {
            // A turn covers the whole strip, so it ends on the strip position where it began and
            // currOrderPosition stays right for the main turn.
            const float full = anglePerTileDeg * static_cast<float>(settings.symbOrder.size());
            auto last = std::make_shared<float>(0.0f);
            auto keepTurn = weakTurn.lock();
            Tween(0.0f, -full, turnTime)
                .SetOnUpdate([this, last](float v) {
                    Rotate(v - *last);
                    *last = v;
                    WrapSymbolTape(v);
                })
                .AddCompleteCallBack([this, full, done, keepTurn] {
                    WrapSymbolTape(-full);
                    const int whole = WholeTiles(full);
                    topSector = Wrap(topSector + whole, tileCount);
                    turnedTiles = Wrap(turnedTiles + whole, tileCount);
                    // The next turn measures its angle from the new top tile.
                    tempSectors = 0;
                    // The target is looked at only here, so one given in the middle of a turn
                    // waits until that turn is complete.
                    if (nextOrderPosition == ENDLESS) {
                        (*keepTurn)();
                    } else {
                        done();
                    }
                });
        };
        (*turn)();
    });
}

void SlotReel::NextRotateCylinderEase(const SpinTimings& timings, int target, std::function<void()> rotCallBack)
{
    // rotCallBack is not called on this path, so a caller must not wait for it after spinning a
    // reel that was never built.
    if (tileCount == 0 || settings.symbOrder.empty()) {
        engine::Log::Error("SlotReel: spin of a reel that was not built");
        return;
    }
    CancelRotation();
    if (settings.simulate) {
        target = settings.simPos;
    }
    nextOrderPosition = target;
    tempSectors = 0;
    spinning = true;

    const float d = std::max(0.0f, settings.spinStartDelay);
    const float s = std::clamp(static_cast<float>(settings.spinStartRandomize) / 100.0f, 0.0f, 0.2f);
    // Both draws are made for every spin, the delay first and the main time second, so a seeded
    // source repeats its sequence. A delay of 1 with a spread of 50 is drawn from 0.8 to 1.2,
    // because the spread is capped at 20 percent.
    const float startDelay = Draw(d * (1 - s), d * (1 + s));
    const float inTime = std::clamp(timings.inRotTime, 0.0f, 1.0f);
    const float outTime = std::clamp(timings.outRotTime, 0.0f, 1.0f);
    const float inAngle = std::clamp(timings.inRotAngle, 0.0f, 10.0f);
    const float outAngle = std::clamp(timings.outRotAngle, 0.0f, 10.0f);
    const float t = timings.mainRotTime;
    const float r = std::clamp(timings.mainRotateTimeRandomize, 0.0f, 0.2f);
    const float mainTime = std::max(0.0f, settings.addRotateTime) + Draw(t * (1 - r), t * (1 + r));

    tS = std::make_unique<TweenSeq>(engine);
    TweenSeq& seq = *tS;

    seq.Add([this, inAngle, inTime, startDelay, ease = timings.inRotType](std::function<void()> done) {
        auto last = std::make_shared<float>(0.0f);
        Tween(0.0f, inAngle, inTime)
            .SetEase(ease)
            .SetDelay(startDelay)
            .SetOnUpdate([this, last](float v) {
                Rotate(v - *last);
                *last = v;
            })
            .AddCompleteCallBack(done);
    });

    if (target == ENDLESS) {
        AddEndlessTurn(seq, t);
    }

    seq.Add([this, inAngle, outAngle, mainTime, ease = timings.mainRotType](std::function<void()> done) {
        const int length = static_cast<int>(settings.symbOrder.size());
        // The steps are worked out when this part starts, because an endless spin gets its target
        // after the request. Each unit of spinSpeedMultiplier adds a whole strip, which leaves the
        // stop unchanged.
        const int steps = StepsTo(nextOrderPosition) + length * std::max(0, settings.spinSpeedMultiplier);
        const float angleX = static_cast<float>(steps) * anglePerTileDeg;
        auto last = std::make_shared<float>(0.0f);
        // This turn undoes the back swing and overshoots by outAngle, which the last part returns:
        // for 5 tiles of 12 degrees and swings of 7, 7 - 74 + 7 = -60.
        Tween(0.0f, -(angleX + outAngle + inAngle), mainTime)
            .SetEase(ease)
            .SetOnUpdate([this, last, angleX, inAngle](float v) {
                Rotate(v - *last);
                *last = v;
                // The tape moves only while the angle is inside the real distance. An ease that
                // swings past either end would otherwise count as further tiles, since the tape
                // code ignores the sign.
                if (v >= -(inAngle + angleX) && v < -inAngle) {
                    WrapSymbolTape(inAngle + v);
                }
            })
            .AddCompleteCallBack([this, angleX, steps, done] {
                // The final value includes the overshoot and fails that range check, so the tape
                // is brought to the full distance here, before topSector moves.
                WrapSymbolTape(angleX);
                topSector = Wrap(topSector + WholeTiles(angleX), tileCount);
                turnedTiles = Wrap(turnedTiles + steps, tileCount);
                done();
            });
    });

    seq.Add([this, outAngle, outTime, ease = timings.outRotType, rotCallBack](std::function<void()> done) {
        auto last = std::make_shared<float>(0.0f);
        Tween(0.0f, outAngle, outTime)
            .SetEase(ease)
            .SetOnUpdate([this, last](float v) {
                Rotate(v - *last);
                *last = v;
            })
            .AddCompleteCallBack([this, done, rotCallBack] {
                SnapToTiles();
                // Position and spinning are settled before the callback, so it reads the new stop
                // from a reel at rest.
                currOrderPosition = nextOrderPosition;
                spinning = false;
                if (rotCallBack) {
                    rotCallBack();
                }
                done();
            });
    });

    seq.Start();
}

SimpleTweenObject SlotReel::Tween(float from, float to, float seconds)
{
    SimpleTweenObject t = engine.Value(owner, from, to, seconds);
    runningTween = t.ID();
    return t;
}

void SlotReel::CancelRotation()
{
    // By ID too: the callbacks point at this reel, so they must stop even without an owner.
    engine.Cancel(runningTween, false);
    engine.Cancel(owner, false);
    if (tS) {
        tS->Break();
    }
    spinning = false;
}

void SlotReel::SetNextOrder(int r)
{
    if (nextOrderPosition == ENDLESS) {
        nextOrderPosition = r;
    }
}

int SlotReel::LogicalSymbol(int row) const
{
    const int length = static_cast<int>(settings.symbOrder.size());
    return settings.symbOrder[static_cast<std::size_t>(Wrap(currOrderPosition + row, length))];
}

int SlotReel::TileUnderProbe(int row) const
{
    // A negative group angle brings higher tiles down: at -60 degrees and 12 per tile, row 0 shows
    // tile 5. The division needs a built reel, where anglePerTileDeg is not 0.
    const double i = static_cast<double>(row) - groupAngleDeg / anglePerTileDeg;
    return Wrap(static_cast<int>(std::lround(i)), tileCount);
}

float SlotReel::TileY(int tile) const
{
    const double a = (startAngleDeg + tile * anglePerTileDeg + groupAngleDeg) * DEG_TO_RAD;
    return static_cast<float>(radius * std::sin(a));
}

float SlotReel::TileZ(int tile) const
{
    const double a = (startAngleDeg + tile * anglePerTileDeg + groupAngleDeg) * DEG_TO_RAD;
    return static_cast<float>(-radius * std::cos(a));
}

std::vector<float> SlotReel::HitShares(const std::vector<int>& strip, int iconsCount)
{
    std::vector<float> shares;
    if (iconsCount <= 0 || strip.empty()) {
        return shares;
    }
    shares.assign(static_cast<std::size_t>(iconsCount), 0.0f);
    for (int id : strip) {
        // Ids outside the icon range are not counted but still belong to the strip length, so the
        // shares can add up to less than 1.
        if (id >= 0 && id < iconsCount) {
            shares[static_cast<std::size_t>(id)] += 1.0f;
        }
    }
    for (auto& s : shares) {
        s /= static_cast<float>(strip.size());
    }
    return shares;
}

std::string SlotReel::OrderText(const std::vector<int>& strip)
{
    std::string out;
    for (std::size_t i = 0; i < strip.size(); ++i) {
        if (i > 0) {
            out += "; ";
        }
        out += std::to_string(i) + ") " + std::to_string(strip[i]);
    }
    return out;
}

} // namespace Vexo
