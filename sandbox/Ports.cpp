/*
 * Pushes bodies along belts, pairs ports into connections and moves items across those connections
 * on a timer. Ports enter and leave the manager's tables as they are enabled and disabled, so
 * switching a component on or off is what opens, closes or breaks a connection. A pairing is
 * written to the tables first and then announced through each port's events. Port groups and
 * transfer ports listen to those events: a group switches its other ports off while one is
 * connected, and a transfer port runs its timer only while its port has a partner.
 */
#include "sandbox/Ports.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/HandleCodecs.h"

namespace Kelvrin::Crafting::Placement {

using engine::Quaternion;
using engine::Vector3;

void PortIdentifier::Describe(engine::Settings<PortIdentifier>& s) { s.Field("ConnectsTo", &PortIdentifier::ConnectsTo); }

// Looks the names up once. The flag is set before the loop, so a name that fails is reported a
// single time and not tried again. Links set by code stay in front of the ones found here.
const std::vector<const PortIdentifier*>& PortIdentifier::Kinds() const {
    if (!resolved && !ConnectsTo.empty()) {
        resolved = true;
        auto& self = const_cast<PortIdentifier&>(*this);
        engine::Resources* r = engine::Resources::Current();
        for (const std::string& name : ConnectsTo) {
            auto kind = r ? r->Get<PortIdentifier>(name) : nullptr;
            if (!kind) {
                engine::Log::Error("port kind '" + name + "' is not a PortIdentifier; it is left out");
                continue;
            }
            held.push_back(kind);
            self.Links.push_back(kind.get());
        }
    }
    return Links;
}

// ---- belt --------------------------------------------------------------------------------

void ConveyorBeltMovement::Describe(engine::Settings<ConveyorBeltMovement>& s) {
    // The third argument repeats the member's initial value in the header, so change both
    // together.
    s.Field("Speed", &ConveyorBeltMovement::Speed, 2.0f);
    s.Field("Friction", &ConveyorBeltMovement::Friction, 1.0f);
    s.Field("PointA", &ConveyorBeltMovement::PointA);
    s.Field("PointB", &ConveyorBeltMovement::PointB);
    s.Field("ReverseA", &ConveyorBeltMovement::ReverseA, false);
    s.Field("ReverseB", &ConveyorBeltMovement::ReverseB, false);
}

namespace {
// Turns a towards b by the fraction t of the angle between them; exactly opposite directions
// turn about an axis at right angles to a, so the result is never NaN.
Vector3 SafeSlerp(Vector3 a, Vector3 b, float t) {
    a = a.normalized();
    b = b.normalized();
    // A zero vector has no direction to turn, so the other input is returned; if both are zero the
    // result is zero.
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f) return a.sqrMagnitude() > 0 ? a : b;
    const float angle = Vector3::Angle(a, b);
    if (angle < 1e-4f) return a;
    Vector3 axis = Vector3::Cross(a, b);
    // Parallel vectors give no usable cross product. Up serves as the helper unless a itself
    // points along up, and then right does.
    if (axis.sqrMagnitude() < 1e-10f) {
        axis = Vector3::Cross(a, Vector3::up());
        if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::Cross(a, Vector3::right());
    }
    return Quaternion::AngleAxis(angle * t, axis.normalized()) * a;
}
} // namespace

// Blends the end directions by how far along the belt the contact lies, then returns the share of
// the velocity error that Friction allows. A contact 1 unit along a 4 unit belt gives t = 0.25.
// With Speed 2, Friction 0.5 and a body already moving at 0.5 along the belt, the change is (2 -
// 0.5) * 0.5 = 0.75.
Vector3 ConveyorBeltMovement::PushAt(Vector3 c, Vector3 v0) const {
    engine::GameObject* a = PointA.Get();
    engine::GameObject* b = PointB.Get();
    if (!a || !b) return Vector3();
    const Vector3 A = a->transform().position(), B = b->transform().position();
    const float L = (B - A).magnitude();
    float t = 0;
    // When the end points coincide there is no axis to divide by; t stays 0 and PointA's direction
    // is used.
    if (L > 0.00001f) {
        const Vector3 d = (B - A) / L;
        t = std::min(std::fabs(Vector3::Dot(c - A, d)) / L, 1.0f);
    }
    Vector3 fa = a->transform().forward(), fb = b->transform().forward();
    if (ReverseA) fa = fa * -1.0f;
    if (ReverseB) fb = fb * -1.0f;
    const Vector3 u = SafeSlerp(fa, fb, t);
    return (u * Speed - v0) * Friction;
}

void ConveyorBeltMovement::OnCollisionStay(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody;
    if (!body || body->isKinematic || collision.contacts.empty()) return;
    const Vector3 c = collision.contacts[0].point;
    // Corrected at the centre of mass against the body's own velocity: a full correction applied
    // off-centre also spins the body, and the spin feeds back into the next step's correction.
    body->AddForce(PushAt(c, body->velocity), engine::ForceMode::VelocityChange);
}

// ---- ports -------------------------------------------------------------------------------

namespace {
// A connected pair has two entries in closedPorts, one from each side, and both must be added and
// erased together. openPorts is keyed by a port's own kind, not by the kinds it connects to. Both
// hold plain pointers, so a port has to be unregistered before it is destroyed.
struct Tables {
    std::unordered_map<const ConnectorPort*, ConnectorPort*> closedPorts;
    std::unordered_map<const PortIdentifier*, std::vector<ConnectorPort*>> openPorts;
};
Tables& T() {
    static Tables tables;
    return tables;
}
// Searches under the port's present kind, so the kind must not change while the port is listed.
void RemoveOpen(ConnectorPort& port) {
    if (!port.Type()) return;
    auto it = T().openPorts.find(port.Type());
    if (it == T().openPorts.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &port), list.end());
}
} // namespace

void ConnectorPort::Describe(engine::Settings<ConnectorPort>& s) {
    // "type" names the component in a document, so the port kind is written "portType".
    s.Field("portType", &ConnectorPort::type);
    s.Field("OnDisconnected", &ConnectorPort::OnDisconnected);
}

void ConnectorPort::OnEnable() { PortManager::RegisterPort(*this); }
void ConnectorPort::OnDisable() { PortManager::UnregisterPort(*this); }

// RegisterPort has already passed over a port without a kind; disabling it makes that state
// visible.
void ConnectorPort::Start() {
    if (!type) {
        engine::Log::Error("You must specify a PortIdentifier on the ConnectorPort on " + gameObject().name +
                           " for it to function with the PortManager");
        SetEnabled(false);
    }
}

// A null partner means the connection has ended.
void ConnectorPort::NotifyConnect(ConnectorPort* other) {
    if (other) OnConnected.Invoke(other);
    else OnDisconnected.Invoke();
}

// Every condition must accept the other port; with no conditions any port is accepted.
bool ConnectorPort::CanConnectToMatching(ConnectorPort& other) const {
    for (const auto& c : conditions)
        if (c && !c(other)) return false;
    return true;
}

void ConnectorPort::DisconnectPort() { PortManager::DisconnectPort(*this, true); }

// Empties the tables without notifying any port.
void PortManager::Init() {
    T().closedPorts.clear();
    T().openPorts.clear();
}

// Enabling a port twice, or enabling one that is already connected, leaves the lists unchanged.
// ConnectorPortGroup relies on this when it enables the port that has just connected.
void PortManager::RegisterPort(ConnectorPort& port) {
    if (!port.Type() || IsConnected(port)) return;
    auto& list = T().openPorts[port.Type()];
    if (std::find(list.begin(), list.end(), &port) == list.end()) list.push_back(&port);
}

void PortManager::UnregisterPort(ConnectorPort& port) {
    RemoveOpen(port);
    // Passes false for reopen, since a port that is going away must not return to the open list;
    // its partner still can.
    if (IsConnected(port)) DisconnectPort(port, false);
}

void PortManager::DisconnectPort(ConnectorPort& port, bool reopen) {
    auto it = T().closedPorts.find(&port);
    if (it == T().closedPorts.end()) return;
    ConnectorPort* partner = it->second;
    T().closedPorts.erase(it);
    T().closedPorts.erase(partner);
    if (reopen) RegisterPort(port);
    if (partner->isActiveAndEnabled()) RegisterPort(*partner);
    // Listeners run only after both entries are gone and the ports are listed again, so they see
    // the finished state.
    port.NotifyConnect(nullptr);
    partner->NotifyConnect(nullptr);
}

bool PortManager::IsConnected(const ConnectorPort& port) { return T().closedPorts.count(&port) != 0; }

ConnectorPort* PortManager::GetConnected(const ConnectorPort& port) {
    auto it = T().closedPorts.find(&port);
    return it == T().closedPorts.end() ? nullptr : it->second;
}

// Returns a fresh list, so a condition run by GetNearestWhere can change the tables without
// disturbing that loop.
std::vector<ConnectorPort*> PortManager::EnumeratePotentialConnections(const ConnectorPort& port) {
    std::vector<ConnectorPort*> out;
    if (!port.Type()) return out;
    for (const PortIdentifier* kind : port.Type()->Kinds()) {
        auto it = T().openPorts.find(kind);
        if (it == T().openPorts.end()) continue;
        for (ConnectorPort* p : it->second)
            if (p != &port) out.push_back(p);
    }
    return out;
}

ConnectorPort* PortManager::GetNearestWhere(const ConnectorPort& port, const std::function<bool(ConnectorPort&)>& condition) {
    ConnectorPort* best = nullptr;
    float bestScore = 0;
    for (ConnectorPort* c : EnumeratePotentialConnections(port)) {
        if (condition && !condition(*c)) continue;
        // Half a turn weighs as much as one unit of distance. A port 0.05 away but 90 degrees off
        // scores 0.55 and loses to an aligned one 0.08 away, which scores 0.08. On a tie the
        // earlier candidate stays.
        const float score = Vector3::Distance(c->Position(), port.Position()) +
                            Quaternion::Angle(c->Rotation(), port.Rotation()) * ANGLE_WEIGHTING;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

bool PortManager::TryConnectToNearest(ConnectorPort& port, const std::function<bool(ConnectorPort&)>& condition) {
    if (IsConnected(port)) return false;
    ConnectorPort* c = GetNearestWhere(port, condition);
    // A hair of tolerance so that ports laid exactly CONNECT_DISTANCE apart connect.
    if (!c || Vector3::Distance(c->Position(), port.Position()) > CONNECT_DISTANCE + 1e-5f) return false;
    return TryConnectPorts(port, *c);
}

// Checks neither kind nor distance; TryConnectToNearest has settled both before it calls this.
// Both ports are entered as closed and taken off the open lists before either is told.
bool PortManager::TryConnectPorts(ConnectorPort& a, ConnectorPort& b) {
    if (&a == &b || !AreCompatibleIfMatched(a, b) || IsConnected(a) || IsConnected(b)) return false;
    T().closedPorts[&a] = &b;
    T().closedPorts[&b] = &a;
    RemoveOpen(a);
    RemoveOpen(b);
    a.NotifyConnect(&b);
    b.NotifyConnect(&a);
    return true;
}

bool PortManager::AreCompatibleIfMatched(ConnectorPort& a, ConnectorPort& b) {
    return a.CanConnectToMatching(b) && b.CanConnectToMatching(a);
}

std::size_t PortManager::openCount() {
    std::size_t n = 0;
    for (auto& [k, v] : T().openPorts) n += v.size();
    return n;
}

// ---- groups and item ports ---------------------------------------------------------------

void ConnectorPortGroup::Describe(engine::Settings<ConnectorPortGroup>& s) {
    s.Field("OnDisconnected", &ConnectorPortGroup::OnDisconnected);
}

// The listener holds a Ref instead of the raw pointer, and HandleConnected accepts null from it.
void ConnectorPortGroup::Awake() {
    for (ConnectorPort* p : GetComponentsInChildren<ConnectorPort>(true)) {
        childPorts.emplace_back(p);
        engine::Ref<ConnectorPort> ref(p);
        subscriptions.emplace_back(p->OnConnected.AddListener([this, ref](ConnectorPort*) { HandleConnected(ref.Get()); }));
        subscriptions.emplace_back(p->OnDisconnected.AddListener([this] { HandleDisconnected(); }));
    }
}

// Limits the group to one connection: disabling the siblings runs their OnDisable, which takes
// them off the open lists until HandleDisconnected enables them again.
void ConnectorPortGroup::HandleConnected(ConnectorPort* port) {
    if (port) port->SetEnabled(true);
    for (auto& c : childPorts)
        if (c && c.Get() != port) c->SetEnabled(false);
    OnConnected.Invoke(port);
}

void ConnectorPortGroup::HandleDisconnected() {
    for (auto& c : childPorts)
        if (c) c->SetEnabled(true);
    OnDisconnected.Invoke();
}

void TransferPort::Describe(engine::Settings<TransferPort>& s) {
    s.Field("ExtractFrom", &TransferPort::ExtractFrom);
    s.Field("TransferAmount", &TransferPort::TransferAmount, 1).Min(0);
    s.Field("TransferInterval", &TransferPort::TransferInterval, 0.5f).Min(0.01f);
    s.Field("ErrorOnNonTransferableConnected", &TransferPort::ErrorOnNonTransferableConnected, false);
    s.Field("OnSourceEmpty", &TransferPort::OnSourceEmpty);
    s.Field("OnDestinationFull", &TransferPort::OnDestinationFull);
}

void TransferPort::Awake() {
    port = GetComponent<ConnectorPort>();
    if (port) {
        onConnect = port->OnConnected.AddListener([this](ConnectorPort* other) { Connected(other); });
        onDisconnect = port->OnDisconnected.AddListener([this] {
            otherObject.Reset();
            SetEnabled(false);
        });
        // The pairing may have been made before this listener existed, so the present state is
        // asked for as well.
        if (PortManager::IsConnected(*port)) Connected(PortManager::GetConnected(*port));
        else SetEnabled(false);
    } else {
        SetEnabled(false);
    }
}

// Enables the timer even if the other object has no IInsert; Update then finds no destination and
// moves nothing.
void TransferPort::Connected(ConnectorPort* other) {
    otherObject = other ? &other->gameObject() : nullptr;
    if (ErrorOnNonTransferableConnected && !Destination())
        engine::Log::Error("A non transferable was connected to " + gameObject().name);
    SetEnabled(true);
}

IInsert* TransferPort::Destination() const {
    engine::GameObject* o = otherObject.Get();
    return o ? o->GetComponent<IInsert>() : nullptr;
}

void TransferPort::Update() {
    time += world().time.deltaTime;
    if (time <= TransferInterval) return;
    // Subtracting keeps the excess: at an interval of 0.5, a time of 0.6 carries 0.1 forward. A
    // long frame still makes one transfer, and the rest is caught up on later frames.
    time -= TransferInterval;
    ItemSlotComponent* source = ExtractFrom.Get();
    IInsert* destination = Destination();
    if (!source || !destination) return;
    // Taken before the transfer, because the source may be empty afterwards and the destination
    // check still needs a stack to ask about.
    const ItemStack before = source->Peek();
    SimpleStackTransfer<> transfer(*source, *destination);
    // Extracts only what the destination says it will take: if 5 are offered and 2 would remain, 3
    // leave the source.
    const ItemStack moved = transfer.TransferPossible(TransferAmount);
    if (!moved.IsEmpty()) TransferEvent.Invoke(moved);
    if (source->Peek().IsEmpty()) OnSourceEmpty.Invoke();
    if (!before.IsEmpty() && !destination->RemainderIfInserted(before).IsEmpty()) OnDestinationFull.Invoke();
}

// With InsertInto unset, a receiver returns the whole stack as remainder, so a transfer to it
// moves nothing.
void ReceiverPort::Describe(engine::Settings<ReceiverPort>& s) { s.Field("InsertInto", &ReceiverPort::InsertInto); }

} // namespace Kelvrin::Crafting::Placement
