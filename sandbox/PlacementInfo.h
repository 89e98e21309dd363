#pragma once
// What placement passes around: the record one placement attempt is shaped in, the processor
// contracts that shape it, and the keys of the data that processors leave in it. Kept apart from
// the placer so the players can carry out a placement without knowing how it was chosen.
#include <any>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Kelvrin::Crafting {

// A key is the address of one static object: unique, cheap, and never a misspelt string.
struct PlacementKey {
    const char* name;
};

struct PlacementInfo {
    engine::Vector3 InitialPosition; // the pointer point before any processing
    engine::Vector3 Position;
    engine::Quaternion Rotation = engine::Quaternion::identity();
    bool IsValid = true;
    bool Confirmed = false;
    std::map<const PlacementKey*, std::any> genericData;

    void ConfirmPlacement() { Confirmed = true; }
    void SetGenericData(const PlacementKey& key, std::any value) { genericData[&key] = std::move(value); }
    // False when absent; a value of another type logs an error and counts as absent.
    template <class T>
    bool TryGetGenericData(const PlacementKey& key, T& out) const {
        auto it = genericData.find(&key);
        if (it == genericData.end()) return false;
        if (const T* v = std::any_cast<T>(&it->second)) {
            out = *v;
            return true;
        }
        engine::Log::Error(std::string("placement data '") + key.name + "' holds another type");
        return false;
    }
};

class IPlacementProcessor {
public:
    virtual ~IPlacementProcessor() = default;
    virtual void ProcessPlacement(PlacementInfo& info) = 0;
};
class IPlacementPostprocessor {
public:
    virtual ~IPlacementPostprocessor() = default;
    virtual void PostprocessPlacement(PlacementInfo& info) = 0;
};
// Components kept in a placement preview; told so once the preview is made.
class IIncludeInVisualization {
public:
    virtual ~IIncludeInVisualization() = default;
    virtual void MarkIsVisualization() = 0;
};

namespace PlacementKeys {
inline const PlacementKey PlacedItemStack{"PlacedItemStack"};   // ItemStack, quantity 1
inline const PlacementKey PlacedGameObject{"PlacedGameObject"}; // engine::Ref<engine::GameObject>
inline const PlacementKey ConnectedPort{"ConnectedPort"};       // engine::Ref<ConnectorPort> (may be empty)
inline const PlacementKey PlacedObjectIndex{"PlacedObjectIndex"}; // int
} // namespace PlacementKeys

} // namespace Kelvrin::Crafting
