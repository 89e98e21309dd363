#pragma once
// The sandbox's value layer: item identifiers, quantities, the item stack with its notion of
// "empty", and the small family of contracts everything that holds or moves items speaks (peek,
// extract, dry-run insert, insert). Plain values, no engine objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/scene/Settings.h"

namespace Kelvrin {

// Bases of the kit's scene components and data assets; they add nothing.
using KelvrinMono = engine::Component;
struct KelvrinObject {
    virtual ~KelvrinObject() = default;
};
using KelvrinChangeEvent = engine::EventList<>;

namespace Crafting {

struct RuntimeID {
    std::int64_t val = 0;

    // Read-only names by identifier, installed by the scene's item world while it lives.
    static std::weak_ptr<const std::unordered_map<std::int64_t, std::string>> SettableStaticNameLookup;
    // Drawn uniformly over the signed 64-bit range, never one of the reserved 0, -1, -2.
    static RuntimeID Random();
    // Makes Random() repeatable (tests).
    static void SeedRandom(std::uint64_t seed);

    std::string ToString() const;
    friend bool operator==(RuntimeID a, RuntimeID b) { return a.val == b.val; }
    friend bool operator<(RuntimeID a, RuntimeID b) { return a.val < b.val; }
};

struct Quantity {
    std::int32_t Value = 0;
    constexpr Quantity() = default;
    constexpr Quantity(std::int32_t v) : Value(v) {}
    constexpr operator std::int32_t() const { return Value; }
    std::string ToString() const { return std::to_string(Value); }
};

struct ItemStack {
    RuntimeID itemID;
    Quantity quantity;

    ItemStack() = default;
    ItemStack(RuntimeID id, std::int32_t amount) : itemID(id), quantity(amount) {}

    bool IsEmpty() const { return quantity.Value == 0; }
    ItemStack Multiply(std::int32_t factor) const { return ItemStack(itemID, quantity.Value * factor); }
    std::string ToString() const { return "ID:" + itemID.ToString() + " Amount:" + quantity.ToString(); }
    // Any two stacks of quantity 0 are equal, whatever their identifiers.
    friend bool operator==(const ItemStack& a, const ItemStack& b) {
        return (a.itemID == b.itemID || a.quantity.Value == 0) && a.quantity.Value == b.quantity.Value;
    }
    std::size_t Hash() const;
};

inline const ItemStack EMPTY_STACK{};

// ---- contracts ---------------------------------------------------------------------------

class IPeek {
public:
    virtual ~IPeek() = default;
    virtual ItemStack Peek() const = 0;
};
class IPeekAmount {
public:
    virtual ~IPeekAmount() = default;
    // What extracting limit would give; a negative limit gives nothing.
    virtual ItemStack Peek(Quantity limit) const = 0;
};
class IExtract {
public:
    virtual ~IExtract() = default;
    virtual ItemStack ExtractAll() = 0;
    virtual bool CanExtract() const = 0;
};
class IExtractAmount {
public:
    virtual ~IExtractAmount() = default;
    virtual ItemStack ExtractAmount(Quantity amount) = 0;
};
class IInsert {
public:
    virtual ~IInsert() = default;
    // What would not fit, changing nothing.
    virtual ItemStack RemainderIfInserted(ItemStack stack) const = 0;
    // Inserts what fits; returns the rest.
    virtual ItemStack InsertPossible(ItemStack stack) = 0;
};
// Everything one single-stack holder offers.
class ISlot : public IPeek, public IPeekAmount, public IExtract, public IExtractAmount, public IInsert {
public:
    using IPeek::Peek;
    using IPeekAmount::Peek;
};
class IChangeable {
public:
    virtual ~IChangeable() = default;
    virtual KelvrinChangeEvent& Changed() = 0;
};
// The same over sequences of stacks (inventories).
class IPeekMany {
public:
    virtual ~IPeekMany() = default;
    virtual std::vector<ItemStack> PeekAll() const = 0;
};
class IExtractMany {
public:
    virtual ~IExtractMany() = default;
    virtual std::vector<ItemStack> ExtractEvery() = 0;
};
class IInsertMany {
public:
    virtual ~IInsertMany() = default;
    // One remainder per offered stack, the empty ones left out.
    virtual std::vector<ItemStack> InsertPossible(const std::vector<ItemStack>& stacks) = 0;
};
class IProcessor {
public:
    virtual ~IProcessor() = default;
    virtual ItemStack Process(ItemStack stack) = 0;
};

// "Unable to insert ... completely" is logged when the remainder is not empty; it is lost.
ItemStack InsertCompletely(IInsert& target, ItemStack stack);
bool CanInsertCompletely(const IInsert& target, ItemStack stack);

} // namespace Crafting
} // namespace Kelvrin

template <>
struct std::hash<Kelvrin::Crafting::RuntimeID> {
    std::size_t operator()(Kelvrin::Crafting::RuntimeID id) const noexcept { return std::hash<std::int64_t>()(id.val); }
};
template <>
struct std::hash<Kelvrin::Crafting::ItemStack> {
    std::size_t operator()(const Kelvrin::Crafting::ItemStack& s) const noexcept { return s.Hash(); }
};

// Settings read identifiers exactly as 64-bit integers, and quantities as 32-bit ones.
template <>
struct engine::FieldCodec<Kelvrin::Crafting::RuntimeID> {
    static constexpr const char* EXPECTED = "a whole number";
    static bool Load(Kelvrin::Crafting::RuntimeID& v, const Json& j, FieldContext& ctx) {
        return FieldCodec<std::int64_t>::Load(v.val, j, ctx);
    }
    static Json Print(const Kelvrin::Crafting::RuntimeID& v) { return Json(v.val); }
};
template <>
struct engine::FieldCodec<Kelvrin::Crafting::Quantity> {
    static constexpr const char* EXPECTED = "a whole number";
    static bool Load(Kelvrin::Crafting::Quantity& v, const Json& j, FieldContext& ctx) {
        return FieldCodec<std::int32_t>::Load(v.Value, j, ctx);
    }
    static Json Print(const Kelvrin::Crafting::Quantity& v) { return Json(v.Value); }
};
