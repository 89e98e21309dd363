#pragma once
// Registration of the physics component types and materials with the scene documents.
namespace engine {

class TypeRegistry;

// Components: Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
// CharacterController, Rigidbody2D, BoxCollider2D, CircleCollider2D, SpringJoint2D.
// Assets: PhysicsMaterial, PhysicsMaterial2D.
void RegisterPhysicsComponents(TypeRegistry& types);

} // namespace engine
