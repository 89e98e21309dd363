/*
 * Runs a pick-a-chest bonus and the coin burst that ends it. Refreshing the window gives the
 * chests random amounts and scales them in under a touch blocker, which is lifted once the
 * entrances are done. A tap reaches Pick, which pays through SlotPlayer and then calls Open on the
 * chest; Open chains its tweens and finally calls Jump on the fountain, which starts one Flight
 * coroutine per coin. The flags picked (window) and opened (chest) make each step happen once.
 * Tween callbacks hold Ref values and test them, because the objects can be destroyed while a
 * tween is still running.
 */
#include "slot/lobby/ChestBonus.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "slot/engine/SlotControls.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/toolkit/Curves.h"
#include "slot/toolkit/ParallelTween.h"
#include "slot/toolkit/SimpleTween.h"

namespace Vexo {

// ---- CoinProcAnim ------------------------------------------------------------------------------

void CoinProcAnim::Describe(engine::Settings<CoinProcAnim>& s)
{
    using C = CoinProcAnim;
    // The defaults given here repeat the member initialisers in the header, so the two places have
    // to be changed together.
    s.Field("startSpeed", &C::startSpeed, 0.0f);
    s.Field("endSpeed", &C::endSpeed, 5.0f);
    s.Field("gravity", &C::gravity, 9.8f);
    s.Field("lifeTime", &C::lifeTime, 4.0f).Min(0.0f);
    s.Field("V01", &C::V01, engine::Vector3(1, 2, 0));
    s.Field("V02", &C::V02, engine::Vector3(1, 2, 0));
    s.Field("coinPrefab", &C::coinPrefab);
    s.Field("maxDelay", &C::maxDelay, 1.0f).Min(0.0f);
    s.Field("coinsCount", &C::coinsCount, 5).Min(0);
    s.Field("radius", &C::radius, 1.0f).Min(0.0f);
    s.Field("coinScale", &C::coinScale, 1.0f);
    s.Field("autoJump", &C::autoJump, false);
    s.Field("autoJumpdelay", &C::autoJumpdelay, 0.0f).Min(0.0f);
    s.Field("unitPixels", &C::unitPixels, 100.0f).Min(0.0f);
    s.Field("coin", &C::coin);
}

// Needs both a SceneCurve on this object and a coin to move; without either it does nothing. When
// the path ends, the moved object is put exactly on this object's position.
void CoinProcAnim::Move()
{
    auto* curve = GetComponent<SceneCurve>();
    engine::GameObject* target = coin.Get();
    if (curve == nullptr || target == nullptr) {
        return;
    }
    engine::Ref<CoinProcAnim> self(this);
    engine::Ref<engine::GameObject> moved(target);
    curve->MoveAlongPath(target, nullptr, startSpeed, endSpeed, 0, [self, moved] {
        if (self && moved) moved->transform().SetPosition(self->transform().position());
    });
}

void CoinProcAnim::Start()
{
    if (autoJump) {
        StartCoroutine(AutoJump());
    }
}

engine::Routine CoinProcAnim::AutoJump()
{
    co_await engine::WaitForSeconds(autoJumpdelay);
    Jump();
}

// Jump only ever appends to coins, so the list also holds entries whose object has been destroyed.
// Those references test false and are left out of the count.
int CoinProcAnim::LiveCoins() const
{
    return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const auto& c) { return static_cast<bool>(c); }));
}

// Creates all the coins at once as children of this object, scattered within the radius, and
// leaves the motion to one Flight per coin. Calling it again adds another burst without disturbing
// coins already in the air.
void CoinProcAnim::Jump()
{
    if (coinPrefab.empty()) {
        return;
    }
    auto& rnd = engine::Random::Source();
    for (int i = 0; i < coinsCount; ++i) {
        // Templates are used in turn: with two paths and five coins the indices run 0, 1, 0, 1, 0.
        // The empty list has been turned away above, so the modulo never divides by zero.
        const std::string& path = coinPrefab[static_cast<std::size_t>(i) % coinPrefab.size()];
        engine::GameObject* coin = InstantiateTemplate(path, &gameObject());
        if (coin == nullptr) {
            // A template that gives no object costs one coin, not the whole burst.
            continue;
        }
        const engine::Vector3 start(rnd.Range(-radius, radius), rnd.Range(-radius, radius), 0);
        // On a canvas the offset is converted to pixels: at 100 pixels per unit, a start of 0.5
        // becomes 50. Flight divides by the same factor when it reads the position back, so both
        // must use unitPixels.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&coin->transform())) {
            rt->anchoredPosition = engine::Vector2(start.x, start.y) * unitPixels;
        } else {
            coin->transform().localPosition = start;
        }
        coin->transform().localRotation = engine::Quaternion::Euler(0, 0, rnd.Range(-30.0f, 30.0f));
        // Multiplying, rather than assigning, keeps the proportions the template came with.
        coin->transform().localScale = coin->transform().localScale * coinScale;
        coins.emplace_back(coin);
        StartCoroutine(Flight(engine::Ref<engine::GameObject>(coin), rnd.Range(0.0f, maxDelay)));
    }
}

// Waits, then moves the coin along a parabola and destroys it after lifeTime. The coin stays
// visible at its start point during the delay, so it exists for delay plus lifeTime. The reference
// is taken by value because the coroutine frame must keep its own copy across the waits.
engine::Routine CoinProcAnim::Flight(engine::Ref<engine::GameObject> coin, float delay)
{
    co_await engine::WaitForSeconds(delay);
    if (!coin) {
        co_return;
    }
    auto* rt = dynamic_cast<engine::RectTransform*>(&coin->transform());
    // The start is read after the delay, so a coin moved in the meantime flies from where it is
    // now.
    const engine::Vector3 s = rt ? engine::Vector3(rt->anchoredPosition.x, rt->anchoredPosition.y, 0) / unitPixels
                                 : coin->transform().localPosition;
    auto& rnd = engine::Random::Source();
    // V01 and V02 are the two ends of the velocity range on each axis. With the equal defaults
    // every coin gets the same velocity, and only start, tilt and delay differ.
    const engine::Vector3 u(rnd.Range(V01.x, V02.x), rnd.Range(V01.y, V02.y), rnd.Range(V01.z, V02.z));
    const engine::Vector3 a(0, -gravity, 0);
    float t = 0;
    while (t < lifeTime) {
        co_await engine::WaitForEndOfFrame{};
        t += world().time.deltaTime;
        if (engine::GameObject* c = coin.Get()) {
            // The position is computed from the start and the total time, not added up frame by
            // frame, so the path does not depend on the frame rate. With the defaults and a start
            // of zero, t = 0.2 gives x = 0.2 and y = 0.4 - 0.196 = 0.204, which is 20 and 20.4
            // pixels on a canvas.
            const engine::Vector3 p = s + u * t + a * (t * t / 2);
            if (auto* r = dynamic_cast<engine::RectTransform*>(&c->transform())) {
                r->anchoredPosition = engine::Vector2(p.x, p.y) * unitPixels;
            } else {
                c->transform().localPosition = p;
            }
        }
    }
    if (engine::GameObject* c = coin.Get()) {
        engine::Object::Destroy(c);
    }
}

// ---- ChestBehavior -----------------------------------------------------------------------------

void ChestBehavior::Describe(engine::Settings<ChestBehavior>& s)
{
    using C = ChestBehavior;
    s.Field("chestLight", &C::chestLight);
    s.Field("closedChest", &C::closedChest);
    s.Field("openedChest", &C::openedChest);
    s.Field("coinsFountain", &C::coinsFountain);
    s.Field("coinsFountainPosition", &C::coinsFountainPosition);
    s.Field("coinsText", &C::coinsText);
    s.Field("move", &C::move, true);
}

void ChestBehavior::Start()
{
    // In the chest window the window decides which tap opens a chest.
    if (GetComponentInParent<ChestMiniGamePU>() != nullptr) {
        return;
    }
    // A chest outside the window opens from its own button. Open adds no coins to the player;
    // paying is done in Pick.
    if (auto* b = GetComponent<engine::Button>()) {
        engine::Ref<ChestBehavior> self(this);
        b->onClick.AddListener([self] {
            if (auto* c = self.Get()) c->Click();
        });
    }
}

void ChestBehavior::OnDestroy() { SimpleTween::Cancel(&gameObject(), false); }

// Grows the chest from nothing to full size in half a second, after the delay. The scale is set to
// zero at once so that the chest stays hidden while it waits its turn.
void ChestBehavior::ScaleOut(std::function<void()> completeCallBack, float delay)
{
    transform().localScale = engine::Vector3::zero();
    engine::Ref<ChestBehavior> self(this);
    SimpleTween::Value(&gameObject(), 0.0f, 1.0f, 0.5f)
        .SetDelay(delay)
        .SetEase(EaseAnim::EaseOutBounce)
        .SetOnUpdate([self](float v) {
            if (auto* c = self.Get()) c->transform().localScale = engine::Vector3(v, v, v);
        })
        .AddCompleteCallBack(std::move(completeCallBack));
}

// Plays in three stages, each started by the completion of the one before: a 0.1 second squash, a
// 0.25 second bounce back, then the opened sprite, light, fountain and amount. Later calls return
// at once.
void ChestBehavior::Open()
{
    if (opened) {
        return;
    }
    opened = true;
    engine::Ref<ChestBehavior> self(this);
    auto setScale = [self](engine::Vector3 v) {
        if (auto* c = self.Get()) c->transform().localScale = v;
    };
    setScale(engine::Vector3::zero());
    SimpleTween::Value(&gameObject(), 0.0f, 1.0f, 0.1f)
        .SetOnUpdate([setScale](float v) { setScale(engine::Vector3::LerpUnclamped({1, 1, 1}, {1.5f, 0.5f, 1}, v)); })
        .AddCompleteCallBack([self, setScale] {
            // The chest may be gone by the time a stage completes, so it is looked up again before
            // the next stage starts.
            auto* c = self.Get();
            if (c == nullptr) return;
            if (c->move) {
                auto last = std::make_shared<float>(0.0f);
                SimpleTween::Value(&c->gameObject(), 0.0f, 5.0f, 0.15f).SetOnUpdate([self, last](float v) {
                    if (auto* x = self.Get()) {
                        if (auto* rt = dynamic_cast<engine::RectTransform*>(&x->transform())) rt->anchoredPosition.y -= v;
                    }
                    *last = v;
                });
            }
            SimpleTween::Value(&c->gameObject(), 0.0f, 1.0f, 0.25f)
                .SetEase(EaseAnim::EaseOutBounce)
                .SetOnUpdate([setScale](float v) { setScale(engine::Vector3::LerpUnclamped({1.55f, 0.5f, 1}, {1, 1, 1}, v)); })
                .AddCompleteCallBack([self] {
                    auto* x = self.Get();
                    if (x == nullptr) return;
                    if (auto* image = x->GetComponent<engine::Image>(); image != nullptr && x->openedChest) {
                        image->sprite = x->openedChest;
                    }
                    if (engine::GameObject* light = x->chestLight.Get()) {
                        light->SetActive(true);
                        engine::Ref<engine::GameObject> lref(light);
                        // The value becomes an alpha through the cosine: about 0.707 at both ends
                        // and 1 in the middle. Equal ends let the cycle restart without a visible
                        // jump.
                        SimpleTween::Value(light, -0.785398f, 0.785398f, 1.0f)
                            .SetCycled()
                            .SetOnUpdate([lref](float v) {
                                if (auto* l = lref.Get()) {
                                    if (auto* g = l->GetComponent<engine::Graphic>()) g->color = engine::Color(1, 1, 1, std::cos(v));
                                }
                            });
                    }
                    if (CoinProcAnim* f = x->coinsFountain.Get()) {
                        // The fountain is moved before Jump because the coins are created as its
                        // children and take their start from it.
                        if (auto* at = x->coinsFountainPosition.Get()) f->transform().SetPosition(at->transform().position());
                        f->Jump();
                    }
                    if (auto* t = x->coinsText.Get()) {
                        t->gameObject().SetActive(true);
                        t->text = FormatCoins(x->coins, "# ### ### ### ###");
                    }
                });
        });
}

// ---- ChestMiniGamePU ---------------------------------------------------------------------------

void ChestMiniGamePU::Describe(engine::Settings<ChestMiniGamePU>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("chests", &ChestMiniGamePU::chests);
    s.Field("touchBlocker", &ChestMiniGamePU::touchBlocker);
    s.Field("minCoinsInChest", &ChestMiniGamePU::minCoinsInChest, 5);
    s.Field("maxCoinsInChest", &ChestMiniGamePU::maxCoinsInChest, 10);
}

// A null chest is ignored without using up the pick.
void ChestMiniGamePU::Pick(ChestBehavior* chest)
{
    // The flag, not only the blocker, keeps two taps in one input pass from both paying.
    if (picked || chest == nullptr) {
        return;
    }
    picked = true;
    if (auto* b = touchBlocker.Get()) b->SetActive(true);
    // The coins are added before the opening animation starts, so closing the window during the
    // animation does not lose them.
    if (SlotPlayer* p = SlotPlayer::Instance()) {
        p->AddCoins(chest->Coins());
    } else {
        engine::Log::Warning("ChestMiniGamePU: no slot player; the chest pays nothing");
    }
    chest->Open();
}

void ChestMiniGamePU::RefreshWindow()
{
    // Puts the limits in order before drawing: a minimum of 20 with a maximum of 10 becomes 20 and
    // 20, and a negative minimum becomes 0.
    minCoinsInChest = std::max(minCoinsInChest, 0);
    maxCoinsInChest = std::max(minCoinsInChest, maxCoinsInChest);
    picked = false;
    // Taps are blocked while the chests are still arriving.
    if (auto* b = touchBlocker.Get()) b->SetActive(true);
    auto group = std::make_shared<ParallelTween>();
    float delay = 0;
    auto& rnd = engine::Random::Source();
    engine::Ref<ChestMiniGamePU> self(this);
    for (auto& ref : chests) {
        ChestBehavior* chest = ref.Get();
        if (chest == nullptr) continue;
        engine::Ref<ChestBehavior> cref(chest);
        group->Add([cref, delay](std::function<void()> done) {
            // A chest destroyed before its turn still reports done, so the group is not left
            // waiting for it.
            if (auto* c = cref.Get()) c->ScaleOut(done, delay);
            else done();
        });
        // The limits count hundreds of coins, so a draw of 7 puts 700 in the chest. The upper
        // argument is one above the maximum except at INT_MAX, where adding one would overflow;
        // the product is made in long long and capped for the same reason.
        const long long hundreds = rnd.Range(minCoinsInChest, maxCoinsInChest == INT_MAX ? INT_MAX : maxCoinsInChest + 1);
        chest->SetCoins(static_cast<int>(std::min<long long>(hundreds * 100, INT_MAX)));
        if (auto* b = chest->GetComponent<engine::Button>()) {
            b->onClick.AddListener([self, cref] {
                if (auto* w = self.Get()) w->Pick(cref.Get());
            });
        }
        // Entrances overlap: the third chest starts at 0.7 seconds, while the second, started at
        // 0.35, runs until 0.85.
        delay += 0.35f;
    }
    group->Start([self] {
        // If a chest has already been picked, the blocker that Pick raised must stay up.
        if (auto* w = self.Get(); w != nullptr && !w->picked) {
            if (auto* b = w->touchBlocker.Get()) b->SetActive(false);
        }
    });
    PopUpsController::RefreshWindow();
}

} // namespace Vexo
