/*
 * Maintains a tree of transforms that store local position, rotation and scale. World values are
 * worked out on each call by walking up the parents, and setters convert a world value into the
 * parent's space before storing it. Nothing is cached, so a change to a parent shows in its
 * descendants at once. A transform is listed either among its parent's children or among the
 * world's roots, and SetParent moves it between those lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Divides by component and yields 0 where the divisor is 0, which keeps infinities and NaN out
// when a scale is flat on an axis: (4, 6, 8) by (2, 0, 4) gives (2, 0, 2).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

} // namespace

// Takes the local pose only; the place in the hierarchy is not copied.
Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

Transform::~Transform() = default;

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject& self = gameObject();
    if (self.destroying || (newParent && newParent->gameObject().destroying)) return;
    // IsChildOf counts the transform itself, so this also catches parenting to oneself. A cycle
    // would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + self.name + "' cannot become a child of itself or of its descendant '" +
                   newParent->gameObject().name + "'");
        return;
    }
    // Must be read before the links change, as afterwards they would be computed through the new
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        self.world().DetachRoot(*this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        std::uint32_t scene = parent_->gameObject().sceneId;
        // The whole subtree takes over the new parent's scene, using a stack in place of
        // recursion. A transform that becomes a root keeps its scene id here.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().sceneId = scene;
            stack.insert(stack.end(), t->children_.begin(), t->children_.end());
        }
    } else {
        self.world().AttachRoot(*this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent scaled by 3 becomes a local scale of 2.
        localScale = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    self.world().RefreshActive(self);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Skips empty parts, so "a//b" finds the same as "a/b". A path with no names at all ends
        // at the start and returns null.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child of that name is taken, with no way back: if two children are called "a"
        // and just the second holds "b", "a/b" is not found.
        for (Transform* child : at->children_)
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().world().rootObjects;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject().world().rootObjects;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so index counts positions among the other siblings. With four
    // siblings, index 9 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs a copy.
    std::vector<Transform*> kids = children_;
    for (Transform* child : kids) child->SetParent(nullptr, true);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 worldPosition) {
    localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion worldRotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
    localRotation = localRotation.normalized();
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

// Multiplies the scales by component and leaves rotations out.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scales, then rotates, then moves. With scale 2, no rotation and position (1, 0, 0), the
    // point (3, 0, 0) becomes (7, 0, 0).
    Vector3 r = localRotation * Vector3::Scale(localScale, p) + localPosition;
    return parent_ ? parent_->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes the outermost parent first and this transform last, in the reverse order of
    // TransformPoint: (7 - 1) / 2 gives 3 again.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDivide(Quaternion::Inverse(localRotation) * (local - localPosition), localScale);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    // Position is left out, since a vector has length and direction but no place.
    Vector3 r = localRotation * Vector3::Scale(localScale, v);
    return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
    return SafeDivide(Quaternion::Inverse(localRotation) * local, localScale);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) localRotation = (localRotation * q).normalized();
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) localRotation = (localRotation * q).normalized();
    else SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 worldPoint, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Position and rotation turn by the same q, so the same side keeps facing the point. Half a
    // turn about Y around the origin takes (2, 0, 0) to (-2, 0, 0).
    SetPosition(worldPoint + q * (position() - worldPoint));
    SetRotation(q * rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::Self) SetPosition(position() + TransformDirection(translation));
    else SetPosition(position() + translation);
}

} // namespace engine
