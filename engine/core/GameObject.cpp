/*
 * Delivers named messages to an object's components, optionally down its hierarchy, and can
 * replace an object's plain transform with a RectTransform in place. Delivery has two phases,
 * collecting the recipients and then calling them, so handlers can change the hierarchy without
 * disturbing the walk.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Appends an object's matches before those of its children. An inactive object ends the walk for
// its whole branch.
void CollectRecipients(const GameObject& obj, std::string_view message, bool broadcast,
                       std::vector<std::pair<Ref<Component>, const MessageTable::Handler*>>& out) {
    if (!obj.activeInHierarchy()) return;
    // Starts at 1 because slot 0 holds the transform.
    for (std::size_t i = 1; i < obj.componentCount(); ++i) {
        Component& c = obj.GetComponentAt(i);
        if (const MessageTable::Handler* h = c.type().messages.Find(message)) out.emplace_back(&c, h);
    }
    if (!broadcast) return;
    for (Transform* child : obj.transform().children()) CollectRecipients(child->gameObject(), message, true, out);
}

} // namespace

void GameObject::Deliver(std::string_view message, const MessageArg* arg, bool broadcast) const {
    std::vector<std::pair<Ref<Component>, const MessageTable::Handler*>> recipients;
    CollectRecipients(*this, message, broadcast, recipients);
    static const MessageArg none;
    for (auto& [ref, handler] : recipients) {
        Component* c = ref.Get();
        // An earlier handler may have destroyed this recipient; its handle then yields null and it
        // is skipped.
        if (!c) continue;
        auto result = handler->call(*c, arg ? *arg : none, arg != nullptr);
        if (result == MessageTable::CallResult::MissingArgument) {
            Log::Error("SendMessage: '" + c->type().name + "." + std::string(message) + "' needs an argument");
        } else if (result == MessageTable::CallResult::WrongArgument) {
            Log::Error("SendMessage: '" + c->type().name + "." + std::string(message) +
                       "' cannot take an argument of this type");
        }
    }
}

void GameObject::SendMessage(std::string_view message) const { Deliver(message, nullptr, false); }
void GameObject::SendMessage(std::string_view message, const MessageArg& arg) const { Deliver(message, &arg, false); }
void GameObject::BroadcastMessage(std::string_view message) const { Deliver(message, nullptr, true); }
void GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg) const {
    Deliver(message, &arg, true);
}

// Returns the existing RectTransform or swaps one in, keeping the local pose, parent and children.
// After a swap, pointers and references to the former transform are invalid.
RectTransform& GameObject::EnsureRectTransform() {
    if (auto* existing = dynamic_cast<RectTransform*>(transform_)) return *existing;
    Transform* old = transform_;
    auto rt = std::make_unique<RectTransform>();
    rt->localPosition = old->localPosition;
    rt->localRotation = old->localRotation;
    rt->localScale = old->localScale;
    rt->owner = this;
    rt->typeInfo = old->typeInfo;
    // Marked as already awake and started because it takes over from a transform in use.
    rt->awoken = true;
    rt->started = true;
    rt->parent_ = old->parent_;
    rt->children_ = std::move(old->children_);
    // The moved child list still holds children whose parent pointer names the old transform.
    for (Transform* child : rt->children_) child->parent_ = rt.get();
    if (rt->parent_) {
        auto& siblings = rt->parent_->children_;
        // Replacing the entry in place keeps the object's position among its siblings; the roots
        // list below is treated the same way.
        std::replace(siblings.begin(), siblings.end(), old, static_cast<Transform*>(rt.get()));
    } else {
        auto& roots = world_->rootObjects;
        std::replace(roots.begin(), roots.end(), old, static_cast<Transform*>(rt.get()));
    }
    RectTransform& result = *rt;
    transform_ = rt.get();
    // This assignment destroys the old transform, so everything read from it, and each link to it,
    // must be dealt with above.
    components[0] = std::move(rt);
    return result;
}

} // namespace engine
