/*
 * Owns a tree of GameObjects and drives their component hooks frame by frame, including creation,
 * activation, copying, searching and destruction. The objects vector owns the GameObjects and they
 * own their components; the other tables hold raw pointers, back-indexes or Ref handles that read
 * empty once the target is released. Step fixes the order of a frame, and Destroy just queues work
 * for the flush near its end, while DestroyImmediate acts at once. Hooks may change the world
 * while it is being walked, so loops go over handle snapshots or blank entries and compact them
 * later.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Built on first use, so a World created during static initialization still finds it. The pointers
// do not own: the constructor adds the world and the destructor takes it out.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
World* gStepping = nullptr;

// Makes a world the current one while its hooks run and puts the earlier one back on exit, also
// when an exception passes through. If a hook of one world steps another, Current returns to the
// first afterwards.
struct SteppingScope {
    World* previous;
    explicit SteppingScope(World* w) : previous(gStepping) { gStepping = w; }
    ~SteppingScope() { gStepping = previous; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
};

// Heap order: earliest due first, then earliest scheduled.
struct LaterInvoke {
    // The standard heap functions keep the greatest element in front, so "later" plays the part of
    // "less". With two entries due at 1.0 and seq 3 and 7, seq 3 comes out first.
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

// Lists parents before their children. RefreshActive depends on that order, because a child's
// state is computed from its parent's already updated flag.
void CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

// A snapshot of handles: a hook may add or remove components, which would move the vector under a
// direct loop. Components added meanwhile are not in it.
std::vector<Ref<Component>> ComponentsOf(const GameObject& obj) {
    std::vector<Ref<Component>> out;
    out.reserve(obj.componentCount());
    for (std::size_t i = 0; i < obj.componentCount(); ++i) out.emplace_back(&obj.GetComponentAt(i));
    return out;
}

// Bounds the loops in which hooks can keep producing new work. FlushDestroys leaves what remains
// in the queue for the next frame.
constexpr int MAX_DESTROY_ROUNDS = 64;

} // namespace

World::World() : scheduler(std::make_unique<RoutineScheduler>(*this)) {
    // Slot 0 is a placeholder that is not handed out, which lets InvokeLive treat a handle with
    // slot 0 as no invoke.
    invokes.resize(1);
    LiveWorlds().push_back(this);
}

// Objects go first, while the scheduler still exists and this world is current, because their
// OnDisable and OnDestroy hooks run here and StopRoutines needs the scheduler.
World::~World() {
    {
        SteppingScope scope(this);
        DestroyAll();
    }
    scheduler.reset();
    auto& worlds = LiveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    if (gStepping == this) gStepping = nullptr;
}

// Prefers the world whose hooks are running; outside of that it is the most recently created one
// still alive, or null if there is none.
World* World::Current() {
    if (gStepping) return gStepping;
    auto& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject::GameObject(CreateKey, World& world, std::string name_) : name(std::move(name_)), world_(&world) {}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, false, false);
}

GameObject& World::CreateRectObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, true, false);
}

// Stores the object, gives it its transform as component 0, then links it below the parent or
// among the roots. Loops elsewhere start at index 1 to skip that transform. It is marked awoken
// and started, so Awake and Start are not called on it, and it carries Transform's type info even
// when it is a RectTransform.
GameObject& World::NewObject(std::string name, GameObject* parent, bool rect, bool startInactive) {
    auto owned = std::make_unique<GameObject>(GameObject::CreateKey{}, *this, std::move(name));
    GameObject& obj = *owned;
    obj.storageIndex = objects.size();
    objects.push_back(std::move(owned));
    ++objectsAlive;

    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->owner = &obj;
    t->typeInfo = &detail::ComponentTypeOf<Transform>();
    t->awoken = true;
    t->started = true;
    obj.transform_ = t.get();
    obj.components.push_back(std::move(t));
    obj.activeSelf_ = !startInactive;

    // A parent already being destroyed is not joined: the new object becomes a root in the active
    // scene instead. During DestroyAll the next round then picks it up.
    if (parent && !parent->destroying) {
        obj.transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(obj.transform_);
        obj.sceneId = parent->sceneId;
        obj.activeInHierarchy_ = obj.activeSelf_ && parent->activeInHierarchy_;
    } else {
        AttachRoot(*obj.transform_);
        obj.sceneId = activeSceneId;
        obj.activeInHierarchy_ = obj.activeSelf_;
    }
    return obj;
}

void World::AttachRoot(Transform& t, int index) {
    if (index < 0 || index >= static_cast<int>(rootObjects.size())) rootObjects.push_back(&t);
    else rootObjects.insert(rootObjects.begin() + index, &t);
}

void World::DetachRoot(Transform& t) {
    auto it = std::find(rootObjects.begin(), rootObjects.end(), &t);
    if (it != rootObjects.end()) rootObjects.erase(it);
}

// An object being destroyed still takes ownership of the component, but the component is marked as
// destroying at once and gets no Awake.
void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.owner = this;
    c.typeInfo = &type;
    components.push_back(std::move(component));
    if (destroying) {
        c.destroying = true;
        return;
    }
    world_->OnComponentAttached(c);
}

void World::OnComponentAttached(Component& c) {
    if (c.owner->activeInHierarchy_) ActivateComponent(c);
}

// Awake runs once, on the first activation, even for a component that is switched off; OnEnable
// also needs enabledSelf. The flag awoken is set before the call so a nested activation cannot
// repeat it, and inAwake keeps SetEnabled from running OnEnable before Awake has returned. The
// handle is tested because Awake may destroy its own component.
void World::ActivateComponent(Component& c) {
    Ref<Component> alive(&c);
    if (!c.awoken) {
        c.awoken = true;
        c.inAwake = true;
        c.Awake();
        if (!alive) return;
        c.inAwake = false;
    }
    if (c.enabledSelf && c.owner->activeInHierarchy_ && !c.destroying && !c.hooksOn) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    Ref<Component> alive(&c);
    // Set before the hook, so that SetEnabled(false) inside OnEnable finds it on and runs the
    // matching OnDisable.
    c.hooksOn = true;
    c.OnEnable();
    if (!alive) return;
    // OnEnable may have switched it off again.
    if (c.hooksOn) AddToLists(c);
}

// Leaves the lists first, so ticking ends even if the hooks were not on. Clearing hooksOn before
// the call keeps a nested disable from running OnDisable twice.
void World::DisableComponent(Component& c) {
    RemoveFromLists(c);
    if (!c.hooksOn) return;
    c.hooksOn = false;
    c.OnDisable();
}

// A component that has not started goes to the start list alone; RunStarts calls this again after
// Start to enter it in its tick lists. An index of -1 means not listed, so repeated calls add no
// duplicates.
void World::AddToLists(Component& c) {
    if (c.destroying || c.owner->destroying) return;
    if (!c.started) {
        if (c.startIndex < 0) {
            c.startIndex = static_cast<std::int32_t>(startList.size());
            startList.push_back(&c);
        }
        return;
    }
    // Bit k of ticks selects list k: a value of 5 enters the component in lists 0 and 2.
    for (int k = 0; k < 3; ++k) {
        if ((c.typeInfo->ticks & (1u << k)) && c.tickIndex[k] < 0) {
            c.tickIndex[k] = static_cast<std::int32_t>(tickLists[k].size());
            tickLists[k].push_back(&c);
        }
    }
}

// Blanks the entries instead of erasing them. Erasing would shift the entries behind them,
// spoiling the stored indexes of other components and the position of a walk in progress.
void World::RemoveFromLists(Component& c) {
    if (c.startIndex >= 0) {
        startList[static_cast<std::size_t>(c.startIndex)] = nullptr;
        c.startIndex = -1;
        listHoles = true;
    }
    for (int k = 0; k < 3; ++k) {
        if (c.tickIndex[k] >= 0) {
            tickLists[k][static_cast<std::size_t>(c.tickIndex[k])] = nullptr;
            c.tickIndex[k] = -1;
            listHoles = true;
        }
    }
}

// Closes the holes in order and rewrites the stored indexes: A, null, B becomes A, B and B's index
// goes from 2 to 1. It does nothing during a walk, whose loop counter would otherwise skip
// entries; a later call does the work.
void World::CompactLists() {
    if (walking > 0 || !listHoles) return;
    auto compact = [](std::vector<Component*>& list, auto indexOf) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (Component* c = list[r]) {
                indexOf(*c) = static_cast<std::int32_t>(w);
                list[w++] = c;
            }
        }
        list.resize(w);
    };
    compact(startList, [](Component& c) -> std::int32_t& { return c.startIndex; });
    compact(tickLists[0], [](Component& c) -> std::int32_t& { return c.tickIndex[0]; });
    compact(tickLists[1], [](Component& c) -> std::int32_t& { return c.tickIndex[1]; });
    compact(tickLists[2], [](Component& c) -> std::int32_t& { return c.tickIndex[2]; });
    listHoles = false;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (!destroying) world_->RefreshActive(*this);
}

GameObject* GameObject::parent() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

GameObject::~GameObject() = default;

// Recomputes the effective state below root and runs hooks just where it changed. A child whose
// own flag is off stays inactive when its parent comes on, and its descendants follow from that.
// State is read afresh for each object, because hooks of earlier ones may have destroyed, moved or
// switched it.
void World::RefreshActive(GameObject& root) {
    GameObject* parent = root.parent();
    bool want = root.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (want == root.activeInHierarchy_) return;

    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(root, subtree);
    for (const Ref<GameObject>& ref : subtree) {
        GameObject* obj = ref.Get();
        if (!obj || obj->destroying) continue;
        GameObject* p = obj->parent();
        bool active = obj->activeSelf_ && (!p || p->activeInHierarchy_);
        if (active == obj->activeInHierarchy_) continue;
        obj->activeInHierarchy_ = active;
        for (const Ref<Component>& cref : ComponentsOf(*obj)) {
            Component* c = cref.Get();
            if (!c || c->destroying) continue;
            if (active) {
                // A hook of an earlier component may have switched the object off again; the
                // remaining ones then wait for the next activation.
                if (!obj->activeInHierarchy_) break;
                ActivateComponent(*c);
            } else {
                DisableComponent(*c);
                // Deactivating the object ends its routines. SetEnabled(false) does not come
                // through here, so disabling one component leaves its routines running.
                if (Component* still = cref.Get()) StopRoutines(*still);
            }
        }
    }
}

// Records the flag in every case, but on an inactive object that is all it does when switching on:
// OnEnable waits for ActivateComponent.
void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    if (!owner || destroying) return;
    World& w = owner->world();
    if (!value) w.DisableComponent(*this);
    // Before Awake has returned, activation enables it when Awake is done.
    else if (awoken && owner->activeInHierarchy_ && !hooksOn && !inAwake) w.EnableComponent(*this);
}

// ---------------------------------------------------------------------------------------------
// Destroying

void World::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    // The delay counts scaled game time, so it stands still while timeScale is 0. The entry holds
    // a handle, so a target destroyed earlier is simply dropped when the time comes.
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({Ref<Object>(target), time.timeExact + delaySeconds});
        return;
    }
    QueueDestroy(*target);
}

// Flags the whole subtree, which makes RunStarts skip Start for the children too, but queues just
// the top object, since DestroyObjectNow takes its descendants along. The flags also turn a second
// request for the same target into a no-op.
void World::QueueDestroy(Object& target) {
    if (auto* obj = dynamic_cast<GameObject*>(&target)) {
        if (obj->destroyQueued || obj->destroying) return;
        std::vector<Ref<GameObject>> subtree;
        CollectSubtree(*obj, subtree);
        for (const auto& r : subtree) r->destroyQueued = true;
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (c->destroyQueued || c->destroying) return;
        c->destroyQueued = true;
    }
    destroyQueue.emplace_back(&target);
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* obj = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(*obj);
    } else if (dynamic_cast<Transform*>(target)) {
        Log::Error("DestroyImmediate: a Transform cannot be destroyed on its own; destroy its GameObject");
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*c);
    }
}

void World::FlushDestroys() {
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        if (time.timeExact >= delayedDestroys[i].dueTime) {
            if (Object* o = delayedDestroys[i].target.Get()) QueueDestroy(*o);
            // Fills the gap with the last entry; i stays put so that the moved entry is tested
            // next. Order in this list carries no meaning.
            delayedDestroys[i] = delayedDestroys.back();
            delayedDestroys.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may destroy more; those go in the same flush, within reason.
    std::vector<Ref<Object>> batch;
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !destroyQueue.empty(); ++round) {
        // Requests made by hooks land in the emptied queue and form the next round, so the batch
        // being walked does not change.
        batch.swap(destroyQueue);
        for (const Ref<Object>& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* obj = dynamic_cast<GameObject*>(o)) DestroyObjectNow(*obj);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
        batch.clear();
    }
}

// Works in phases: mark the tree, run the hooks, unlink the root, release the handles, free the
// memory. Marking everything first blocks nested destruction of the same objects and keeps hooks
// from putting their components back into the start or tick lists.
void World::DestroyObjectNow(GameObject& root) {
    if (root.destroying) return;
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(root, subtree);
    for (const auto& r : subtree) r->destroying = true;

    // Every OnDisable of the tree first, then every OnDestroy.
    for (const auto& r : subtree) {
        GameObject* obj = r.Get();
        if (!obj) continue;
        obj->activeInHierarchy_ = false;
        for (const Ref<Component>& cref : ComponentsOf(*obj)) {
            Component* c = cref.Get();
            if (!c || c->destroying) continue;
            DisableComponent(*c);
        }
    }
    for (const auto& r : subtree) {
        GameObject* obj = r.Get();
        if (!obj) continue;
        for (const Ref<Component>& cref : ComponentsOf(*obj)) {
            Component* c = cref.Get();
            if (!c || c->destroying) continue;
            c->destroying = true;
            RemoveFromLists(*c);
            StopRoutines(*c);
            CancelInvokes(*c);
            // A component whose Awake did not run, because its object was not yet active, gets no
            // OnDestroy either.
            if (c->awoken && c != obj->transform_) c->OnDestroy();
        }
    }

    GameObject* obj = &root;
    if (Transform* p = obj->transform_->parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), obj->transform_), siblings.end());
        obj->transform_->parent_ = nullptr;
    } else {
        DetachRoot(*obj->transform_);
    }

    // Children added by the hooks go too; handles read empty before any memory is freed.
    subtree.clear();
    CollectSubtree(*obj, subtree);
    std::vector<GameObject*> doomed;
    for (const auto& r : subtree) {
        GameObject* o = r.Get();
        if (!o) continue;
        // Repeats the cleanup because the hooks above may have added components, started routines
        // or scheduled invokes after the first pass.
        for (auto& c : o->components) {
            RemoveFromLists(*c);
            StopRoutines(*c);
            CancelInvokes(*c);
            c->destroying = true;
            c->ReleaseHandle();
        }
        doomed.push_back(o);
    }
    for (GameObject* o : doomed) {
        o->ReleaseHandle();
        o->transform_->children_.clear();
    }
    // Frees by swapping with the last element, so no other objects shift. With A, B, C and A
    // doomed, C moves to index 0 and A is popped. C's storageIndex must be updated at once, as C
    // may be doomed too and is then looked up by it.
    for (GameObject* o : doomed) {
        std::size_t index = o->storageIndex;
        if (index != objects.size() - 1) {
            std::swap(objects[index], objects.back());
            objects[index]->storageIndex = index;
        }
        objects.pop_back();
        --objectsAlive;
    }
    CompactLists();
}

// Ignores the object's transform, which has to live as long as the object.
void World::DestroyComponentNow(Component& c) {
    if (c.destroying) return;
    if (&c == c.owner->transform_) return;
    Ref<Component> alive(&c);
    GameObject& obj = *c.owner;
    DisableComponent(c);
    // OnDisable may itself have destroyed this component, in which case the nested call has done
    // the rest.
    if (!alive || c.destroying) return;
    c.destroying = true;
    RemoveFromLists(c);
    StopRoutines(c);
    CancelInvokes(c);
    if (c.awoken) c.OnDestroy();
    // Cleans up a second time, since OnDestroy may have scheduled invokes or started routines that
    // would outlive the component.
    RemoveFromLists(c);
    StopRoutines(c);
    CancelInvokes(c);
    c.ReleaseHandle();
    // Searched for after the hooks, because they may have added or removed components and so
    // changed its place.
    auto it = std::find_if(obj.components.begin(), obj.components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != obj.components.end()) obj.components.erase(it);
    CompactLists();
}

// Repeats because OnDestroy hooks can create new roots. Handles are used since destroying one root
// may take another on the list with it.
void World::DestroyAll() {
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !rootObjects.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (Transform* r : rootObjects) roots.emplace_back(&r->gameObject());
        for (const auto& r : roots)
            if (GameObject* o = r.Get()) DestroyObjectNow(*o);
    }
    destroyQueue.clear();
    delayedDestroys.clear();
}

// ---------------------------------------------------------------------------------------------
// Instantiate

namespace {

// The rectangle fields are copied when both sides are RectTransforms; otherwise the common values
// are all there is to carry over.
void CopyTransformValues(const Transform& from, Transform& to) {
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    auto* rf = dynamic_cast<const RectTransform*>(&from);
    auto* rt = dynamic_cast<RectTransform*>(&to);
    if (rf && rt) {
        rt->anchorMin = rf->anchorMin;
        rt->anchorMax = rf->anchorMax;
        rt->anchoredPosition = rf->anchoredPosition;
        rt->sizeDelta = rf->sizeDelta;
        rt->pivot = rf->pivot;
    }
}

// Translates references from the template to its copy. A reference to something inside the copied
// tree becomes its counterpart, while one pointing outside is returned unchanged and stays shared.
// It keeps a reference to the pair list, which must outlive it.
class PairRemap final : public ObjectRemap {
public:
    explicit PairRemap(const std::vector<std::pair<Object*, Object*>>& m) : map(m) {}
    Object* Map(Object* original) const override {
        for (const auto& [from, to] : map)
            if (from == original) return to;
        return original;
    }

private:
    const std::vector<std::pair<Object*, Object*>>& map;
};

} // namespace

// Copies one object and recurses into its children, recording each original with its copy in map
// and each copied component in cloned. Because the root is inactive, Attach finds the objects
// inactive in the hierarchy and calls no Awake, so references can still be fixed afterwards.
GameObject& World::CloneTree(const GameObject& original, GameObject* parent, bool isRoot,
                             std::vector<std::pair<Object*, Object*>>& map, std::vector<Component*>& cloned) {
    bool rect = dynamic_cast<const RectTransform*>(original.transform_) != nullptr;
    // The root starts inactive so no hook runs before the whole copy exists.
    GameObject& copy = NewObject(isRoot ? original.name + "(Clone)" : original.name, parent, rect,
                                 isRoot ? true : !original.activeSelf_);
    copy.tag = original.tag;
    copy.layer = original.layer;
    CopyTransformValues(*original.transform_, *copy.transform_);
    map.emplace_back(const_cast<GameObject*>(&original), &copy);
    map.emplace_back(original.transform_, copy.transform_);
    // Starts at 1 because NewObject has already made the transform, whose values are copied above.
    for (std::size_t i = 1; i < original.components.size(); ++i) {
        const Component& c = *original.components[i];
        if (!c.typeInfo->clone) {
            Log::Error("Instantiate: component '" + c.typeInfo->name + "' on '" + original.name +
                       "' cannot be copied (it needs a copy constructor); left out of the copy");
            continue;
        }
        std::unique_ptr<Component> dup = c.typeInfo->clone(c);
        Component* raw = dup.get();
        copy.Attach(std::move(dup), *c.typeInfo);
        map.emplace_back(const_cast<Component*>(&c), raw);
        cloned.push_back(raw);
    }
    std::vector<Transform*> kids = original.transform_->children_;
    for (Transform* child : kids) CloneTree(child->gameObject(), &copy, false, map, cloned);
    return copy;
}

// The order matters: build, parent, remap, and activate last. SetActive is where Awake and
// OnEnable first run, and by then the components refer to the copy and not to the template. If the
// original is switched off, the copy stays inactive and its hooks wait.
GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    std::vector<std::pair<Object*, Object*>> map;
    std::vector<Component*> cloned;
    // Built as a root and parented afterwards, so a parent inside the template is not copied into.
    GameObject& copy = CloneTree(original, nullptr, true, map, cloned);
    // The copied local values are kept, so the copy sits relative to the new parent as they say.
    if (parent) copy.transform_->SetParent(parent->transform_, false);
    PairRemap remap(map);
    for (Component* c : cloned) c->RemapReferences(remap);
    copy.SetActive(original.activeSelf_);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent, Vector3 position,
                               Quaternion rotation) {
    std::vector<std::pair<Object*, Object*>> map;
    std::vector<Component*> cloned;
    GameObject& copy = CloneTree(original, nullptr, true, map, cloned);
    if (parent) copy.transform_->SetParent(parent->transform_, false);
    // These are world values, so they are set after parenting, which would otherwise shift them,
    // and before activation, so that Awake sees the final place.
    copy.transform_->SetPosition(position);
    copy.transform_->SetRotation(rotation);
    PairRemap remap(map);
    for (Component* c : cloned) c->RemapReferences(remap);
    copy.SetActive(original.activeSelf_);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Finding

namespace {

// Depth first, parent before children. An inactive object ends the search of its branch, as
// nothing below it can be active.
GameObject* FindInTree(Transform& t, const std::function<bool(const GameObject&)>& match) {
    GameObject& obj = t.gameObject();
    if (!obj.activeInHierarchy()) return nullptr;
    if (match(obj)) return &obj;
    for (Transform* child : t.children())
        if (GameObject* found = FindInTree(*child, match)) return found;
    return nullptr;
}

void FindAllInTree(Transform& t, const std::function<bool(const GameObject&)>& match, std::vector<GameObject*>& out) {
    GameObject& obj = t.gameObject();
    if (!obj.activeInHierarchy()) return;
    if (match(obj)) out.push_back(&obj);
    for (Transform* child : t.children()) FindAllInTree(*child, match, out);
}

} // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
    auto match = [tag](const GameObject& o) { return o.tag == tag; };
    for (Transform* r : rootObjects)
        if (GameObject* found = FindInTree(*r, match)) return found;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto match = [tag](const GameObject& o) { return o.tag == tag; };
    for (Transform* r : rootObjects) FindAllInTree(*r, match, out);
    return out;
}

// A plain name is matched at every depth, while a leading or inner slash makes the first part name
// a root. "Panel/Button" takes a root called Panel and looks up Button below it; "/Panel"
// considers roots alone. If the result is missing or inactive, the next root of the same name is
// tried.
GameObject* World::Find(std::string_view nameOrPath) const {
    bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (anchored) nameOrPath.remove_prefix(1);
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos && !anchored) {
        auto match = [nameOrPath](const GameObject& o) { return o.name == nameOrPath; };
        for (Transform* r : rootObjects)
            if (GameObject* found = FindInTree(*r, match)) return found;
        return nullptr;
    }
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    for (Transform* r : rootObjects) {
        if (r->gameObject().name != first) continue;
        Transform* t = rest.empty() ? r : r->Find(rest);
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Frames

void World::Step(float deltaSeconds) {
    SteppingScope scope(this);
    // The negated comparison also catches NaN, which compares false with everything. A negative,
    // NaN or infinite delta becomes 0, so it cannot spoil the clocks that add it up.
    if (!(deltaSeconds >= 0.0f) || std::isinf(deltaSeconds)) deltaSeconds = 0.0f;
    float scale = time.timeScale > 0.0f ? time.timeScale : 0.0f;
    time.frameCount += 1;
    time.unscaledDeltaTime = deltaSeconds;
    time.deltaTime = deltaSeconds * scale;
    // Time is summed in double and narrowed to float for reading; a float sum would lose small
    // deltas as it grows.
    time.timeExact += static_cast<double>(time.deltaTime);
    time.unscaledTimeExact += static_cast<double>(deltaSeconds);
    if (realtimeClock) time.realtimeExact = realtimeClock();
    else time.realtimeExact += static_cast<double>(deltaSeconds);
    time.time = static_cast<float>(time.timeExact);
    time.unscaledTime = static_cast<float>(time.unscaledTimeExact);
    time.realtimeSinceStartup = static_cast<float>(time.realtimeExact);

    // Starts come before the ticks, so a component has had Start before its first Update. One
    // created during Update is started in the next frame. Queued destroys run after the EndOfFrame
    // callbacks, so such objects stay usable until then.
    DrainPosted();
    RunPhase(FramePhase::Input);
    RunStarts();
    FixedSteps();
    RunTick(0);
    RunPhase(FramePhase::Update);
    RunInvokes();
    scheduler->ResumeFrame();
    RunTick(2);
    RunPhase(FramePhase::LateUpdate);
    scheduler->ResumeEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    FlushDestroys();
    RunPhase(FramePhase::SceneActivation);
    CompactLists();
    // Removed callbacks are erased when no RunPhase is on the stack, since its loop goes by index;
    // a Step nested in a callback leaves them to the outer one.
    if (phaseWalking == 0)
        std::erase_if(phaseCallbacks, [](const PhaseCallback& c) { return c.removed; });
}

void World::Advance(float seconds, float dt) {
    if (!(dt > 0.0f)) {
        Log::Error("World::Advance: the frame delta must be positive");
        return;
    }
    if (!(seconds > 0.0f)) return;
    // Rounds a part frame up to a whole one. The small subtraction absorbs float error: 0.3f /
    // 0.1f comes to about 3.00000007, which would otherwise give 4 frames instead of 3.
    auto frames = static_cast<long long>(std::ceil(static_cast<double>(seconds) / dt - 1e-6));
    for (long long i = 0; i < frames; ++i) Step(dt);
}

// Spends the frame's scaled time in equal steps and carries the rest over: with a step of 0.02, a
// delta of 0.05 runs two steps and leaves about 0.01. During a step, deltaTime and time show the
// fixed values, so code shared with Update reads the right clock; both are restored afterwards.
void World::FixedSteps() {
    float step = time.fixedDeltaTime;
    if (!(step > 0.0f)) return;
    fixedAccumulator += static_cast<double>(time.deltaTime);
    float frameDelta = time.deltaTime;
    int steps = 0;
    // A hair of tolerance so float frame deltas equal to the step are not carried over.
    while (fixedAccumulator + 1e-7 >= step && steps < time.maxFixedStepsPerFrame) {
        fixedAccumulator -= step;
        ++steps;
        time.fixedTime += step;
        time.inFixedTimeStep = true;
        time.deltaTime = step;
        time.time = time.fixedTime;
        RunTick(1);
        RunPhase(FramePhase::FixedStep);
        scheduler->ResumeFixed();
        time.inFixedTimeStep = false;
    }
    // Reached when the step limit cut the loop short. Whole missed steps are dropped and the
    // fraction kept, so a backlog of 0.07 at a step of 0.02 becomes about 0.01 and does not pile
    // up over slow frames.
    if (fixedAccumulator >= step) fixedAccumulator = std::fmod(fixedAccumulator, static_cast<double>(step));
    // The tolerance in the loop can take out slightly more than was there.
    if (fixedAccumulator < 0.0) fixedAccumulator = 0.0;
    time.deltaTime = frameDelta;
    time.time = static_cast<float>(time.timeExact);
}

// The size is read again on every pass, so a component created inside a Start is started in the
// same run. Its entry is blanked and started is set before the call, so that switching itself off
// and on inside Start leads to the tick lists and not back here.
void World::RunStarts() {
    ++walking;
    for (std::size_t i = 0; i < startList.size(); ++i) {
        Component* c = startList[i];
        if (!c) continue;
        startList[i] = nullptr;
        c->startIndex = -1;
        // Destroyed during creation: no Start and no ticks.
        if (c->destroyQueued || c->owner->destroyQueued || c->destroying) continue;
        c->started = true;
        Ref<Component> alive(c);
        c->Start();
        if (!alive) continue;
        if (c->enabledSelf && c->owner->activeInHierarchy_ && !c->destroying) AddToLists(*c);
    }
    startList.clear();
    --walking;
}

// The list numbers match the bits of typeInfo->ticks: 0 is Update, 1 FixedUpdate and 2 LateUpdate.
void World::RunTick(int list) {
    ++walking;
    std::vector<Component*>& ticks = tickLists[list];
    const std::size_t n = ticks.size();
    // Indexing each time: hooks may append (next frame) or null out entries.
    switch (list) {
    case 0:
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = ticks[i]) c->Update();
        break;
    case 1:
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = ticks[i]) c->FixedUpdate();
        break;
    default:
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = ticks[i]) c->LateUpdate();
        break;
    }
    --walking;
    CompactLists();
}

// The lock lets other threads hand over work; the function itself runs on the thread that calls
// Step, at the beginning of a frame.
void World::Post(std::function<void()> completion) {
    std::lock_guard<std::mutex> lock(postMutex);
    posted.push_back(std::move(completion));
}

void World::DrainPosted() {
    {
        std::lock_guard<std::mutex> lock(postMutex);
        if (posted.empty()) return;
        // Swapping lets the callbacks run without the lock. A callback that calls Post would
        // otherwise block on the mutex its own thread holds; as it is, the new entry waits for the
        // next drain.
        draining.swap(posted);
    }
    for (auto& fn : draining)
        if (fn) fn();
    draining.clear();
}

int World::AddPhaseCallback(FramePhase phase, std::function<void()> callback) {
    int id = ++nextCallbackId;
    phaseCallbacks.push_back({id, phase, std::move(callback), false});
    return id;
}

// Just marks the entry, because a phase may be walking the table. RunPhase skips marked entries
// from then on and Step erases them.
void World::RemovePhaseCallback(int id) {
    for (auto& c : phaseCallbacks)
        if (c.id == id) c.removed = true;
}

void World::RunPhase(FramePhase phase) {
    ++phaseWalking;
    // Fixed at the start, so a callback added during the phase first runs the next time that phase
    // comes round.
    const std::size_t n = phaseCallbacks.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (phaseCallbacks[i].phase != phase || phaseCallbacks[i].removed) continue;
        // Copied: a callback may add callbacks and so move the table.
        std::function<void()> fn = phaseCallbacks[i].fn;
        if (fn) fn();
    }
    --phaseWalking;
}

// ---------------------------------------------------------------------------------------------
// Application events

void World::Broadcast(const std::function<void(Component&)>& call) {
    // Gathers the targets before calling any, so a handler may create, move or destroy objects
    // freely. A component destroyed by an earlier handler is skipped, but one merely disabled by
    // it still gets the event.
    std::vector<Ref<Component>> targets;
    std::vector<Ref<GameObject>> all;
    for (Transform* r : rootObjects) CollectSubtree(r->gameObject(), all);
    for (const auto& ref : all) {
        GameObject* o = ref.Get();
        if (!o || !o->activeInHierarchy_) continue;
        for (std::size_t i = 1; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.hooksOn && !c.destroying) targets.emplace_back(&c);
        }
    }
    for (const auto& ref : targets)
        if (Component* c = ref.Get()) call(*c);
}

void World::SetApplicationPause(bool value) {
    if (value == paused) return;
    paused = value;
    // These events arrive outside Step, so the scope is what makes World::Current return this
    // world inside the handlers.
    SteppingScope scope(this);
    Broadcast([value](Component& c) { c.OnApplicationPause(value); });
}

void World::SetApplicationFocus(bool value) {
    if (value == focused) return;
    focused = value;
    SteppingScope scope(this);
    Broadcast([value](Component& c) { c.OnApplicationFocus(value); });
}

void World::Quit() {
    if (quitting) return;
    quitting = true;
    SteppingScope scope(this);
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

InvokeHandle World::AddInvoke(Component& owner, std::function<void()> call, std::string key, float delaySeconds,
                              float repeatSeconds) {
    std::uint32_t slot;
    if (!freeInvokes.empty()) {
        slot = freeInvokes.back();
        freeInvokes.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(invokes.size());
        invokes.emplace_back();
    }
    // The entry holds the call and its owner, while the heap holds a small record naming slot and
    // generation. The owner also lists the slot, so destroying the component can cancel its
    // invokes.
    InvokeEntry& e = invokes[slot];
    e.call = std::move(call);
    e.key = std::move(key);
    e.owner = &owner;
    e.due = time.timeExact + (delaySeconds > 0.0f ? delaySeconds : 0.0f);
    e.repeat = repeatSeconds;
    e.frame = time.frameCount;
    e.seq = ++nextSeq;
    e.live = true;
    owner.invokeSlots.push_back(slot);
    invokeHeap.push_back({e.due, e.seq, slot, e.generation, e.frame});
    std::push_heap(invokeHeap.begin(), invokeHeap.end(), LaterInvoke{});
    return {slot, e.generation};
}

// Leaves the heap record where it is, since removing from the middle of a heap is costly. Raising
// the generation makes that record and old handles stale: a handle to slot 3 at generation 5 no
// longer matches once the slot is at 6. Generation 0 is skipped when the counter wraps.
void World::CancelInvokeSlot(std::uint32_t slot) {
    InvokeEntry& e = invokes[slot];
    if (!e.live) return;
    e.live = false;
    if (e.owner) {
        auto& mine = e.owner->invokeSlots;
        mine.erase(std::remove(mine.begin(), mine.end(), slot), mine.end());
    }
    e.owner = nullptr;
    e.call = nullptr;
    e.key.clear();
    if (++e.generation == 0) e.generation = 1;
    freeInvokes.push_back(slot);
}

bool World::InvokeLive(InvokeHandle handle) const {
    if (handle.slot == 0 || handle.slot >= invokes.size()) return false;
    const InvokeEntry& e = invokes[handle.slot];
    return e.live && e.generation == handle.generation;
}

void World::CancelInvokes(Component& c) {
    // Copied because CancelInvokeSlot erases from the component's own list while this loop runs.
    std::vector<std::uint32_t> mine = c.invokeSlots;
    for (std::uint32_t slot : mine) CancelInvokeSlot(slot);
    c.invokeSlots.clear();
}

// Runs what is due in order of time. A repeating invoke goes back into the heap and may run
// several times in one frame: first due at 0.1 with a repeat of 0.1, it runs three times when the
// clock jumps to 0.35.
void World::RunInvokes() {
    const double now = time.timeExact;
    while (!invokeHeap.empty() && invokeHeap.front().due <= now) {
        std::pop_heap(invokeHeap.begin(), invokeHeap.end(), LaterInvoke{});
        TimedInvoke t = invokeHeap.back();
        invokeHeap.pop_back();
        InvokeEntry& e = invokes[t.slot];
        if (!e.live || e.generation != t.generation) continue;
        if (t.frame >= time.frameCount) {
            // Scheduled this frame: runs next frame at the earliest.
            invokeCarry.push_back(t);
            continue;
        }
        // Moved out for the call: the call may cancel or schedule invokes and reuse this slot.
        std::function<void()> call = std::move(e.call);
        bool repeating = e.repeat > 0.0;
        // Freed before the call, so inside it the handle already reads as not live and a new
        // invoke may take the slot.
        if (!repeating) CancelInvokeSlot(t.slot);
        call();
        // Looked up again because scheduling inside the call can grow the vector and leave e
        // dangling. The generation check tells whether the call cancelled its own invoke, even if
        // the slot has been taken since.
        InvokeEntry& after = invokes[t.slot];
        if (repeating && after.live && after.generation == t.generation) {
            after.call = std::move(call);
            // Added to the due time and not to the current time, so late frames do not make the
            // rhythm drift.
            after.due += after.repeat;
            invokeHeap.push_back({after.due, t.seq, t.slot, t.generation, t.frame});
            std::push_heap(invokeHeap.begin(), invokeHeap.end(), LaterInvoke{});
        }
    }
    for (const TimedInvoke& t : invokeCarry) {
        invokeHeap.push_back(t);
        std::push_heap(invokeHeap.begin(), invokeHeap.end(), LaterInvoke{});
    }
    invokeCarry.clear();
}

void World::StopRoutines(Component& c) {
    // The scheduler is null once the destructor has reset it.
    if (scheduler) scheduler->StopAll(c);
}

} // namespace engine
