#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// object hierarchy (ordered children, first child = first sibling). Every GameObject has exactly
// one, created with it; world values are computed from the parent chain on each call.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and (as far as possible) scale.
    // Re-parenting to the current parent keeps the sibling index; otherwise the object becomes
    // the last child. Parenting to itself or a descendant is refused with an error.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/' ("Panel/Button").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // World space.
    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void SetRotation(Quaternion worldRotation);
    void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }  // degrees
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }
    void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    // Local to world and back. Points take position, rotation and scale; directions rotation
    // only; vectors rotation and scale.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return Quaternion::Inverse(rotation()) * worldDirection;
    }
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Turns forward towards a world point, up as close to worldUp as possible.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
    // Euler angles in degrees, applied z, x, y.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(float xDegrees, float yDegrees, float zDegrees, Space relativeTo = Space::Self) {
        Rotate(Vector3(xDegrees, yDegrees, zDegrees), relativeTo);
    }
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 worldPoint, Vector3 axis, float degrees);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) { Translate(Vector3(x, y, z), relativeTo); }
    // Translation expressed in relativeTo's local axes.
    void Translate(Vector3 translation, const Transform& relativeTo) {
        SetPosition(position() + relativeTo.TransformDirection(translation));
    }

private:
    friend class World;
    friend class GameObject;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine

#include "engine/core/GameObject.h"
