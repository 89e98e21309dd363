#pragma once
// Moving interface nodes by their transform. The interface layout keeps a rect's anchored
// position in step with its transform at its next pass, so the board only ever writes positions.
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace CardTransform {

inline void SetLocalPosition(engine::Transform& t, engine::Vector3 local) { t.localPosition = local; }

inline void SetPosition(engine::Transform& t, engine::Vector3 world) { t.SetPosition(world); }

// Re-parents keeping the world position; nullptr makes it a root.
inline void SetParentKeepWorld(engine::Transform& t, engine::Transform* parent) { t.SetParent(parent, true); }

} // namespace CardTransform
