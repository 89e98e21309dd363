#include "engine/physics/SpringJoint2D.h"

#include "engine/physics/PhysicsScene2D.h"

namespace engine {

void SpringJoint2D::OnEnable()
{
    link.scene = PhysicsScene2D::For(world());
    link.scene->AddJoint(*this);
}

void SpringJoint2D::OnDisable()
{
    if (link.scene) {
        const std::shared_ptr<PhysicsScene2D> scene = link.scene;
        scene->RemoveJoint(*this);
        link.scene.reset();
    }
}

} // namespace engine
