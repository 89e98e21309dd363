#pragma once
// The player: a drag sideways aims the arrow, the release fires the volley, one ball every
// 0.1 s. Sits on the object tagged "Player".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"

namespace ballshooter {

class Generator;

class Player : public engine::Component {
public:
    static void Describe(engine::Settings<Player>& s);

    // Balls of this volley that came back (copies included); they all fire next time.
    static int ballCountComeBack;

    engine::AssetRef<engine::Template> Prefab_Ball;
    engine::Ref<engine::WorldText> ballCounterText;
    engine::Ref<engine::GameObject> GO_rotator;
    engine::Ref<Generator> obstacleGenerator;
    bool isShooting = false;
    bool isShootAllBalls = false;
    float dragDistance = 0.0f; // degrees
    bool isDragging = false;
    engine::Vector2 touchStartPosition;
    engine::Vector2 dragPosition;
    int countBalls = 1;

    void Start() override;
    void Update() override;

    // Pointer input, also called by scripts and tests (screen pixels).
    void PointerDown(engine::Vector2 screen);
    void PointerDrag(engine::Vector2 screen);
    void PointerUp();
    // The end of the turn: the arrow again, straight ahead, and every returned ball to fire.
    void EndVolley();
    // A ball as the volley makes it (also the copy a plus-one makes), flying at yawDegrees.
    engine::GameObject* CreateBall(engine::Vector3 position, float yawDegrees);

private:
    engine::Routine Volley();
    void ShowCount();
};

} // namespace ballshooter
