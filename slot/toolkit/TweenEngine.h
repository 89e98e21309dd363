#pragma once
// The pooled tween engine of the slot scenes: float, vector and move tweens between two values
// over a time, with ease curve, start delay, endless cycling, update and completion callbacks.
// It is stepped by an explicit Update(deltaSeconds); the SimpleTween component does that once
// per rendered frame. Main thread only. Callbacks may create and cancel tweens at any time.
#include <functional>
#include <memory>
#include <vector>

#include "slot/toolkit/EaseAnim.h"
#include "slot/toolkit/TweenOwner.h"

namespace Vexo {

enum class CancelCondition : int { SetStartValue = 0, SetEndValue = 1, AsIs = 2 };
enum class STT : int { FloatTween = 0, Vector3Tween = 1, Vector3TweenMove = 2 };

class TweenEngine;
struct TweenRecord;

// A handle on one running tween. It acts only while the pooled object still runs the tween it
// was issued for (same ID); once that tween ended, every call on it is ignored, even after the
// pool object was reused. Keep the ID to cancel later.
class SimpleTweenObject {
public:
    SimpleTweenObject() = default;

    // The ID issued for this tween; 0 for an empty handle. IDs start at 2 and only grow.
    int ID() const { return id; }
    // True once the tween ended or was cancelled (or for an empty handle).
    bool IsFree() const;
    bool IsCycled() const;
    EaseAnim GetEaseAnim() const;
    float CurrValue() const;
    TweenVec3 CurrPosition() const;

    SimpleTweenObject& SetOnUpdate(std::function<void(float)> callBack);
    SimpleTweenObject& SetOnUpdate(std::function<void(const TweenVec3&)> callBack);
    // Appends; a null callback is ignored. All run in the order added.
    SimpleTweenObject& AddCompleteCallBack(std::function<void()> callBack);
    SimpleTweenObject& SetEase(EaseAnim ease);
    // Seconds to wait before the first run; replaces an earlier delay.
    SimpleTweenObject& SetDelay(float delaySeconds);
    SimpleTweenObject& SetCycled();

    // A cancelled tween reports its value once more; completion runs only with onComplete.
    void Cancel(bool onComplete);
    void Cancel(bool onComplete, CancelCondition condition);
    void Cancel(bool onComplete, float value);
    void Cancel(bool onComplete, const TweenVec3& value);

private:
    friend class TweenEngine;
    SimpleTweenObject(std::weak_ptr<TweenRecord> record, int tweenId) : rec(std::move(record)), id(tweenId) {}
    TweenRecord* Live() const;

    std::weak_ptr<TweenRecord> rec;
    int id = 0;
};

class TweenEngine {
public:
    // Pool size up to which free objects are never trimmed.
    static constexpr std::size_t KEEP_POOL = 50;

    TweenEngine() = default;
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    SimpleTweenObject Value(TweenOwner gO, float start, float end, float timeSeconds);
    // Only the update callback sees the values.
    SimpleTweenObject Value(TweenOwner gO, const TweenVec3& start, const TweenVec3& end, float timeSeconds);
    // Like the vector tween; every step also positions the owner through the move hook first.
    SimpleTweenObject Move(TweenOwner gO, const TweenVec3& start, const TweenVec3& end, float timeSeconds);

    void Cancel(TweenOwner gO, bool onComplete);
    void Cancel(TweenOwner gO, bool onComplete, CancelCondition condition);
    // Start, end and current value of each of the owner's tweens become value first.
    void Cancel(TweenOwner gO, bool onComplete, float value);
    // The current position of each of the owner's tweens becomes value first.
    void Cancel(TweenOwner gO, bool onComplete, const TweenVec3& value);
    void Cancel(int id, bool onComplete);
    void Cancel(int id, bool onComplete, CancelCondition condition);
    void ForceCancel(TweenOwner gO) { Cancel(gO, false); }

    // Steps every tween that existed when the call began, then trims at most one free object
    // when the pool holds more than KEEP_POOL.
    void Update(float deltaSeconds);

    // Sets the owner's world position for move tweens; it is called only while the owner
    // exists, which the hook itself decides (return without effect for a gone owner).
    void SetMoveHook(std::function<void(TweenOwner, const TweenVec3&)> hook) { moveHook = std::move(hook); }

    std::size_t PoolSize() const { return pool.size(); }
    std::size_t RunningCount() const;
    // The last ID issued by any engine of the process.
    static int LastID();

private:
    friend struct TweenRecord;
    SimpleTweenObject Create(TweenOwner gO, STT kind, float start, float end, const TweenVec3& startPos,
                             const TweenVec3& endPos, float timeSeconds);
    std::vector<std::shared_ptr<TweenRecord>> OwnedBy(TweenOwner gO) const;

    std::vector<std::shared_ptr<TweenRecord>> pool;
    std::function<void(TweenOwner, const TweenVec3&)> moveHook;
    int length = 0;
    int freeInd = -1;
    bool updating = false;
};

} // namespace Vexo
