/*
 * Plays the presenter's lines as timed mouth movements, moves objects along curves and shows a
 * tile's number and colour. Woman::Speak is a coroutine that hands one clip at a time to
 * LipSync::Play, and LipSync::Update then samples that clip frame by frame until it runs out.
 * MoveAnimation::Move is also a coroutine and asks MoveCurve::Evaluate how far along it should be.
 * Missing clips, labels or colours are logged and the rest carries on.
 */
#include "props/Presenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace props {

using engine::Vector3;

void ShowRoom::Start() { engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft); }

void LipSync::Describe(engine::Settings<LipSync>& s) { s.Field("mouth", &LipSync::mouth); }

// Starts a line, replacing one that is still running. A missing or invalid clip is logged and
// returns before any field changes, so a running line goes on and the count stays.
void LipSync::Play(const engine::AssetRef<engine::AnimationClip>& line, float delay) {
    if (!line) {
        engine::Log::Error("lip sync on '" + gameObject().name + "': clip '" + line.Name() + "' is missing");
        return;
    }
    if (!line->valid()) {
        engine::Log::Error("lip sync on '" + gameObject().name + "': clip '" + line.Name() + "': " + line->Problem());
        return;
    }
    clip = line.Shared();
    name = line.Name();
    // Counting up from below zero makes the delay: 0.1 starts at -0.1, and Update leaves the mouth
    // alone until the sum reaches 0. A negative delay counts as none.
    elapsed = -std::max(0.0f, delay);
    ++started;
}

void LipSync::Update() {
    if (!clip) return;
    elapsed += world().time.deltaTime;
    if (elapsed < 0) return;
    engine::Transform& base = mouth ? mouth->transform() : transform();
    // Held at the clip's length, so a long last frame still samples the end pose.
    const float t = std::min(elapsed, clip->Length());
    for (const auto& track : clip->tracks) {
        // An empty path means the mouth object itself. A path that finds nothing skips just that
        // track.
        engine::Transform* part = track.path.empty() ? &base : base.Find(track.path);
        if (!part || track.keys.empty()) continue;
        const Vector3 v = track.Sample(t);
        if (track.property == "position") part->localPosition = v;
        else if (track.property == "rotation") part->localRotation = engine::Quaternion::Euler(v);
        else part->localScale = v;
    }
    // Dropped only after the end pose is applied, so the mouth rests there; isSpeaking turns false
    // while the line's name stays readable.
    if (elapsed >= clip->Length()) clip.reset();
}

void Woman::Describe(engine::Settings<Woman>& s) {
    s.Field("LipSyncData", &Woman::LipSyncData);
    s.Field("lipSyncCharacter", &Woman::lipSyncCharacter);
}

void Woman::Start() { StartCoroutine(Speak()); }

engine::Routine Woman::Speak() {
    if (LipSyncData.size() < static_cast<std::size_t>(LINES))
        engine::Log::Error("Woman on '" + gameObject().name + "': " + std::to_string(LipSyncData.size()) + " of " +
                           std::to_string(LINES) + " lines; the missing ones are skipped");
    for (int i = 0; i < LINES; ++i) {
        // Looked up again for each line, since waits of seconds lie between them and the character
        // may be gone by then.
        LipSync* sync = lipSyncCharacter.Get();
        if (!sync) sync = GetComponent<LipSync>();
        if (sync && static_cast<std::size_t>(i) < LipSyncData.size()) sync->Play(LipSyncData[static_cast<std::size_t>(i)], 0.1f);
        // Counts turns, not sounds: with 5 clips this still reaches 18 while LipSync counts 5
        // started.
        ++played;
        // WAITS has one entry fewer than there are lines, so the last line must not read it.
        if (i + 1 < LINES) co_await engine::WaitForSeconds(WAITS[i]);
    }
}

void MoveCurve::Describe(engine::Settings<MoveCurve>& s) { s.Field("keys", &MoveCurve::keys); }

// Keys must be in ascending x. Outside them the nearest end value holds; y is not limited, so a
// curve may overshoot. With keys (0, 0), (0.5, 1.5), (1, 0.8), t = 0.75 lies halfway along the
// second piece and gives 1.15.
float MoveCurve::Evaluate(float t) const {
    if (keys.empty()) return std::clamp(t, 0.0f, 1.0f);
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            const float f = span > 0 ? (t - keys[i - 1].x) / span : 1.0f;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    // Ordinary numbers have returned by now; a NaN t fails every comparison above and ends here.
    return keys.back().y;
}

void MoveAnimation::Describe(engine::Settings<MoveAnimation>& s) {
    s.Field("moveCurve", &MoveAnimation::moveCurve);
    s.Field("time", &MoveAnimation::time, 1.0f);
    s.Field("playOnStart", &MoveAnimation::playOnStart, false);
    s.Field("target", &MoveAnimation::target);
}

void MoveAnimation::Start() {
    if (playOnStart) StartCoroutine(Move(transform(), target));
}

// The coroutine keeps curve as a reference, so the caller must keep it alive until the move ends.
// current is used only before the first wait; later frames go through owner, which tells whether
// the object still exists.
engine::Routine MoveAnimation::Move(engine::Transform& current, Vector3 to, float seconds, const MoveCurve& curve) {
    engine::Ref<engine::GameObject> owner(&current.gameObject());
    const Vector3 start = current.position();
    // Written as a negation so that NaN is caught along with zero and negative times.
    if (!(seconds > 0)) {
        // No time to spread over: straight to where the curve ends.
        current.SetPosition(start + (to - start) * curve.Evaluate(1.0f));
        co_return;
    }
    float passed = 0;
    while (passed < seconds) {
        passed += world().time.deltaTime;
        if (!owner) co_return;
        // The last pass may run over, for example 1.2 of 1 s; Evaluate then holds the end value,
        // so the move does not shoot past it.
        owner->transform().SetPosition(start + (to - start) * curve.Evaluate(passed / seconds));
        co_await engine::NextFrame{};
    }
}

void NumberController::Describe(engine::Settings<NumberController>& s) {
    s.Field("_index", &NumberController::_index, 0);
    s.Field("textNumber", &NumberController::textNumber);
    s.Field("spriteRenderer", &NumberController::spriteRenderer);
    s.Field("listColor", &NumberController::listColor);
}

void NumberController::Start() { Index(_index); }

std::string NumberController::Label(int v) {
    // 62 gives a shift by 63, the highest bit of 64; one more would be a shift by the full width,
    // which is undefined.
    if (v < -1 || v > 62) return {};
    return std::to_string(std::uint64_t{1} << (v + 1));
}

void NumberController::Index(int v) {
    // Stored before the checks, so an index without label or colour is still what Index() returns
    // and what Next counts on from.
    _index = v;
    const std::string label = Label(v);
    if (label.empty()) {
        engine::Log::Warning("NumberController on '" + gameObject().name + "': no label for index " + std::to_string(v) +
                             " (2 to the power of it plus one does not fit)");
    } else if (engine::GameObject* t = textNumber.Get()) {
        if (auto* text = t->GetComponent<engine::Text>()) text->text = label;
        else if (auto* world = t->GetComponent<engine::WorldText>()) world->text = label;
    }
    engine::GameObject* holder = spriteRenderer ? spriteRenderer.Get() : &gameObject();
    auto* sprite = holder ? holder->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Label and colour have separate ranges: -1 shows "1" but has no colour, and the sprite then
    // keeps the one it had.
    if (v < 0 || static_cast<std::size_t>(v) >= listColor.size()) {
        engine::Log::Warning("NumberController on '" + gameObject().name + "': no colour " + std::to_string(v) + " (the list has " +
                             std::to_string(listColor.size()) + ")");
        return;
    }
    if (sprite) sprite->color = listColor[static_cast<std::size_t>(v)];
}

} // namespace props
