// The ball shooter's worst case: 500 balls at 20-40 units/s in a walled field with 70 static
// boxes, one fixed step of 0.02 s per iteration. Counters report balls that left the field.
#include "engine/physics/PhysicsWorld3D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

constexpr btScalar HALF_WIDTH = 10;
constexpr btScalar HALF_LENGTH = 20;
constexpr btScalar BALL_RADIUS = 0.25f;
constexpr int BALL_LAYER = 8;

struct Field {
    PhysicsWorld3D world;
    std::vector<PhysicsObject3D*> balls;
    std::vector<btScalar> speeds;

    explicit Field(bool ballsCollide)
    {
        world.SetGravity({0, 0, 0});
        if (!ballsCollide) {
            world.IgnoreLayerCollision(BALL_LAYER, BALL_LAYER);
        }
        std::uint32_t key = 1;
        auto staticBox = [&](btVector3 half, btVector3 at) {
            ObjectDesc3D d;
            ShapeDesc3D s;
            s.halfExtents = half;
            s.key = key++;
            d.shapes.push_back(s);
            d.pose.setOrigin(at);
            d.material.friction = 0;
            d.material.bounciness = 1;
            world.Create(d);
        };
        // Floor, ceiling and four walls 0.5 thick.
        staticBox({HALF_WIDTH, 0.25f, HALF_LENGTH}, {0, -0.25f, 0});
        staticBox({HALF_WIDTH, 0.25f, HALF_LENGTH}, {0, 1.25f, 0});
        staticBox({0.25f, 1, HALF_LENGTH}, {-HALF_WIDTH - 0.25f, 0.5f, 0});
        staticBox({0.25f, 1, HALF_LENGTH}, {HALF_WIDTH + 0.25f, 0.5f, 0});
        staticBox({HALF_WIDTH, 1, 0.25f}, {0, 0.5f, -HALF_LENGTH - 0.25f});
        staticBox({HALF_WIDTH, 1, 0.25f}, {0, 0.5f, HALF_LENGTH + 0.25f});
        // 70 obstacles: 10 rows of 7.
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 7; ++column) {
                staticBox({0.5f, 0.5f, 0.5f}, {-7.5f + column * 2.5f, 0.5f, 2.0f + row * 1.7f});
            }
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<btScalar> angle(0, 2 * SIMD_PI);
        std::uniform_real_distribution<btScalar> speed(20, 40);
        for (int i = 0; i < 500; ++i) {
            ObjectDesc3D d;
            d.kind = BodyKind::Dynamic;
            d.layer = BALL_LAYER;
            ShapeDesc3D s;
            s.kind = ShapeDesc3D::Kind::Sphere;
            s.radius = BALL_RADIUS;
            s.key = key++;
            d.shapes.push_back(s);
            d.pose.setOrigin({-9.5f + static_cast<btScalar>(i % 38) * 0.5f, 0.5f,
                              -19.5f + static_cast<btScalar>(i / 38) * 0.6f});
            d.material.friction = 0;
            d.material.bounciness = 1;
            PhysicsObject3D* ball = world.Create(d);
            // Kept in the plane of the field, as the game does.
            ball->Native()->setLinearFactor({1, 0, 1});
            ball->Native()->setAngularFactor({0, 0, 0});
            const btScalar a = angle(random);
            const btScalar v = speed(random);
            ball->Native()->setLinearVelocity({std::sin(a) * v, 0, std::cos(a) * v});
            balls.push_back(ball);
            speeds.push_back(v);
        }
    }

    void Step()
    {
        // The game holds each ball at its speed every frame.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            btRigidBody* body = balls[i]->Native();
            const btVector3 v = body->getLinearVelocity();
            const btScalar length = v.length();
            if (length > 1e-3f) {
                body->setLinearVelocity(v * (speeds[i] / length));
            }
        }
        world.Step(0.02f);
    }

    int Escaped() const
    {
        int count = 0;
        for (const PhysicsObject3D* ball : balls) {
            const btVector3 p = ball->Native()->getWorldTransform().getOrigin();
            // Past the outer face of a wall: a ball inside a wall at the sampled moment still bounces back.
            if (std::fabs(p.x()) > HALF_WIDTH + 0.5f || std::fabs(p.z()) > HALF_LENGTH + 0.5f || p.y() < 0 ||
                p.y() > 1) {
                ++count;
            }
        }
        return count;
    }
};

void BM_BallFieldStep(benchmark::State& state)
{
    Field field(state.range(0) != 0);
    for (auto _ : state) {
        field.Step();
    }
    state.counters["escaped"] = field.Escaped();
    state.counters["contacts"] = static_cast<double>(field.world.Contacts().size());
}
BENCHMARK(BM_BallFieldStep)->ArgName("ballsCollide")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 10,000 steps in one go: the count of balls that tunnelled out of the field must stay 0.
void BM_BallFieldTenThousandSteps(benchmark::State& state)
{
    for (auto _ : state) {
        Field field(state.range(0) != 0);
        for (int i = 0; i < 10000; ++i) {
            field.Step();
        }
        state.counters["escaped"] = field.Escaped();
    }
}
BENCHMARK(BM_BallFieldTenThousandSteps)
    ->ArgName("ballsCollide")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine

BENCHMARK_MAIN();
