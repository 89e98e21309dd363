/*
 * Checks that components built from JSON through the type registry carry their fields into a
 * running 2D simulation, and that a badly typed value is reported without damaging the component.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Settings.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PhysicsComponentsTest, DocumentsSetUpBodiesAndColliders)
{
    TypeRegistry types;
    RegisterPhysicsComponents(types);
    World world;
    GameObject& o = world.CreateObject("Crate");
    LoadContext ctx("scene", "Test");
    ctx.SetObject("Crate", &o);

    const auto* boxType = types.FindComponent("BoxCollider2D");
    ASSERT_NE(boxType, nullptr);
    // The cast relies on the registry pairing this name with BoxCollider2D.
    auto& box = static_cast<BoxCollider2D&>(boxType->add(o));
    boxType->fields->Load(&box, Json::parse(R"({"size": [2, 3], "isTrigger": true, "material": {"bounciness": 0.5}})"),
                          ctx);
    const auto* bodyType = types.FindComponent("Rigidbody2D");
    auto& body = static_cast<Rigidbody2D&>(bodyType->add(o));
    bodyType->fields->Load(&body, Json::parse(R"({"bodyType": "Kinematic", "gravityScale": 0})"), ctx);
    EXPECT_EQ(ctx.ErrorCount(), 0);
    EXPECT_EQ(box.size, Vector2(2, 3));
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.material.bounciness, 0.5f);
    EXPECT_EQ(body.bodyType, RigidbodyType2D::Kinematic);

    world.Step(0.02f);
    // A 2 by 3 box reaches 1 and 1.5 from its centre, so (0.9, 1.4) lies inside; the default 1 by
    // 1 box would reach only 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.9f, 1.4f)), &box);
    // The document never set this flag; it follows from bodyType.
    EXPECT_TRUE(body.isKinematic);

    LoadContext bad("scene", "Test");
    bad.SetObject("Crate", &o);
    boxType->fields->Load(&box, Json::parse(R"({"size": "wide"})"), bad);
    // The failed load counts one error and leaves the earlier size in place.
    EXPECT_EQ(bad.ErrorCount(), 1);
    EXPECT_EQ(box.size, Vector2(2, 3));
}

} // namespace
} // namespace engine
