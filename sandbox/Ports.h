#pragma once
// Belts and ports: the belt push, ports that pair up when two compatible ones lie on top of each
// other, the process-wide port manager, port groups, and the item ports that move items across a
// connection on a timer.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collision.h"
#include "sandbox/Gathering.h"

namespace Kelvrin::Crafting::Placement {

// Kinds name each other (often both ways), so ConnectsTo holds asset names, looked up on first
// use rather than while the asset itself is still loading.
struct PortIdentifier : KelvrinObject {
    std::vector<std::string> ConnectsTo;
    // The kinds this one connects to: set by code, or filled from ConnectsTo on first use.
    std::vector<const PortIdentifier*> Links;
    const std::vector<const PortIdentifier*>& Kinds() const;
    static void Describe(engine::Settings<PortIdentifier>& s);

private:
    mutable bool resolved = false;
    // Weak: kinds that list each other would otherwise keep each other alive for ever. The
    // resources that loaded them hold them while ports use them.
    mutable std::vector<std::weak_ptr<PortIdentifier>> held;
};

class ConnectorPort;

class ConveyorBeltMovement : public KelvrinMono {
public:
    static void Describe(engine::Settings<ConveyorBeltMovement>& s);
    float Speed = 2;
    float Friction = 1;
    engine::Ref<engine::GameObject> PointA;
    engine::Ref<engine::GameObject> PointB;
    bool ReverseA = false;
    bool ReverseB = false;

    // The velocity change the belt gives a body whose velocity at contact point c is v0.
    engine::Vector3 PushAt(engine::Vector3 c, engine::Vector3 v0) const;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionEnter(const engine::Collision& collision) override { OnCollisionStay(collision); }
    void RemapReferences(const engine::ObjectRemap& remap) override {
        remap(PointA);
        remap(PointB);
    }
};

class ConnectorPort : public KelvrinMono, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<ConnectorPort>& s);
    engine::EventList<ConnectorPort*> OnConnected;
    engine::EventList<> OnDisconnected;
    engine::AssetRef<PortIdentifier> type;

    engine::Vector3 Position() const { return transform().position(); }
    engine::Quaternion Rotation() const { return transform().rotation(); }
    const PortIdentifier* Type() const { return type.Get(); }
    void NotifyConnect(ConnectorPort* other);
    void AddConnectionCondition(std::function<bool(ConnectorPort&)> condition) { conditions.push_back(std::move(condition)); }
    bool CanConnectToMatching(ConnectorPort& other) const;
    void MarkIsVisualization() override { SetEnabled(false); }
    void DisconnectPort();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    ConnectorPort() = default;
    ConnectorPort(const ConnectorPort& o) : KelvrinMono(o), OnConnected(o.OnConnected), OnDisconnected(o.OnDisconnected), type(o.type) {}

private:
    std::vector<std::function<bool(ConnectorPort&)>> conditions;
};

// Process-wide tables of open ports by kind and closed pairs. Main thread only.
class PortManager {
public:
    static constexpr float ANGLE_WEIGHTING = 1.0f / 180.0f;
    static constexpr float CONNECT_DISTANCE = 0.1f;
    static void Init();
    static void RegisterPort(ConnectorPort& port);
    static void UnregisterPort(ConnectorPort& port);
    static void DisconnectPort(ConnectorPort& port, bool reopen);
    static bool IsConnected(const ConnectorPort& port);
    static ConnectorPort* GetConnected(const ConnectorPort& port);
    static std::vector<ConnectorPort*> EnumeratePotentialConnections(const ConnectorPort& port);
    static ConnectorPort* GetNearestWhere(const ConnectorPort& port, const std::function<bool(ConnectorPort&)>& condition);
    static bool TryConnectToNearest(ConnectorPort& port, const std::function<bool(ConnectorPort&)>& condition);
    static bool TryConnectPorts(ConnectorPort& a, ConnectorPort& b);
    static bool AreCompatibleIfMatched(ConnectorPort& a, ConnectorPort& b);
    static std::size_t openCount();
};

class ConnectorPortGroup : public KelvrinMono {
public:
    static void Describe(engine::Settings<ConnectorPortGroup>& s);
    engine::EventList<ConnectorPort*> OnConnected;
    engine::EventList<> OnDisconnected;
    void Awake() override;
    void HandleConnected(ConnectorPort* port);
    void HandleDisconnected();

    ConnectorPortGroup() = default;
    ConnectorPortGroup(const ConnectorPortGroup& o) : KelvrinMono(o), OnConnected(o.OnConnected), OnDisconnected(o.OnDisconnected) {}

private:
    std::vector<engine::Ref<ConnectorPort>> childPorts;
    std::vector<engine::ScopedConnection> subscriptions;
};

template <class T = ItemStack>
class SimpleStackTransfer {
public:
    SimpleStackTransfer(ISlot& source, IInsert& destination) : _source(&source), _destination(&destination) {}
    bool CanTransfer(Quantity amount) const { return CanInsertCompletely(*_destination, _source->Peek(amount)); }
    T TransferPossible(Quantity amount) {
        const ItemStack peek = _source->Peek(amount);
        const ItemStack remainder = _destination->RemainderIfInserted(peek);
        const ItemStack moved = _source->ExtractAmount(peek.quantity - remainder.quantity);
        if (!moved.IsEmpty()) InsertCompletely(*_destination, moved);
        return moved;
    }

private:
    ISlot* _source;
    IInsert* _destination;
};

class TransferPort : public KelvrinMono {
public:
    static void Describe(engine::Settings<TransferPort>& s);
    engine::Ref<ItemSlotComponent> ExtractFrom;
    int TransferAmount = 1;
    float TransferInterval = 0.5f;
    bool ErrorOnNonTransferableConnected = false;
    engine::EventList<ItemStack> TransferEvent;
    engine::EventList<> OnSourceEmpty;
    engine::EventList<> OnDestinationFull;

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::ObjectRemap& remap) override { remap(ExtractFrom); }

    TransferPort() = default;
    TransferPort(const TransferPort& o)
        : KelvrinMono(o), ExtractFrom(o.ExtractFrom), TransferAmount(o.TransferAmount), TransferInterval(o.TransferInterval),
          ErrorOnNonTransferableConnected(o.ErrorOnNonTransferableConnected), TransferEvent(o.TransferEvent),
          OnSourceEmpty(o.OnSourceEmpty), OnDestinationFull(o.OnDestinationFull) {}

private:
    void Connected(ConnectorPort* other);
    IInsert* Destination() const;
    engine::Ref<ConnectorPort> port;
    engine::Ref<engine::GameObject> otherObject;
    engine::ScopedConnection onConnect, onDisconnect;
    float time = 0;
};

class ReceiverPort : public KelvrinMono, public IInsert {
public:
    static void Describe(engine::Settings<ReceiverPort>& s);
    engine::Ref<ItemSlotComponent> InsertInto;
    ItemStack RemainderIfInserted(ItemStack stack) const override {
        return InsertInto ? InsertInto->RemainderIfInserted(stack) : stack;
    }
    ItemStack InsertPossible(ItemStack stack) override { return InsertInto ? InsertInto->InsertPossible(stack) : stack; }
    void RemapReferences(const engine::ObjectRemap& remap) override { remap(InsertInto); }
};

} // namespace Kelvrin::Crafting::Placement
