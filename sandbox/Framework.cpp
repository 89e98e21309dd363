/*
 * Supplies random identifiers, their display text, stack hashing and the two insertion helpers.
 * Random() and SeedRandom() share one generator, which seeds itself from the system on first use.
 * The helpers work through the IInsert contract alone, so they serve any holder of items.
 */
#include "sandbox/Framework.h"

#include <random>

#include "engine/log/Log.h"

namespace Kelvrin::Crafting {

std::weak_ptr<const std::unordered_map<std::int64_t, std::string>> RuntimeID::SettableStaticNameLookup;

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
} // namespace

RuntimeID RuntimeID::Random() {
    std::uniform_int_distribution<std::int64_t> all(INT64_MIN, INT64_MAX);
    for (;;) {
        const std::int64_t v = all(Generator());
        // Drawing again, instead of shifting a reserved value, keeps the remaining values equally
        // likely.
        if (v != 0 && v != -1 && v != -2) return RuntimeID{v};
    }
}

void RuntimeID::SeedRandom(std::uint64_t seed) { Generator().seed(seed); }

std::string RuntimeID::ToString() const {
    // lock() keeps the table alive during the lookup. When the table is gone or lacks the
    // identifier, the bare number is returned.
    if (auto names = SettableStaticNameLookup.lock()) {
        auto it = names->find(val);
        if (it != names->end()) return it->second + "(" + std::to_string(val) + ")";
    }
    return std::to_string(val);
}

std::size_t ItemStack::Hash() const {
    // Equal stacks hash alike: every empty stack is the default one.
    if (quantity.Value == 0) return 0;
    return (std::hash<std::int64_t>()(itemID.val) * 397) ^ std::hash<std::int32_t>()(quantity.Value);
}

ItemStack InsertCompletely(IInsert& target, ItemStack stack) {
    ItemStack remainder = target.InsertPossible(stack);
    if (!remainder.IsEmpty())
        engine::Log::Error("Unable to insert " + stack.ToString() + " completely. Remainder was " + remainder.ToString());
    return remainder;
}

bool CanInsertCompletely(const IInsert& target, ItemStack stack) { return target.RemainderIfInserted(stack).IsEmpty(); }

} // namespace Kelvrin::Crafting
