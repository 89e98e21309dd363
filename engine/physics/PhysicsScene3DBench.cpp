// The same ball field as the simulation benchmark, built from components and stepped through a
// World: what a game pays per fixed step, syncing and hooks included.
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

// Holds its ball at one speed, as the ball shooter does every frame.
class SpeedKeeper : public Component {
public:
    float speed = 20;
    int hits = 0;
    void FixedUpdate() override
    {
        auto* rb = GetComponent<Rigidbody>();
        // Rescales the velocity without turning it: with speed 20, a velocity of length 25 is
        // multiplied by 0.8. Near zero length there is no usable direction and the quotient would
        // explode, so such a ball is left alone.
        const float length = rb->velocity.magnitude();
        if (length > 1e-3f) {
            rb->velocity = rb->velocity * (speed / length);
        }
    }
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

struct ComponentField {
    World world;
    std::vector<SpeedKeeper*> balls;

    explicit ComponentField(bool ballsCollide)
    {
        Physics::SetGravity(Vector3());
        if (!ballsCollide) {
            // The balls are put on layer 8 below and the boxes are not, so this drops ball against
            // ball while balls still bounce off the boxes.
            Physics::IgnoreLayerCollision(8, 8);
        }
        auto box = [&](Vector3 size, Vector3 at) {
            GameObject& o = world.CreateObject("Box");
            o.transform().SetPosition(at);
            auto& c = o.AddComponent<BoxCollider>();
            c.size = size;
            c.material.dynamicFriction = 0;
            c.material.bounciness = 1;
        };
        // Floor and ceiling leave y from 0 to 1 open; the walls' inner faces lie at x = ±10 and z
        // = ±20.
        box(Vector3(20, 0.5f, 40), Vector3(0, -0.25f, 0));
        box(Vector3(20, 0.5f, 40), Vector3(0, 1.25f, 0));
        box(Vector3(0.5f, 2, 40), Vector3(-10.25f, 0.5f, 0));
        box(Vector3(0.5f, 2, 40), Vector3(10.25f, 0.5f, 0));
        box(Vector3(20, 2, 0.5f), Vector3(0, 0.5f, -20.25f));
        box(Vector3(20, 2, 0.5f), Vector3(0, 0.5f, 20.25f));
        // Seventy unit blocks, 1.5 apart across and 0.7 along, so a ball 0.5 wide fits through
        // both gaps.
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 7; ++column) {
                box(Vector3(1, 1, 1), Vector3(-7.5f + column * 2.5f, 0.5f, 2.0f + row * 1.7f));
            }
        }
        // The fixed seed repeats the same field on each run. Angle is drawn before speed for each
        // ball, and swapping them would give a different field.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        std::uniform_real_distribution<float> speed(20, 40);
        for (int i = 0; i < 500; ++i) {
            GameObject& o = world.CreateObject("Ball");
            o.layer = 8;
            // Rows of 38 balls, exactly one diameter apart in x and 0.6 in z. The last row starts
            // at z = -11.7, clear of the blocks.
            o.transform().SetPosition(Vector3(-9.5f + static_cast<float>(i % 38) * 0.5f, 0.5f,
                                              -19.5f + static_cast<float>(i / 38) * 0.6f));
            auto& sphere = o.AddComponent<SphereCollider>();
            sphere.radius = 0.25f;
            sphere.material.dynamicFriction = 0;
            sphere.material.bounciness = 1;
            auto& rb = o.AddComponent<Rigidbody>();
            rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
            const float a = angle(random);
            auto& keeper = o.AddComponent<SpeedKeeper>();
            keeper.speed = speed(random);
            rb.velocity = Vector3(std::sin(a), 0, std::cos(a)) * keeper.speed;
            balls.push_back(&keeper);
        }
        // The first step builds the simulation objects, so it is taken here, outside the timed
        // loop.
        world.Step(0.02f);
    }

    int Escaped() const
    {
        int count = 0;
        for (const SpeedKeeper* ball : balls) {
            const Vector3 p = ball->transform().position();
            // The limits are the walls' outer faces, 10.25 + 0.25 and 20.25 + 0.25: a centre
            // beyond them has gone right through.
            if (std::fabs(p.x) > 10.5f || std::fabs(p.z) > 20.5f) {
                ++count;
            }
        }
        return count;
    }
};

void BM_ComponentBallFieldStep(benchmark::State& state)
{
    ComponentField field(state.range(0) != 0);
    for (auto _ : state) {
        field.world.Step(0.02f);
    }
    state.counters["escaped"] = field.Escaped();
}
BENCHMARK(BM_ComponentBallFieldStep)->ArgName("ballsCollide")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine
