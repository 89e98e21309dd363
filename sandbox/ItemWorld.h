#pragma once
// The sandbox's catalogue: the data assets that describe items, categories (with per-member data)
// and recipes, the run-time world built from them, and the scene component that holds it.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/Resources.h"
#include "sandbox/Framework.h"

namespace Kelvrin::Crafting {

// ---- data assets -------------------------------------------------------------------------

struct BaseObjectWithID : KelvrinObject {
    RuntimeID id;
    std::string name; // shown in texts; the asset's own name when empty
    RuntimeID ID() const { return id; }
    // An asset written without an identifier gets a fresh one.
    void OnValidate() {
        if (id.val == 0) id = RuntimeID::Random();
    }
    static void Describe(engine::Settings<BaseObjectWithID>& s);
};
struct BaseItemObject : BaseObjectWithID {
    static void Describe(engine::Settings<BaseItemObject>& s);
};

// An editor-side stack: an item asset (may be missing) and a count.
struct ObjectItemStack {
    engine::AssetRef<BaseItemObject> item;
    std::int32_t count = 0;
    RuntimeID ID() const { return item ? item->ID() : RuntimeID{}; }
    ItemStack ToStack() const { return ItemStack(ID(), count); }
    static void Describe(engine::Settings<ObjectItemStack>& s);
};

struct RecipeObject : BaseObjectWithID {
    std::vector<ObjectItemStack> requirements;
    std::vector<ObjectItemStack> results;
    static void Describe(engine::Settings<RecipeObject>& s);
};
struct TableRecipeObject : BaseObjectWithID {
    int width = 0;
    int height = 0;
    std::vector<ObjectItemStack> requirements; // row by row, width x height
    std::vector<ObjectItemStack> results;
    static void Describe(engine::Settings<TableRecipeObject>& s);
};

struct BaseCategoryObject : BaseObjectWithID {
    std::vector<engine::AssetRef<BaseItemObject>> members;
    // Per-member values, index for index; none for a plain category.
    virtual std::vector<std::any> MemberData() const { return {}; }
    virtual bool HasData() const { return false; }
    static void Describe(engine::Settings<BaseCategoryObject>& s);
};
struct CategoryObject : BaseCategoryObject {
    static void Describe(engine::Settings<CategoryObject>& s);
};
struct RecipeCategoryObject : BaseCategoryObject {
    static void Describe(engine::Settings<RecipeCategoryObject>& s);
};
template <class T>
struct BaseCategoryWithData : BaseCategoryObject {
    std::vector<T> values;
    bool HasData() const override { return true; }
    std::vector<std::any> MemberData() const override {
        std::vector<std::any> out;
        for (const T& v : values) out.emplace_back(Stored(v));
        return out;
    }
    static auto Stored(const T& v) {
        if constexpr (std::is_same_v<T, engine::AssetRef<engine::Template>>) return v.Shared();
        else return v;
    }
};
struct CategoryWithFloat : BaseCategoryWithData<float> {
    static void Describe(engine::Settings<CategoryWithFloat>& s);
};
struct CategoryWithInt : BaseCategoryWithData<int> {
    static void Describe(engine::Settings<CategoryWithInt>& s);
};
struct CategoryWithText : BaseCategoryWithData<std::string> {
    static void Describe(engine::Settings<CategoryWithText>& s);
};
// Item -> object template (stored as std::shared_ptr<engine::Template>).
struct CategoryWithPrefab : BaseCategoryWithData<engine::AssetRef<engine::Template>> {
    static void Describe(engine::Settings<CategoryWithPrefab>& s);
};
// Item -> sprite name.
struct IconsCategory : BaseCategoryWithData<std::string> {
    static void Describe(engine::Settings<IconsCategory>& s);
};

struct ItemWorldFragment : KelvrinObject {
    std::vector<engine::AssetRef<BaseItemObject>> items;
    std::vector<engine::AssetRef<CategoryObject>> categories;
    std::vector<engine::AssetRef<RecipeCategoryObject>> recipeCategories;
    std::vector<engine::AssetRef<CategoryWithFloat>> floatCategories;
    std::vector<engine::AssetRef<CategoryWithInt>> intCategories;
    std::vector<engine::AssetRef<CategoryWithText>> textCategories;
    std::vector<engine::AssetRef<CategoryWithPrefab>> prefabCategories;
    std::vector<engine::AssetRef<IconsCategory>> iconCategories;
    std::vector<engine::AssetRef<RecipeObject>> recipes;
    std::vector<engine::AssetRef<TableRecipeObject>> tableRecipes;
    static void Describe(engine::Settings<ItemWorldFragment>& s);
};

namespace StaticCategories {
inline constexpr RuntimeID Names{-1};
inline constexpr RuntimeID Archetypes{-2};
} // namespace StaticCategories

struct SimpleRecipe {
    std::vector<ItemStack> Requirements;
    std::vector<ItemStack> Output;
};

struct MatchesIDSatisfier {
    static bool SatisfactionWith(RuntimeID requirement, RuntimeID supplied) { return requirement.val == supplied.val; }
};

// ---- the run-time world ------------------------------------------------------------------

class IItemWorld {
public:
    virtual ~IItemWorld() = default;
    virtual bool CategoryContains(RuntimeID category, RuntimeID item) const = 0;
    virtual std::unordered_set<RuntimeID> CategoryMembers(RuntimeID category) const = 0;
    virtual const std::unordered_map<RuntimeID, SimpleRecipe>& Recipes() const = 0;
    // A fresh instance of archetype; the default identifier (and an error) for an instance.
    virtual RuntimeID CreateInstance(RuntimeID archetype) = 0;
    virtual void DeleteInstance(RuntimeID instance) = 0;
    virtual void SetInstanceData(RuntimeID category, RuntimeID instance, std::any value) = 0;
    // The value category holds for item, or none (also when it holds another type).
    virtual const std::any* GetData(RuntimeID category, RuntimeID item) const = 0;

    template <class T>
    std::optional<T> TryGet(RuntimeID category, RuntimeID item) const {
        if (const std::any* a = GetData(category, item))
            if (const T* v = std::any_cast<T>(a)) return *v;
        return std::nullopt;
    }
    // The stored value, or T's default (0, empty text, no template).
    template <class T>
    T GetDataOrDefault(RuntimeID category, RuntimeID item) const {
        return TryGet<T>(category, item).value_or(T{});
    }
};

class SimpleItemWorld : public IItemWorld {
public:
    SimpleItemWorld();

    std::vector<RuntimeID> items;
    std::vector<RuntimeID> categories;
    std::shared_ptr<std::unordered_map<std::int64_t, std::string>> names;
    std::unordered_map<RuntimeID, std::unordered_set<RuntimeID>> categoryElements;
    std::unordered_map<RuntimeID, std::unordered_map<RuntimeID, std::any>> categoryDataLookups;
    std::unordered_map<RuntimeID, RuntimeID> archetypes;
    std::unordered_map<RuntimeID, std::unordered_set<RuntimeID>> instanceLookups;
    std::unordered_map<RuntimeID, SimpleRecipe> recipes;

    void AddItem(RuntimeID id, const std::string& name);
    void AddCategory(RuntimeID id, const std::string& name, const std::vector<RuntimeID>& members);
    void AddDataCategory(RuntimeID id, const std::string& name, const std::vector<RuntimeID>& members,
                         const std::vector<std::any>& values);
    void AddRecipe(RuntimeID id, const std::string& name, SimpleRecipe recipe);
    // Adds everything a fragment lists, in the order items, categories, recipes.
    void AddFragment(const ItemWorldFragment& fragment);

    bool CategoryContains(RuntimeID category, RuntimeID item) const override;
    std::unordered_set<RuntimeID> CategoryMembers(RuntimeID category) const override;
    const std::unordered_map<RuntimeID, SimpleRecipe>& Recipes() const override { return recipes; }
    RuntimeID CreateInstance(RuntimeID archetype) override;
    void DeleteInstance(RuntimeID instance) override;
    void SetInstanceData(RuntimeID category, RuntimeID instance, std::any value) override;
    const std::any* GetData(RuntimeID category, RuntimeID item) const override;
};

bool IsInstance(const IItemWorld& world, RuntimeID id);
std::string GetName(const SimpleItemWorld& world, RuntimeID id);

// One per scene: builds the world from its fragments when created.
class ItemWorldReference : public KelvrinMono {
public:
    static void Describe(engine::Settings<ItemWorldReference>& s);
    std::vector<engine::AssetRef<ItemWorldFragment>> UsedFragments;
    std::shared_ptr<SimpleItemWorld> World;

    // The scene's reference; null (and one error) when there is none yet.
    static ItemWorldReference* Instance();
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<ItemWorldReference> instance;
};

// Base of every component that needs the world.
class ItemUserBase : public KelvrinMono {
public:
    // The scene's world, or null (logged) when there is none.
    IItemWorld* World() const;
    void Start() override;
};

} // namespace Kelvrin::Crafting
