/*
 * Runs tweens from a pool of records that are marked free when they end and then reused. Creating
 * a tween takes the first free record or appends one and gives it a new ID; a handle pairs a weak
 * pointer with that ID, so it stops acting once the tween ends or the record is rebuilt. Each
 * update walks the pool in order, and a step advances the time, computes the value, reports it and
 * then runs completions. Callbacks may cancel or rebuild the very record being stepped, so the
 * code compares IDs again after they return.
 */
#include "slot/toolkit/TweenEngine.h"

#include <climits>

#include "engine/log/Log.h"

namespace Vexo {

namespace {
// Starting at 1 makes 2 the first ID issued. The counter is shared by all engines and has no lock.
int lastID = 1;

int NextID()
{
    // IDs only grow; after the last positive int they start again above the reserved 0 and 1.
    lastID = lastID == INT_MAX ? 2 : lastID + 1;
    return lastID;
}
} // namespace

// One pool slot. IsFree tells whether Create may take it, and ID tells which tween it runs; a
// changed ID is how code further up the call stack learns that the slot was rebuilt.
struct TweenRecord {
    using FloatCallBack = std::function<void(float)>;
    using VectorCallBack = std::function<void(const TweenVec3&)>;

    TweenEngine* engine = nullptr;
    TweenOwner gameObject;
    int ID = 0;
    EaseAnim easeAnim = EaseAnim::EaseLinear;
    EaseFunction easeFunc = nullptr;
    bool IsFree = false;
    bool IsCycled = false;
    // Set while the completion list of a step runs, so a cancel from inside it does not run
    // the list a second time.
    bool completing = false;
    float startValue = 0, endValue = 0, dValue = 0, currValue = 0;
    TweenVec3 startPosition, endPosition, dPosition, currPosition;
    float tweenTime = 0, currTime = 0, delay = 0;
    std::vector<std::function<void()>> completeCallBack;
    // Shared so a callback that replaces itself while running stays alive until it returns.
    std::shared_ptr<FloatCallBack> UpdateCallBack;
    std::shared_ptr<VectorCallBack> UpdateCallBackV3;
    STT stt = STT::FloatTween;
    // True once the running time has reached tweenTime, that is, when no time remains.
    bool timeLeft = false;

    // Sets every field again, because the record may still hold the callbacks, flags and delay of
    // an earlier tween. A new field needs a reset here too.
    void Build(TweenEngine* owner, TweenOwner gO, STT kind, float start, float end, const TweenVec3& startPos,
               const TweenVec3& endPos, float timeSeconds)
    {
        engine = owner;
        gameObject = gO;
        tweenTime = timeSeconds;
        startValue = start;
        endValue = end;
        dValue = end - start;
        currValue = start;
        startPosition = startPos;
        endPosition = endPos;
        dPosition = Diff(endPos, startPos);
        currPosition = startPos;
        ID = NextID();
        easeAnim = EaseAnim::EaseLinear;
        easeFunc = GetEaseFunction(EaseAnim::EaseLinear);
        stt = kind;
        currTime = 0;
        delay = 0;
        completeCallBack.clear();
        UpdateCallBack.reset();
        UpdateCallBackV3.reset();
        IsFree = false;
        IsCycled = false;
        completing = false;
        timeLeft = false;
    }

    static TweenVec3 Diff(const TweenVec3& a, const TweenVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

    // Keeps the ID, ease, callbacks and cycle flag, so handles stay valid across cycles. Time
    // beyond the end is dropped: a step ending at 1.25 of 1 second starts the next cycle at 0, not
    // 0.25.
    void Restart()
    {
        currValue = startValue;
        dValue = endValue - startValue;
        currPosition = startPosition;
        dPosition = Diff(endPosition, startPosition);
        currTime = 0;
        delay = 0;
        IsFree = false;
    }

    // Reports the current value; false when a callback ended or replaced this tween meanwhile.
    bool Report(int id)
    {
        if (stt == STT::FloatTween) {
            if (auto cb = UpdateCallBack) {
                (*cb)(currValue);
            }
            // Only the ID is compared. A plain cancel from the callback keeps the ID, so Step
            // tests IsFree as well.
            return ID == id;
        }
        // The owner is placed before the update callback runs, so that callback already sees the
        // new position.
        if (stt == STT::Vector3TweenMove && engine != nullptr && engine->moveHook && gameObject) {
            engine->moveHook(gameObject, currPosition);
        }
        if (auto cb = UpdateCallBackV3) {
            (*cb)(currPosition);
        }
        return ID == id;
    }

    void RunCompletion()
    {
        if (completeCallBack.empty()) {
            return;
        }
        // Works on a copy, since a callback may add completions or cause a rebuild that clears the
        // list. Callbacks added meanwhile do not run in this round.
        auto list = completeCallBack;
        for (auto& cb : list) {
            cb();
        }
    }

    void Step(float deltaTime)
    {
        if (IsFree) {
            return;
        }
        // The step that uses up the delay also returns, and its surplus is lost: with a delay of
        // 0.5, two steps of 0.3 leave -0.1 and the tween first moves in the third step.
        if (delay > 0) {
            delay -= deltaTime;
            return;
        }
        currTime += deltaTime;
        // A tween of zero length is over in its first moving step, so the ease function is never
        // called with a zero duration. The end value is assigned directly, which avoids overshoot
        // and rounding.
        timeLeft = currTime >= tweenTime;
        if (stt == STT::FloatTween) {
            currValue = timeLeft ? endValue : startValue + easeFunc(currTime, dValue, tweenTime);
        } else if (timeLeft) {
            currPosition = endPosition;
        } else {
            currPosition = {startPosition.x + easeFunc(currTime, dPosition.x, tweenTime),
                            startPosition.y + easeFunc(currTime, dPosition.y, tweenTime),
                            startPosition.z + easeFunc(currTime, dPosition.z, tweenTime)};
        }
        // Both are copied before the callbacks run, because a rebuild from inside one overwrites
        // ID and timeLeft.
        const int id = ID;
        const bool ended = timeLeft;
        // Report has to come first: IsFree is meaningful only after the callback had its chance to
        // cancel.
        if (!Report(id) || IsFree || !ended) {
            return;
        }
        completing = true;
        RunCompletion();
        // After a rebuild the flags belong to the new tween, and Build has already cleared
        // completing, so nothing more may be written here.
        if (ID != id) {
            return; // cancelled and rebuilt for another tween by a callback
        }
        completing = false;
        if (IsFree) {
            return; // cancelled by its own completion
        }
        if (IsCycled) {
            Restart();
        } else {
            IsFree = true;
        }
    }

    void Cancel(bool onComplete, CancelCondition condition)
    {
        if (IsFree) {
            return;
        }
        // Marked free before any callback runs, so a nested cancel of the same tween returns at
        // once instead of recursing. It also lets a callback's new tween take this record.
        IsFree = true;
        IsCycled = false;
        if (condition == CancelCondition::SetEndValue) {
            currValue = endValue;
            currPosition = endPosition;
        } else if (condition == CancelCondition::SetStartValue) {
            currValue = startValue;
            currPosition = startPosition;
        }
        const int id = ID;
        const bool insideOwnCompletion = completing;
        // After a rebuild the completion list belongs to the new tween and must not run for this
        // cancel.
        if (!Report(id)) {
            return;
        }
        if (onComplete && !insideOwnCompletion) {
            RunCompletion();
        }
    }
};

// Returns null for an empty handle, a trimmed record, a reused record or an ended tween, which
// turns setters into no-ops and makes getters return defaults.
TweenRecord* SimpleTweenObject::Live() const
{
    auto p = rec.lock();
    if (!p || p->ID != id || p->IsFree) {
        return nullptr;
    }
    // The pool keeps the record alive; the handle only borrows it for this call.
    return p.get();
}

bool SimpleTweenObject::IsFree() const { return Live() == nullptr; }

bool SimpleTweenObject::IsCycled() const
{
    auto* r = Live();
    return r != nullptr && r->IsCycled;
}

EaseAnim SimpleTweenObject::GetEaseAnim() const
{
    auto* r = Live();
    return r != nullptr ? r->easeAnim : EaseAnim::EaseLinear;
}

// Gives 0 once the tween has ended, not its last value. The record is already free while a cancel
// reports, so an update callback should use its argument then.
float SimpleTweenObject::CurrValue() const
{
    auto* r = Live();
    return r != nullptr ? r->currValue : 0.0f;
}

TweenVec3 SimpleTweenObject::CurrPosition() const
{
    auto* r = Live();
    return r != nullptr ? r->currPosition : TweenVec3{};
}

// A null function removes the callback. On a vector or move tween this one is stored but not
// called, as Report picks the callback by tween kind.
SimpleTweenObject& SimpleTweenObject::SetOnUpdate(std::function<void(float)> callBack)
{
    if (auto* r = Live()) {
        r->UpdateCallBack = callBack ? std::make_shared<TweenRecord::FloatCallBack>(std::move(callBack)) : nullptr;
    }
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetOnUpdate(std::function<void(const TweenVec3&)> callBack)
{
    if (auto* r = Live()) {
        r->UpdateCallBackV3 = callBack ? std::make_shared<TweenRecord::VectorCallBack>(std::move(callBack)) : nullptr;
    }
    return *this;
}

SimpleTweenObject& SimpleTweenObject::AddCompleteCallBack(std::function<void()> callBack)
{
    if (!callBack) {
        return *this;
    }
    if (auto* r = Live()) {
        r->completeCallBack.push_back(std::move(callBack));
    }
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetEase(EaseAnim ease)
{
    if (auto* r = Live()) {
        r->easeAnim = ease;
        r->easeFunc = GetEaseFunction(ease);
    }
    return *this;
}

// Given to a tween already under way, this pauses it for that long and then continues from the
// time reached.
SimpleTweenObject& SimpleTweenObject::SetDelay(float delaySeconds)
{
    if (auto* r = Live()) {
        r->delay = delaySeconds;
    }
    return *this;
}

// Completions then run at the end of each cycle, and the tween goes on until it is cancelled.
SimpleTweenObject& SimpleTweenObject::SetCycled()
{
    if (auto* r = Live()) {
        r->IsCycled = true;
    }
    return *this;
}

void SimpleTweenObject::Cancel(bool onComplete) { Cancel(onComplete, CancelCondition::AsIs); }

void SimpleTweenObject::Cancel(bool onComplete, CancelCondition condition)
{
    // Hold the record for the whole cancel: its callbacks may trim nothing, but may rebuild it.
    auto p = rec.lock();
    if (p && p->ID == id) {
        p->Cancel(onComplete, condition);
    }
}

void SimpleTweenObject::Cancel(bool onComplete, float value)
{
    auto p = rec.lock();
    // IsFree is tested here because the values are written before the record's own Cancel could
    // refuse an ended tween.
    if (p && p->ID == id && !p->IsFree) {
        p->startValue = value;
        p->endValue = value;
        p->currValue = value;
        p->Cancel(onComplete, CancelCondition::AsIs);
    }
}

void SimpleTweenObject::Cancel(bool onComplete, const TweenVec3& value)
{
    auto p = rec.lock();
    if (p && p->ID == id && !p->IsFree) {
        // For a move tween the hook receives this value too, so the owner is placed there.
        p->currPosition = value;
        p->Cancel(onComplete, CancelCondition::AsIs);
    }
}

TweenEngine::~TweenEngine()
{
    // A record can outlive the engine while a cancel in progress holds it; the null pointer makes
    // Report skip the move hook.
    for (auto& r : pool) {
        r->engine = nullptr;
    }
}

int TweenEngine::LastID() { return lastID; }

std::size_t TweenEngine::RunningCount() const
{
    // Tweens still waiting out their delay count as running.
    std::size_t n = 0;
    for (const auto& r : pool) {
        n += r->IsFree ? 0 : 1;
    }
    return n;
}

SimpleTweenObject TweenEngine::Create(TweenOwner gO, STT kind, float start, float end, const TweenVec3& startPos,
                                      const TweenVec3& endPos, float timeSeconds)
{
    std::shared_ptr<TweenRecord> target;
    // During an update, a tween built in a free slot further along is stepped in the same pass;
    // one built in a slot already passed, or appended, waits for the next.
    for (auto& r : pool) {
        if (r->IsFree) {
            target = r;
            break;
        }
    }
    if (!target) {
        target = std::make_shared<TweenRecord>();
        pool.push_back(target);
    }
    target->Build(this, gO, kind, start, end, startPos, endPos, timeSeconds);
    return SimpleTweenObject(target, target->ID);
}

SimpleTweenObject TweenEngine::Value(TweenOwner gO, float start, float end, float timeSeconds)
{
    return Create(gO, STT::FloatTween, start, end, {}, {}, timeSeconds);
}

SimpleTweenObject TweenEngine::Value(TweenOwner gO, const TweenVec3& start, const TweenVec3& end, float timeSeconds)
{
    return Create(gO, STT::Vector3Tween, 0, 0, start, end, timeSeconds);
}

SimpleTweenObject TweenEngine::Move(TweenOwner gO, const TweenVec3& start, const TweenVec3& end, float timeSeconds)
{
    return Create(gO, STT::Vector3TweenMove, 0, 0, start, end, timeSeconds);
}

std::vector<std::shared_ptr<TweenRecord>> TweenEngine::OwnedBy(TweenOwner gO) const
{
    // Returns shared copies, so callbacks may grow or trim the pool while the caller walks the
    // list. Ended tweens are included, since a free record keeps its last owner.
    std::vector<std::shared_ptr<TweenRecord>> found;
    if (!gO) {
        return found;
    }
    for (const auto& r : pool) {
        if (r->gameObject == gO) {
            found.push_back(r);
        }
    }
    return found;
}

void TweenEngine::Cancel(TweenOwner gO, bool onComplete) { Cancel(gO, onComplete, CancelCondition::AsIs); }

void TweenEngine::Cancel(TweenOwner gO, bool onComplete, CancelCondition condition)
{
    for (auto& r : OwnedBy(gO)) {
        // A callback of an earlier cancel may have rebuilt this object for another owner.
        if (r->gameObject == gO) {
            r->Cancel(onComplete, condition);
        }
    }
}

void TweenEngine::Cancel(TweenOwner gO, bool onComplete, float value)
{
    for (auto& r : OwnedBy(gO)) {
        // Ended records must be skipped before the writes, as the list may contain them.
        if (r->gameObject == gO && !r->IsFree) {
            r->startValue = value;
            r->endValue = value;
            r->currValue = value;
            r->Cancel(onComplete, CancelCondition::AsIs);
        }
    }
}

void TweenEngine::Cancel(TweenOwner gO, bool onComplete, const TweenVec3& value)
{
    for (auto& r : OwnedBy(gO)) {
        if (r->gameObject == gO && !r->IsFree) {
            r->currPosition = value;
            r->Cancel(onComplete, CancelCondition::AsIs);
        }
    }
}

void TweenEngine::Cancel(int id, bool onComplete) { Cancel(id, onComplete, CancelCondition::AsIs); }

void TweenEngine::Cancel(int id, bool onComplete, CancelCondition condition)
{
    if (id == 0) {
        return;
    }
    // The fixed size leaves out tweens appended by callbacks, while the second bound covers a pool
    // that shrank because a callback ran an update.
    const std::size_t size = pool.size();
    for (std::size_t i = 0; i < size && i < pool.size(); ++i) {
        // This copy keeps the record alive if such an update trims it during its own cancel.
        auto r = pool[i];
        if (r->ID == id) {
            r->Cancel(onComplete, condition);
        }
    }
}

void TweenEngine::Update(float deltaSeconds)
{
    if (updating) {
        engine::Log::Error("TweenEngine::Update called from a tween callback; the nested step is skipped");
        return;
    }
    // Taken once, so tweens appended by callbacks are not stepped in this pass.
    length = static_cast<int>(pool.size());
    if (length == 0) {
        return;
    }
    updating = true;
    freeInd = -1;
    for (int i = 0; i < length; ++i) {
        // Nothing removes pool objects during the pass, so the pointer stays valid.
        TweenRecord* r = pool[static_cast<std::size_t>(i)].get();
        r->Step(deltaSeconds);
        if (r->IsFree) {
            // Ends up as the highest index seen free in this pass.
            freeInd = i;
        }
    }
    updating = false;
    // IsFree is tested again because a later tween's callback may have rebuilt that slot after it
    // was noted. Handles to a trimmed record simply find their weak pointer expired.
    if (static_cast<std::size_t>(length) > KEEP_POOL && freeInd >= 0 &&
        pool[static_cast<std::size_t>(freeInd)]->IsFree) {
        pool.erase(pool.begin() + freeInd);
    }
}

} // namespace Vexo
