/*
 * Tells the scene documents which fields each physics component and material has, under what name,
 * with what default and limits. Each Describe fills the Settings of its own type, and the concrete
 * collider types first pull in the fields of their base. RegisterPhysicsComponents then enters the
 * types in the registry under the names that documents use. Limits here concern described fields;
 * values that code assigns directly are checked again where the simulation takes them, as in
 * PhysicsScene2D.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/scene/Settings.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
// Shared by both combine fields, so friction and bounce accept the same four words.
const std::vector<std::string> COMBINE_NAMES = {"Average", "Minimum", "Multiply", "Maximum"};
} // namespace

void PhysicsMaterial::Describe(Settings<PhysicsMaterial>& s)
{
    // These defaults repeat the member initialisers of PhysicsMaterial. Change both together, or a
    // material made in code and the described default will differ.
    s.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction, 0.6f).Min(0.0f);
    s.Field("staticFriction", &PhysicsMaterial::staticFriction, 0.6f).Min(0.0f);
    s.Field("bounciness", &PhysicsMaterial::bounciness, 0.0f).Range(0.0f, 1.0f);
    s.Field("frictionCombine", &PhysicsMaterial::frictionCombine, PhysicsMaterialCombine::Average).Names(COMBINE_NAMES);
    s.Field("bounceCombine", &PhysicsMaterial::bounceCombine, PhysicsMaterialCombine::Average).Names(COMBINE_NAMES);
}

void PhysicsMaterial2D::Describe(Settings<PhysicsMaterial2D>& s)
{
    s.Field("friction", &PhysicsMaterial2D::friction, 0.4f).Min(0.0f);
    s.Field("bounciness", &PhysicsMaterial2D::bounciness, 0.0f).Range(0.0f, 1.0f);
}

void Collider::Describe(Settings<Collider>& s)
{
    s.Field("isTrigger", &Collider::isTrigger, false);
    s.Field("material", &Collider::material);
}

void BoxCollider::Describe(Settings<BoxCollider>& s)
{
    // Brings in isTrigger and material. Without it a document could not set them on a box, since
    // the lines below name just the box's own fields.
    s.Inherit<Collider>();
    s.Field("center", &BoxCollider::center, Vector3());
    s.Field("size", &BoxCollider::size, Vector3(1, 1, 1));
}

void SphereCollider::Describe(Settings<SphereCollider>& s)
{
    s.Inherit<Collider>();
    s.Field("center", &SphereCollider::center, Vector3());
    s.Field("radius", &SphereCollider::radius, 0.5f);
}

void CapsuleCollider::Describe(Settings<CapsuleCollider>& s)
{
    s.Inherit<Collider>();
    s.Field("center", &CapsuleCollider::center, Vector3());
    s.Field("radius", &CapsuleCollider::radius, 0.5f);
    s.Field("height", &CapsuleCollider::height, 2.0f);
    s.Field("direction", &CapsuleCollider::direction, 1).Range(0, 2);
}

void MeshCollider::Describe(Settings<MeshCollider>& s)
{
    s.Inherit<Collider>();
    s.Field("vertices", &MeshCollider::vertices);
    s.Field("triangles", &MeshCollider::triangles);
}

// No Inherit here: isTrigger and material are not among the described fields of this component.
void CharacterController::Describe(Settings<CharacterController>& s)
{
    s.Field("center", &CharacterController::center, Vector3());
    s.Field("radius", &CharacterController::radius, 0.5f).Unit("units");
    s.Field("height", &CharacterController::height, 2.0f).Unit("units");
    s.Field("slopeLimit", &CharacterController::slopeLimit, 45.0f).Range(0.0f, 90.0f).Unit("degrees");
    s.Field("stepOffset", &CharacterController::stepOffset, 0.3f).Min(0.0f);
    // The lower limit is above zero, unlike that of stepOffset and minMoveDistance.
    s.Field("skinWidth", &CharacterController::skinWidth, 0.08f).Min(0.0001f);
    s.Field("minMoveDistance", &CharacterController::minMoveDistance, 0.001f).Min(0.0f);
}

void Rigidbody::Describe(Settings<Rigidbody>& s)
{
    s.Field("mass", &Rigidbody::mass, 1.0f);
    s.Field("drag", &Rigidbody::drag, 0.0f).Min(0.0f).Unit("per second");
    s.Field("angularDrag", &Rigidbody::angularDrag, 0.05f).Min(0.0f).Unit("per second");
    s.Field("useGravity", &Rigidbody::useGravity, true);
    s.Field("isKinematic", &Rigidbody::isKinematic, false);
    s.Field("constraints", &Rigidbody::constraints, RigidbodyConstraints::None);
    s.Field("velocity", &Rigidbody::velocity, Vector3()).Unit("units per second");
    s.Field("angularVelocity", &Rigidbody::angularVelocity, Vector3()).Unit("radians per second");
}

void Collider2D::Describe(Settings<Collider2D>& s)
{
    s.Field("isTrigger", &Collider2D::isTrigger, false);
    s.Field("offset", &Collider2D::offset, Vector2());
    // Given no default here. A document may fill it with a nested object such as {"bounciness":
    // 0.5}, which sets that one member of the material.
    s.Field("material", &Collider2D::material);
}

void BoxCollider2D::Describe(Settings<BoxCollider2D>& s)
{
    s.Inherit<Collider2D>();
    // No lower limit is declared. PhysicsScene2D::PlaceShape replaces a half side that is not
    // positive with 0.001 and warns.
    s.Field("size", &BoxCollider2D::size, Vector2(1, 1));
}

void CircleCollider2D::Describe(Settings<CircleCollider2D>& s)
{
    s.Inherit<Collider2D>();
    s.Field("radius", &CircleCollider2D::radius, 0.5f);
}

void Rigidbody2D::Describe(Settings<Rigidbody2D>& s)
{
    // Overlaps with isKinematic below. A document may give either one: with bodyType "Kinematic"
    // alone, PhysicsScene2D::SyncBody finds the flag unchanged since its last sync, keeps the type
    // and then sets the flag to match.
    s.Field("bodyType", &Rigidbody2D::bodyType, RigidbodyType2D::Dynamic).Names({"Dynamic", "Kinematic", "Static"});
    s.Field("isKinematic", &Rigidbody2D::isKinematic, false);
    // Has no minimum either; SyncBody uses 0.0001 in place of a mass that is not positive.
    s.Field("mass", &Rigidbody2D::mass, 1.0f);
    s.Field("drag", &Rigidbody2D::drag, 0.0f).Min(0.0f).Unit("per second");
    s.Field("angularDrag", &Rigidbody2D::angularDrag, 0.05f).Min(0.0f).Unit("per second");
    s.Field("gravityScale", &Rigidbody2D::gravityScale, 1.0f);
    s.Field("constraints", &Rigidbody2D::constraints, RigidbodyConstraints2D::None);
    s.Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode, CollisionDetectionMode2D::Discrete)
        .Names({"Discrete", "Continuous"});
    s.Field("velocity", &Rigidbody2D::velocity, Vector2()).Unit("units per second");
    // Degrees here, while the 3D Rigidbody above uses radians. PhysicsScene2D converts on the way
    // into and out of Box2D.
    s.Field("angularVelocity", &Rigidbody2D::angularVelocity, 0.0f).Unit("degrees per second");
}

void SpringJoint2D::Describe(Settings<SpringJoint2D>& s)
{
    s.Field("connectedBody", &SpringJoint2D::connectedBody);
    s.Field("anchor", &SpringJoint2D::anchor, Vector2());
    s.Field("connectedAnchor", &SpringJoint2D::connectedAnchor, Vector2());
    // While this is true, the first making of the joint overwrites distance with the measured gap
    // between the anchors, so a distance from a document lasts only when this is false.
    s.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance, true);
    // The same floor that PhysicsScene2D::SyncJoint applies to values set by code.
    s.Field("distance", &SpringJoint2D::distance, 1.0f).Min(0.005f);
    s.Field("dampingRatio", &SpringJoint2D::dampingRatio, 0.0f).Range(0.0f, 1.0f);
    s.Field("frequency", &SpringJoint2D::frequency, 1.0f).Min(0.0f).Unit("per second");
    s.Field("enableCollision", &SpringJoint2D::enableCollision, false);
}

// The strings are the keys that FindComponent looks up, so renaming one breaks documents that use
// it. The bases Collider and Collider2D are not entered; their fields arrive through Inherit.
void RegisterPhysicsComponents(TypeRegistry& types)
{
    types.AddComponent<Rigidbody>("Rigidbody");
    types.AddComponent<BoxCollider>("BoxCollider");
    types.AddComponent<SphereCollider>("SphereCollider");
    types.AddComponent<CapsuleCollider>("CapsuleCollider");
    types.AddComponent<MeshCollider>("MeshCollider");
    types.AddComponent<CharacterController>("CharacterController");
    types.AddComponent<Rigidbody2D>("Rigidbody2D");
    types.AddComponent<BoxCollider2D>("BoxCollider2D");
    types.AddComponent<CircleCollider2D>("CircleCollider2D");
    types.AddComponent<SpringJoint2D>("SpringJoint2D");
    types.AddAsset<PhysicsMaterial>("PhysicsMaterial");
    types.AddAsset<PhysicsMaterial2D>("PhysicsMaterial2D");
}

} // namespace engine
