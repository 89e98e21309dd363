/*
 * Shows tiles, pay lines and wins on screen. A tile view copies the sprite, size and facing of its
 * symbol to a renderer, and a line behavior draws one pay line with its flashing and win text. The
 * presenter reads the wins from the controller and plays them as a repeating sequence: lines, then
 * jackpot, then scatter. Steps wait on tweens tied to the owner object, and pulses run on the
 * symbols' own objects, so cancelling has to reach both. Objects are held through references that
 * are checked before use, as they may be destroyed while a sequence runs.
 */
#include "slot/engine/WinPresentation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "slot/toolkit/ParallelTween.h"
#include "slot/toolkit/SimpleTween.h"

namespace Vexo {

// A renderer already on the object is kept with its own sorting order. The closing LateUpdate call
// gives the tile its face at once instead of at the end of the first frame.
void TileView::Awake()
{
    auto* r = GetComponent<engine::SpriteRenderer>();
    if (r == nullptr) {
        r = &gameObject().AddComponent<engine::SpriteRenderer>();
        r->sortingOrder = 10;
    }
    renderer = engine::Ref<engine::SpriteRenderer>(r);
    symbol = engine::Ref<SlotSymbol>(GetComponent<SlotSymbol>());
    reel = engine::Ref<SlotGroupBehavior>(GetComponentInParent<SlotGroupBehavior>());
    LateUpdate();
}

// The sprite is compared on every call, so a symbol changed at rest is shown. Size and facing are
// updated while the reel spins and once more after it stops.
void TileView::LateUpdate()
{
    SlotSymbol* s = symbol.Get();
    engine::SpriteRenderer* r = renderer.Get();
    if (s == nullptr || r == nullptr) {
        return;
    }
    if (r->sprite.name != s->ShownSprite()) {
        r->sprite = engine::Sprite(s->ShownSprite());
    }
    // A reel at rest keeps its faces where they are: one look after it stops is enough.
    const bool spinning = reel && reel->IsSpinning();
    if (!spinning && settled) {
        return;
    }
    // Stays false during a spin, so the first call after the stop still gets through the check
    // above and takes the final position.
    settled = !spinning;
    r->size = s->size;
    // The face looks along -z at rest in the window; a tile turned away from the camera is hidden.
    const engine::Vector3 face = transform().rotation() * engine::Vector3(0, 0, -1);
    // The z value is -1 for a tile facing the camera and 0 for one turned by 90 degrees. The limit
    // hides tiles turned by more than about 75 degrees: at 60 degrees z is -0.5 and the tile
    // shows, at 80 it is about -0.17 and it does not.
    r->SetEnabled(face.z < -0.25f);
}

void LineBehavior::Describe(engine::Settings<LineBehavior>& s)
{
    s.Field("lineIndex", &LineBehavior::lineIndex, 0).Min(0);
    s.Field("lineInfoColor", &LineBehavior::lineInfoColor, engine::Color(0.2f, 0.4f, 1, 1));
    s.Field("lineInfoBGColor", &LineBehavior::lineInfoBGColor, engine::Color::white());
    s.Field("showWinText", &LineBehavior::showWinText, true);
}

// May be called again to give the line new points, width and color; the win text is created once
// and then kept.
void LineBehavior::Build(const std::vector<engine::Vector3>& points, float width)
{
    auto* line = GetComponent<engine::LineRenderer>();
    if (line == nullptr) {
        line = &gameObject().AddComponent<engine::LineRenderer>();
    }
    line->positions = points;
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = lineInfoColor;
    // An empty list has no front or back to read. The text goes halfway between the first and last
    // points: (-4, 0, 0) and (4, 2, 0) give (0, 1, 0), moved by -1 in z towards the camera.
    if (!winText && !points.empty()) {
        engine::GameObject& t = world().CreateObject("WinText", &gameObject());
        const engine::Vector3 mid = (points.front() + points.back()) * 0.5f;
        t.transform().SetPosition(mid + engine::Vector3(0, 0, -1));
        auto& text = t.AddComponent<engine::WorldText>();
        // Above the tiles at 10 and the win particles at 30.
        text.sortingOrder = 40;
        text.color = engine::Color(1, 0.95f, 0.4f, 1);
        text.fontSize = 48;
        t.SetActive(false);
        winText = engine::Ref<engine::GameObject>(&t);
    }
}

bool LineBehavior::IsVisible() const
{
    auto* line = GetComponent<engine::LineRenderer>();
    return line != nullptr && line->enabled();
}

engine::WorldText* LineBehavior::WinText() const
{
    return winText ? winText->GetComponent<engine::WorldText>() : nullptr;
}

// Hiding also ends the flashing and its win text. Showing starts neither, so a caller who wants
// them calls LineFlashing afterwards.
void LineBehavior::SetLineVisible(bool visible)
{
    if (auto* line = GetComponent<engine::LineRenderer>()) {
        line->SetEnabled(visible);
    }
    if (!visible) {
        LineFlashing(false, 0);
    }
}

// A running flash is cancelled first, so two tweens never write the color together. The color is
// then set back, because the old tween may have stopped while the line was faded. A call with
// false ends here, with the text hidden and the line's visibility unchanged.
void LineBehavior::LineFlashing(bool flashing, int pay)
{
    auto* line = GetComponent<engine::LineRenderer>();
    if (flashTween != 0) {
        SimpleTween::Cancel(flashTween, false);
        flashTween = 0;
    }
    if (line != nullptr) {
        line->startColor = line->endColor = lineInfoColor;
    }
    if (auto* t = winText.Get()) {
        t->SetActive(flashing && showWinText);
        if (auto* text = t->GetComponent<engine::WorldText>()) {
            text->text = std::to_string(pay);
        }
    }
    if (!flashing || line == nullptr) {
        return;
    }
    engine::Ref<LineBehavior> self(this);
    const engine::Color base = lineInfoColor;
    // One full turn of the cosine, so the cycle ends on the value it starts with and repeats
    // without a jump.
    flashTween = SimpleTween::Value(&gameObject(), 0.0f, 6.2831853f, 0.8f)
                     .SetCycled()
                     .SetOnUpdate([self, base](float v) {
                         if (auto* b = self.Get()) {
                             if (auto* l = b->GetComponent<engine::LineRenderer>()) {
                                 engine::Color c = base;
                                 // Alpha runs from 0.55 + 0.45 = 1 at the start down to 0.55 -
                                 // 0.45 = 0.1 at half time and back.
                                 c.a = 0.55f + 0.45f * std::cos(v);
                                 l->startColor = l->endColor = c;
                             }
                         }
                     })
                     .ID();
}

void LineBehavior::OnDestroy()
{
    if (flashTween != 0) {
        SimpleTween::Cancel(flashTween, false);
    }
}

// ---- WinPresenter ------------------------------------------------------------------------------

WinPresenter::WinPresenter(engine::GameObject& ownerObject, WinController& winController,
                           std::vector<engine::Ref<LineBehavior>> lineList, Settings s)
    : owner(&ownerObject), wins(winController), lines(std::move(lineList)), settings(std::move(s))
{
}

// The sequence steps hold a plain pointer to this presenter, so they must be stopped before it
// goes away.
WinPresenter::~WinPresenter() { WinShowCancel(); }

// Counts live objects, not list entries: particles are children of their symbol and can be
// destroyed along with it.
std::size_t WinPresenter::EffectObjects() const
{
    return static_cast<std::size_t>(std::count_if(effects.begin(), effects.end(), [](const auto& r) { return static_cast<bool>(r); }));
}

void WinPresenter::HideAllLines()
{
    for (auto& l : lines) {
        if (auto* b = l.Get()) {
            b->SetLineVisible(false);
        }
    }
}

// Lines are selected from the first one on. A count of zero hides them all, and one above the list
// size shows them all.
void WinPresenter::ShowSelectedLines(int selectedCount)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto* b = lines[i].Get()) {
            b->SetLineVisible(static_cast<int>(i) < selectedCount);
        }
    }
}

void WinPresenter::SetLineVisible(int lineIndex, bool visible)
{
    if (lineIndex >= 0 && lineIndex < static_cast<int>(lines.size())) {
        if (auto* b = lines[static_cast<std::size_t>(lineIndex)].Get()) {
            b->SetLineVisible(visible);
        }
    }
}

// Particles are attached to the symbol and so move with it. They are noted in effects, where
// WinShowCancel finds them to destroy; a second call adds more without removing the first ones.
void WinPresenter::AddParticles(const std::vector<engine::Ref<SlotSymbol>>& symbols)
{
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return;
    }
    for (const auto& s : symbols) {
        SlotSymbol* symbol = s.Get();
        if (symbol == nullptr) {
            continue;
        }
        engine::GameObject& p = world->CreateObject("Particles", &symbol->gameObject());
        p.transform().localPosition = engine::Vector3(0.9f, 0.9f, -0.5f);
        auto& r = p.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::Sprite(settings.particleSprite);
        r.size = {0.9f, 0.9f};
        r.sortingOrder = 30;
        effects.emplace_back(&p);
    }
}

// Line wins and line objects share one index, so the loop ends with the shorter list. All lines
// are hidden first, which also stops earlier flashing, and then the winning ones are shown again.
void WinPresenter::WinEffectsShow(bool flashLines, bool showParticles)
{
    HideAllLines();
    const auto& lineWins = wins.LineWins();
    for (std::size_t i = 0; i < lineWins.size() && i < lines.size(); ++i) {
        if (lineWins[i].eventIndex < 0 && lineWins[i].symbols.empty()) {
            continue;
        }
        if (auto* b = lines[i].Get()) {
            b->SetLineVisible(true);
            if (flashLines) {
                b->LineFlashing(true, lineWins[i].pay);
            }
        }
        if (showParticles) {
            AddParticles(lineWins[i].symbols);
        }
    }
    if (showParticles) {
        AddParticles(wins.ScatterWinSymbols());
        AddParticles(wins.JackPotWinSymbols());
    }
}

// The scale is noted before the pulse begins so that CancelSymbols can restore it. A symbol of
// scale 2 goes to 2.2 and back three times, in six steps of 0.15 seconds, 0.9 in all.
void WinPresenter::PlaySymbols(const std::vector<engine::Ref<SlotSymbol>>& symbols)
{
    for (const auto& s : symbols) {
        SlotSymbol* symbol = s.Get();
        if (symbol == nullptr) {
            continue;
        }
        engine::GameObject* obj = &symbol->gameObject();
        engine::Ref<engine::GameObject> ref(obj);
        const engine::Vector3 scale = obj->transform().localScale;
        pulsing.emplace_back(ref, scale);
        // Three pulses of 10 %, as the symbol's scale animation.
        auto seq = std::make_unique<TweenSeq>(SimpleTween::Engine());
        for (int k = 0; k < 3; ++k) {
            for (const auto& [from, to] : {std::pair{1.0f, 1.1f}, std::pair{1.1f, 1.0f}}) {
                seq->Add([ref, scale, from = from, to = to](std::function<void()> done) {
                    // With the symbol gone there is nothing to animate, but done must still be
                    // called or the sequence would stop at this step.
                    if (!ref) {
                        done();
                        return;
                    }
                    SimpleTween::Value(ref.Get(), from, to, 0.15f)
                        .SetEase(EaseAnim::EaseInSine)
                        .SetOnUpdate([ref, scale](float f) {
                            if (auto* o = ref.Get()) {
                                o->transform().localScale = scale * f;
                            }
                        })
                        .AddCompleteCallBack(done);
                });
            }
        }
        seq->Start();
        // Kept here because the sequence would otherwise be destroyed at the end of this loop
        // pass, with its later steps not yet run.
        pulses.push_back(std::move(seq));
    }
}

void WinPresenter::CancelSymbols()
{
    // Newest first, so a symbol pulsed twice ends on the scale it had before the first pulse.
    pulses.clear();
    // If a symbol of scale 1 is pulsed again while at 1.05, the list holds 1 and then 1.05. Going
    // backwards sets 1.05 first and ends on 1.
    for (auto it = pulsing.rbegin(); it != pulsing.rend(); ++it) {
        auto& [ref, scale] = *it;
        if (auto* o = ref.Get()) {
            SimpleTween::Cancel(o, false);
            o->transform().localScale = scale;
        }
    }
    pulsing.clear();
    pulses.clear();
}

// The tween serves as a timer and its value is not used. It belongs to the owner, so cancelling
// the owner's tweens ends the wait as well. Without an owner done is not called and the sequence
// goes no further.
void WinPresenter::Wait(float seconds, std::function<void()> done)
{
    if (!owner) {
        return;
    }
    SimpleTween::Value(owner.Get(), 0.0f, 1.0f, seconds).AddCompleteCallBack(std::move(done));
}

// Builds one pass as a list of steps and repeats it until it is broken off. Which wins get a step
// is settled here, but each step reads the win data again when it runs. The line, jackpot and
// scatter callbacks come after their show time in every pass, passEnd after the first pass alone.
void WinPresenter::WinSymbolShow(bool sequenced, std::function<void(const WinData&)> lineWin,
                                 std::function<void()> scatterWin, std::function<void()> jackPotWin,
                                 std::function<void()> passEnd)
{
    if (show) {
        show->Break();
    }
    show = std::make_unique<TweenSeq>(SimpleTween::Engine());
    showing = true;
    const float showTime = ShowTime();
    // Shared through a pointer because the step is stored as a copied function and has to remember
    // the change from one pass to the next.
    auto firstPass = std::make_shared<bool>(true);
    // Runs at the start of every pass, so scales are restored and the lists of pulses do not grow
    // while the show repeats.
    show->Add([this](std::function<void()> done) {
        CancelSymbols();
        done();
    });
    const auto& lineWins = wins.LineWins();
    for (std::size_t i = 0; i < lineWins.size(); ++i) {
        if (lineWins[i].symbols.empty()) {
            continue;
        }
        show->Add([this, i, sequenced, showTime, lineWin](std::function<void()> done) {
            const auto& w = wins.LineWins();
            // The list may have become shorter since the step was added, so the index is checked
            // again, and once more after the wait.
            if (i >= w.size()) {
                done();
                return;
            }
            LineBehavior* line = i < lines.size() ? lines[i].Get() : nullptr;
            if (sequenced && line != nullptr) {
                line->SetLineVisible(true);
                line->LineFlashing(true, w[i].pay);
            }
            engine::Log::Info("lineWin : " + w[i].ToString());
            PlaySymbols(w[i].symbols);
            Wait(showTime, [this, i, sequenced, lineWin, done] {
                const auto& now = wins.LineWins();
                if (sequenced && i < lines.size()) {
                    if (auto* l = lines[i].Get()) {
                        l->LineFlashing(false, 0);
                    }
                }
                if (lineWin && i < now.size()) {
                    lineWin(now[i]);
                }
                done();
            });
        });
    }
    if (!wins.JackPotWinSymbols().empty()) {
        show->Add([this, showTime, jackPotWin](std::function<void()> done) {
            PlaySymbols(wins.JackPotWinSymbols());
            Wait(showTime, [jackPotWin, done] {
                if (jackPotWin) jackPotWin();
                done();
            });
        });
    }
    if (!wins.ScatterWinSymbols().empty()) {
        show->Add([this, showTime, scatterWin](std::function<void()> done) {
            PlaySymbols(wins.ScatterWinSymbols());
            Wait(showTime, [scatterWin, done] {
                if (scatterWin) scatterWin();
                done();
            });
        });
    }
    show->Add([firstPass, passEnd](std::function<void()> done) {
        if (*firstPass) {
            *firstPass = false;
            if (passEnd) passEnd();
        }
        done();
    });
    show->StartCycle();
}

// The sequence is broken off first, so that ending the waits cannot lead into another step. Then
// the owner's timers, the symbol pulses, the line flashing and the particles are ended. Lines that
// are visible stay visible.
void WinPresenter::WinShowCancel()
{
    if (show) {
        show->Break();
        show.reset();
    }
    showing = false;
    if (auto* o = owner.Get()) {
        SimpleTween::Cancel(o, false);
    }
    CancelSymbols();
    for (auto& l : lines) {
        if (auto* b = l.Get()) {
            b->LineFlashing(false, 0);
        }
    }
    for (auto& e : effects) {
        if (auto* o = e.Get()) {
            engine::Object::Destroy(o);
        }
    }
    effects.clear();
}

} // namespace Vexo
