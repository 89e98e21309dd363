#pragma once
// Spinning coins that raise the player's score once each, and the score they raise, handed to
// the statistics writer among the player's parents (which this scene never tells to send).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphic.h"

class AddScoreToPlayFab;

namespace engine {
template <class T>
class Settings;
}

namespace shooter {

class getScore : public engine::Component {
public:
    engine::Ref<engine::Text> scoreText;
    int score = 0;
    int multiplyScore = 1;
    engine::Ref<AddScoreToPlayFab> addScoreScript;

    static void Describe(engine::Settings<getScore>& s);
    static void RegisterMessages(engine::MessageTable& m);
    void Awake() override;
    void AddScore();
};

class CollectCoin : public engine::Component {
public:
    float rotateZ = 0;
    float velocity = 150; // degrees per second
    engine::Ref<getScore> scoreScript;
    std::string TagFilter = "Player";
    engine::AssetRef<engine::Template> Particles;
    engine::Vector3 rotateVector;
    bool isCollect = false;

    static void Describe(engine::Settings<CollectCoin>& s);
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace shooter
