#pragma once
// Calls a hook on the enabled components of active objects. The list is taken before the first
// call and each component is checked again just before its own, so a hook may add, disable or
// destroy components freely. Internal to engine/physics.
#include "engine/core/GameObject.h"

#include <vector>

namespace engine::detail {

// f(component) for object's components, then second's when it is another object.
template <class F>
void NotifyComponents(GameObject& object, GameObject* second, F&& f)
{
    std::vector<Ref<Component>> receivers;
    auto gather = [&receivers](GameObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            receivers.emplace_back(&o.GetComponentAt(i));
        }
    };
    gather(object);
    if (second && second != &object) {
        gather(*second);
    }
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (c && c->isActiveAndEnabled()) {
            f(*c);
        }
    }
}

} // namespace engine::detail
