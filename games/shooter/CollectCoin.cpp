/*
 * Spins coins and pays each one into the score component found under the object that touches it. A
 * trigger hit adds to the score and marks the coin, and the coin's next Update destroys it. The
 * score component shows its total and copies it to the writer it looked up in Awake.
 */
#include "games/shooter/CollectCoin.h"

#include "account/AddScoreToPlayFab.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Settings.h"

namespace shooter {

void getScore::Describe(engine::Settings<getScore>& s) {
    s.Field("scoreText", &getScore::scoreText);
    s.Field("score", &getScore::score, 0);
    s.Field("multiplyScore", &getScore::multiplyScore, 1);
}

void getScore::RegisterMessages(engine::MessageTable& m) { m.Add("AddScore", &getScore::AddScore); }

void getScore::Awake() {
    addScoreScript = GetComponentInParent<AddScoreToPlayFab>();
    if (!addScoreScript)
        engine::Log::Error("getScore on '" + name() + "': no AddScoreToPlayFab among its parents; the score stays local");
}

void getScore::AddScore() {
    score += multiplyScore;
    if (scoreText) scoreText->text = "Score: " + std::to_string(score);
    // The running total is assigned, not the increment: with multiplyScore 5, two coins write 5
    // and then 10.
    if (addScoreScript) addScoreScript->_AddScore = score;
}

void CollectCoin::Describe(engine::Settings<CollectCoin>& s) {
    s.Field("velocity", &CollectCoin::velocity, 150.0f).Unit("degrees per second");
    s.Field("scoreScript", &CollectCoin::scoreScript);
    s.Field("TagFilter", &CollectCoin::TagFilter, std::string("Player"));
    s.Field("Particles", &CollectCoin::Particles);
}

void CollectCoin::Start() {
    rotateZ = engine::Random::Range(0.0f, 180.0f);
    // The random angle turns the coin once here, so coins start out of step; the same vector then
    // serves as the spin axis in Update.
    rotateVector.z = rotateZ;
    transform().Rotate(rotateVector);
}

void CollectCoin::Update() {
    if (isCollect) {
        world().Destroy(&gameObject());
        return;
    }
    // A draw of exactly 0 leaves no axis to turn about, so such a coin stands still. At 150
    // degrees per second a 0.02 s frame turns it by 3 degrees.
    if (rotateVector.sqrMagnitude() > 0) transform().Rotate(rotateVector, velocity * world().time.deltaTime);
}

void CollectCoin::OnTriggerEnter(engine::Collider& other) {
    // A player with two colliders enters twice: the coin pays once.
    if (isCollect || !other.gameObject().CompareTag(TagFilter)) return;
    getScore* score = other.gameObject().GetComponentInChildren<getScore>();
    // Leaving before isCollect is set keeps the coin in the scene, so a later touch can still
    // collect it.
    if (!score) {
        engine::Log::Error("CollectCoin on '" + name() + "': '" + other.gameObject().name + "' has no getScore; not collected");
        return;
    }
    score->AddScore();
    if (Particles) Particles->Instantiate(world(), nullptr, transform().position(), engine::Quaternion::identity());
    isCollect = true;
}

} // namespace shooter
