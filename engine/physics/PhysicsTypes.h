#pragma once
// Small value types shared by the 2D and 3D physics layers and their components.
#include <cstdint>

namespace engine {

// How a body moves: never, only when its transform or code moves it, or under forces.
enum class BodyKind { Static, Kinematic, Dynamic };

// Constraint enums opt in here to combine with | and test with HasConstraint.
template <class E>
inline constexpr bool IS_CONSTRAINT_SET = false;

template <class E>
    requires IS_CONSTRAINT_SET<E>
constexpr E operator|(E a, E b)
{
    return static_cast<E>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

template <class E>
    requires IS_CONSTRAINT_SET<E>
constexpr bool HasConstraint(E set, E c)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(c)) == static_cast<std::uint32_t>(c);
}

// How two materials' values meet; when they differ, the later one in this list wins.
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

struct MaterialDesc {
    float friction = 0.6f;
    float bounciness = 0.0f; // 0 keeps no speed, 1 keeps all of it
    PhysicsCombine frictionCombine = PhysicsCombine::Average;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;
};

float CombineMaterialValue(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);

// Which sides of a character controller touched something during its last move.
enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

} // namespace engine
