/*
 * Turns the data assets into a world that can be queried at run time. ItemWorldReference::Awake
 * creates the SimpleItemWorld and feeds it the used fragments; AddFragment unpacks one into items,
 * categories and recipes, which land in maps keyed by RuntimeID. Membership and per-member data
 * sit in two separate maps, so an item can belong to a category without having a value there.
 * CreateInstance copies an archetype's memberships and values to a new id, and DeleteInstance
 * takes that id out again. Components reach the world through ItemUserBase::World, which has
 * nothing to give before Awake has run.
 */
#include "sandbox/ItemWorld.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Kelvrin::Crafting {

void BaseObjectWithID::Describe(engine::Settings<BaseObjectWithID>& s) {
    s.Field("id", &BaseObjectWithID::id);
    s.Field("name", &BaseObjectWithID::name, std::string());
}
void BaseItemObject::Describe(engine::Settings<BaseItemObject>& s) { s.Inherit<BaseObjectWithID>(); }
void ObjectItemStack::Describe(engine::Settings<ObjectItemStack>& s) {
    s.Field("item", &ObjectItemStack::item);
    s.Field("count", &ObjectItemStack::count, 0);
}
void RecipeObject::Describe(engine::Settings<RecipeObject>& s) {
    s.Inherit<BaseObjectWithID>();
    s.Field("requirements", &RecipeObject::requirements);
    s.Field("results", &RecipeObject::results);
}
void TableRecipeObject::Describe(engine::Settings<TableRecipeObject>& s) {
    s.Inherit<BaseObjectWithID>();
    s.Field("width", &TableRecipeObject::width, 0).Min(0);
    s.Field("height", &TableRecipeObject::height, 0).Min(0);
    s.Field("requirements", &TableRecipeObject::requirements);
    s.Field("results", &TableRecipeObject::results);
}
void BaseCategoryObject::Describe(engine::Settings<BaseCategoryObject>& s) {
    s.Inherit<BaseObjectWithID>();
    s.Field("members", &BaseCategoryObject::members);
}
void CategoryObject::Describe(engine::Settings<CategoryObject>& s) { s.Inherit<BaseCategoryObject>(); }
void RecipeCategoryObject::Describe(engine::Settings<RecipeCategoryObject>& s) { s.Inherit<BaseCategoryObject>(); }
// The typed categories differ only in the element type of values. An entry belongs to the member
// at the same index, and AddCategories deals with lists of unequal length.
void CategoryWithFloat::Describe(engine::Settings<CategoryWithFloat>& s) {
    s.Inherit<BaseCategoryObject>();
    s.Field("values", &CategoryWithFloat::values);
}
void CategoryWithInt::Describe(engine::Settings<CategoryWithInt>& s) {
    s.Inherit<BaseCategoryObject>();
    s.Field("values", &CategoryWithInt::values);
}
void CategoryWithText::Describe(engine::Settings<CategoryWithText>& s) {
    s.Inherit<BaseCategoryObject>();
    s.Field("values", &CategoryWithText::values);
}
void CategoryWithPrefab::Describe(engine::Settings<CategoryWithPrefab>& s) {
    s.Inherit<BaseCategoryObject>();
    s.Field("values", &CategoryWithPrefab::values);
}
void IconsCategory::Describe(engine::Settings<IconsCategory>& s) {
    s.Inherit<BaseCategoryObject>();
    s.Field("values", &IconsCategory::values);
}
void ItemWorldFragment::Describe(engine::Settings<ItemWorldFragment>& s) {
    s.Field("items", &ItemWorldFragment::items);
    s.Field("categories", &ItemWorldFragment::categories);
    s.Field("recipeCategories", &ItemWorldFragment::recipeCategories);
    s.Field("floatCategories", &ItemWorldFragment::floatCategories);
    s.Field("intCategories", &ItemWorldFragment::intCategories);
    s.Field("textCategories", &ItemWorldFragment::textCategories);
    s.Field("prefabCategories", &ItemWorldFragment::prefabCategories);
    s.Field("iconCategories", &ItemWorldFragment::iconCategories);
    s.Field("recipes", &ItemWorldFragment::recipes);
    s.Field("tableRecipes", &ItemWorldFragment::tableRecipes);
}

namespace {
// The asset's own name ("sandbox/items/Wood" -> "Wood") unless it carries one.
template <class A>
std::string NameOf(const engine::AssetRef<A>& ref) {
    // A null reference skips the asset's own name and falls through to the name held by the
    // reference.
    if (ref && !ref->name.empty()) return ref->name;
    const std::string& n = ref.Name();
    auto slash = n.rfind('/');
    // Cuts after the last slash: in "sandbox/items/Wood" it stands at 13, so the text from 14 on,
    // "Wood", is returned. Without a slash the whole name is used.
    return slash == std::string::npos ? n : n.substr(slash + 1);
}

// Drops unset references. Repeated members may stay in the list, because AddCategory puts them
// into a set.
std::vector<RuntimeID> ValidMembers(const BaseCategoryObject& c) {
    std::vector<RuntimeID> out;
    for (const auto& m : c.members)
        if (m) out.push_back(m->ID());
    return out;
}

template <class A>
void AddCategories(SimpleItemWorld& world, const std::vector<engine::AssetRef<A>>& list) {
    for (const auto& ref : list) {
        if (!ref) continue;
        const A& c = *ref;
        if (c.HasData()) {
            std::vector<RuntimeID> members;
            std::vector<std::any> values;
            // MemberData builds a new vector on each call, so it is fetched once, ahead of the
            // loop.
            const auto data = c.MemberData();
            if (data.size() < c.members.size())
                engine::Log::Error("category '" + NameOf(ref) + "' has " + std::to_string(data.size()) +
                                   " values for " + std::to_string(c.members.size()) +
                                   " members; the members without a value are left out");
            // One index walks both lists, even past an unset member, so that values stay with
            // their owners: members {A, unset, B} with values {1, 2, 3} give A=1 and B=3. Surplus
            // values are ignored.
            for (std::size_t i = 0; i < c.members.size() && i < data.size(); ++i)
                if (c.members[i]) {
                    members.push_back(c.members[i]->ID());
                    values.push_back(data[i]);
                }
            world.AddDataCategory(c.ID(), NameOf(ref), members, values);
        } else {
            world.AddCategory(c.ID(), NameOf(ref), ValidMembers(c));
        }
    }
}

// Keeps the order and length of the list. A stack whose item is unset is not dropped but becomes
// one with id 0 and its count.
std::vector<ItemStack> Stacks(const std::vector<ObjectItemStack>& list) {
    std::vector<ItemStack> out;
    for (const auto& o : list) out.push_back(o.ToStack());
    return out;
}
} // namespace

// The names sit behind a shared_ptr because ItemWorldReference::Awake hands the same map to
// RuntimeID for its texts.
SimpleItemWorld::SimpleItemWorld() : names(std::make_shared<std::unordered_map<std::int64_t, std::string>>()) {}

void SimpleItemWorld::AddItem(RuntimeID id, const std::string& name) {
    items.push_back(id);
    (*names)[id.val] = name;
}

// An id that is already present keeps its old members and gains the new ones, while its name is
// replaced. Items, categories and recipes share one name map, so an id used twice shows the name
// added last.
void SimpleItemWorld::AddCategory(RuntimeID id, const std::string& name, const std::vector<RuntimeID>& members) {
    categories.push_back(id);
    (*names)[id.val] = name;
    // Creates the set even when there are no members, so an empty category is still known.
    auto& set = categoryElements[id];
    set.insert(members.begin(), members.end());
}

void SimpleItemWorld::AddDataCategory(RuntimeID id, const std::string& name, const std::vector<RuntimeID>& members,
                                      const std::vector<std::any>& values) {
    AddCategory(id, name, members);
    auto& data = categoryDataLookups[id];
    // Pairs by position and stops at the shorter list. Members beyond the values remain members
    // without data, and for a repeated member the last value wins.
    for (std::size_t i = 0; i < members.size() && i < values.size(); ++i) data[members[i]] = values[i];
}

// A recipe added under an existing id replaces the earlier one as a whole.
void SimpleItemWorld::AddRecipe(RuntimeID id, const std::string& name, SimpleRecipe recipe) {
    (*names)[id.val] = name;
    recipes[id] = std::move(recipe);
}

void SimpleItemWorld::AddFragment(const ItemWorldFragment& f) {
    for (const auto& item : f.items)
        if (item) AddItem(item->ID(), NameOf(item));
    AddCategories(*this, f.categories);
    AddCategories(*this, f.recipeCategories);
    AddCategories(*this, f.floatCategories);
    AddCategories(*this, f.intCategories);
    AddCategories(*this, f.textCategories);
    AddCategories(*this, f.prefabCategories);
    AddCategories(*this, f.iconCategories);
    for (const auto& r : f.recipes)
        if (r) AddRecipe(r->ID(), NameOf(r), SimpleRecipe{Stacks(r->requirements), Stacks(r->results)});
    // Table recipes join the same map as plain ones. Only their stacks are carried over; width and
    // height do not reach the world.
    for (const auto& r : f.tableRecipes)
        if (r) AddRecipe(r->ID(), NameOf(r), SimpleRecipe{Stacks(r->requirements), Stacks(r->results)});
}

// Uses find, since operator[] would add an empty set for an unknown category and is not available
// in a const method.
bool SimpleItemWorld::CategoryContains(RuntimeID category, RuntimeID item) const {
    auto it = categoryElements.find(category);
    return it != categoryElements.end() && it->second.count(item) != 0;
}

// Returns a copy, so a caller can create or delete instances while looping over the result.
std::unordered_set<RuntimeID> SimpleItemWorld::CategoryMembers(RuntimeID category) const {
    auto it = categoryElements.find(category);
    return it == categoryElements.end() ? std::unordered_set<RuntimeID>{} : it->second;
}

RuntimeID SimpleItemWorld::CreateInstance(RuntimeID archetype) {
    // The Archetypes category lists instances, not archetypes: membership in it is what marks an
    // id as an instance.
    if (CategoryContains(StaticCategories::Archetypes, archetype)) {
        engine::Log::Error("Instantiating instances is not supported at this time.");
        return RuntimeID{};
    }
    const RuntimeID instance = RuntimeID::Random();
    instanceLookups[archetype].insert(instance);
    // The new id joins each category that lists the archetype and gets a copy of the value there,
    // if one exists. Later changes to either id's value leave the other's alone.
    for (auto& [category, members] : categoryElements) {
        if (!members.count(archetype)) continue;
        members.insert(instance);
        auto data = categoryDataLookups.find(category);
        if (data != categoryDataLookups.end()) {
            auto value = data->second.find(archetype);
            if (value != data->second.end()) data->second[instance] = value->second;
        }
    }
    if (names->count(archetype.val)) (*names)[instance.val] = (*names)[archetype.val];
    // Has to wait until the loop above is done: for the first instance this adds a key to
    // categoryElements, and a rehash would invalidate the loop's iterators.
    categoryElements[StaticCategories::Archetypes].insert(instance);
    // Stored as data too, so TryGet<RuntimeID> on the Archetypes category answers which archetype
    // an instance came from.
    categoryDataLookups[StaticCategories::Archetypes][instance] = archetype;
    archetypes[instance] = archetype;
    return instance;
}

void SimpleItemWorld::DeleteInstance(RuntimeID instance) {
    auto a = archetypes.find(instance);
    // Only ids made by CreateInstance are in archetypes, so a call with a plain item or an unknown
    // id changes nothing.
    if (a == archetypes.end()) return;
    // Must come before the erase below, which invalidates the iterator that supplies the
    // archetype's id.
    instanceLookups[a->second].erase(instance);
    archetypes.erase(a);
    for (auto& [category, members] : categoryElements) members.erase(instance);
    for (auto& [category, data] : categoryDataLookups) data.erase(instance);
    names->erase(instance.val);
}

// Writes the value only and leaves membership as it is. Readers must ask for exactly the stored
// type: std::any(3) holds an int, so TryGet<float> finds nothing.
void SimpleItemWorld::SetInstanceData(RuntimeID category, RuntimeID instance, std::any value) {
    categoryDataLookups[category][instance] = std::move(value);
}

// The pointer leads into the world's own map, so it must not be used after the entry is erased,
// for instance by DeleteInstance.
const std::any* SimpleItemWorld::GetData(RuntimeID category, RuntimeID item) const {
    auto c = categoryDataLookups.find(category);
    if (c == categoryDataLookups.end()) return nullptr;
    auto v = c->second.find(item);
    return v == c->second.end() ? nullptr : &v->second;
}

bool IsInstance(const IItemWorld& world, RuntimeID id) { return world.CategoryContains(StaticCategories::Archetypes, id); }

std::string GetName(const SimpleItemWorld& world, RuntimeID id) {
    auto it = world.names->find(id.val);
    return it == world.names->end() ? std::string() : it->second;
}

engine::Ref<ItemWorldReference> ItemWorldReference::instance;

void ItemWorldReference::Describe(engine::Settings<ItemWorldReference>& s) {
    s.Field("UsedFragments", &ItemWorldReference::UsedFragments);
}

ItemWorldReference* ItemWorldReference::Instance() {
    ItemWorldReference* r = instance.Get();
    if (!r)
        engine::Log::Error("There is no ItemWorldReference in the scene, or a script is trying to access it before it "
                           "has been initialized. Please create one in Edit mode.");
    return r;
}

void ItemWorldReference::Awake() {
    instance = this;
    World = std::make_shared<SimpleItemWorld>();
    // Published before the fragments are read. As it is the same map, the names added below show
    // up in it as well.
    RuntimeID::SettableStaticNameLookup = World->names;
    for (const auto& fragment : UsedFragments)
        if (fragment) World->AddFragment(*fragment);
}

void ItemWorldReference::OnDestroy() {
    // If another reference has woken since, instance points to that one and must survive the end
    // of this one.
    if (instance.Get() == this) instance.Reset();
}

IItemWorld* ItemUserBase::World() const {
    ItemWorldReference* r = ItemWorldReference::Instance();
    return r ? r->World.get() : nullptr;
}

void ItemUserBase::Start() {
    ItemWorldReference* r = ItemWorldReference::Instance();
    if (r && !r->World)
        engine::Log::Error("No Item World Found. Please ensure there is a ObjectWorldReference component with an "
                           "attached World in the scene.");
}

} // namespace Kelvrin::Crafting
