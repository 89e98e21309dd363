/*
 * Turns the trigger zones a horse runs through into animation changes and, at the line, into a
 * finishing place and a bet result. OnTriggerEnter passes the finish to FinishStep, which takes
 * the place from the static order count shared by all horses and leaves the payment to
 * HorsesCalculator. ResetForRace clears only this horse's finish and result display; order and
 * selected are not touched there.
 */
#include "economy/Horse.h"
#include "account/AddScoreToPlayFab.h"

#include "economy/HorsesCalculator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/HandleCodecs.h"

void Horse::Describe(engine::Settings<Horse>& s) {
    s.Field("_finalText", &Horse::_finalText);
    s.Field("_winPanel", &Horse::_winPanel);
    s.Field("_losePanel", &Horse::_losePanel);
    s.Field("_congs", &Horse::_congs);
    s.Field("horsesCalculator", &Horse::horsesCalculator);
    s.Field("addScoreToPlayFab", &Horse::addScoreToPlayFab);
    s.Field("animation", &Horse::animation);
    s.Field("idle", &Horse::idle, std::string("idle"));
    s.Field("jump", &Horse::jump, std::string("jump"));
    s.Field("run", &Horse::run, std::string("run"));
    s.Field("_text", &Horse::_text);
    s.Field("_warningtext", &Horse::_warningtext);
}

// Each horse clears the shared count here, so one created in mid-race would restart the placing.
void Horse::Awake() {
    order = 0;
    selected = false;
}

// Any place outside 1 to 3 loses: second at x3 gives 300, fifth at x5 gives -250.
int Horse::Payout(int place, int multiplier) {
    const int base = place == 1 ? 150 : place == 2 ? 100 : place == 3 ? 50 : -50;
    return base * multiplier;
}

void Horse::ResetForRace() {
    finished = false;
    for (engine::GameObject* o : {_winPanel.Get(), _losePanel.Get(), _congs.Get()})
        if (o) o->SetActive(false);
    for (engine::Text* t : {_text.Get(), _finalText.Get()})
        if (t) t->gameObject().SetActive(false);
}

void Horse::Switch(const std::string& clip) {
    if (engine::LegacyAnimation* a = animation.Get()) {
        a->Stop();
        a->Play(clip);
    }
}

void Horse::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Finish")) FinishStep();
    else if (other.CompareTag("Barrier")) Switch(jump);
}

void Horse::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Barrier")) Switch(run);
}

void Horse::FinishStep() {
    HorsesCalculator* calc = horsesCalculator.Get();
    // Once per horse per race; a lap before any race is no finish.
    if (finished || !calc || !calc->RaceRunning()) return;
    // Set before anything else, so that crossing the line again can neither raise order nor settle
    // the bet twice.
    finished = true;
    if (calc->CalculateFirstPlayer != 0) calc->SetTitle("CalculateHorseComplete", "0");
    Switch(idle);
    // Every horse counts, chosen or not: after one other finisher the player's horse gets place 2.
    order += 1;
    if (engine::Text* t = _finalText.Get()) t->gameObject().SetActive(true);
    if (!selected) return;
    const int place = order;
    const int jetons = Payout(place, calc->BetMultiplier());
    // When the bet is not settled, no place, amount or panel is filled in.
    if (!calc->SettleBet(jetons)) return;
    if (engine::Text* t = _text.Get()) {
        t->text = std::to_string(place) + ".";
        t->gameObject().SetActive(true);
    }
    if (engine::Text* t = _finalText.Get()) t->text = std::to_string(jetons);
    if (place <= 3) {
        if (engine::GameObject* c = _congs.Get()) c->SetActive(true);
        if (engine::GameObject* w = _winPanel.Get()) w->SetActive(true);
    } else {
        if (engine::GameObject* l = _losePanel.Get()) l->SetActive(true);
    }
}
