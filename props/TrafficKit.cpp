/*
 * Runs the scenery from engine callbacks: Start prepares a component, then Update, a repeating
 * call or a routine moves it on. Lights step an emission colour through a pattern, and mechanism
 * parts watch one static flag and answer a flip after a random delay. Traffic and its cars share a
 * count: a spawn pass raises it for a car it creates, and the car lowers it through its link when
 * it has gone far enough to be destroyed.
 */
#include "props/TrafficKit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "props/PropsRandom.h"

namespace props {

using engine::Color;
using engine::Vector3;

void TCFlash::Describe(engine::Settings<TCFlash>& s) {
    s.Field("IsActive", &TCFlash::IsActive, false);
    s.Field("MaxBright", &TCFlash::MaxBright, Color::white());
    s.Field("BoostBright", &TCFlash::BoostBright, 10);
    s.Field("SwitchTime", &TCFlash::SwitchTime, 0.1f);
    s.Field("SwitchModes", &TCFlash::SwitchModes, SwitchMode::simple).Names({"simple", "multi", "broken", "stat"});
    s.Field("MatId", &TCFlash::MatId, 1);
    s.Field("mode", &TCFlash::mode, 0);
    s.Field("count", &TCFlash::count, 0);
}

void TCFlash::Awake() { ReseedFromClock(); }

// The renderer reference is stored after the checks pass, so an inactive or rejected light keeps
// it empty, material() returns null and no stepping is scheduled.
void TCFlash::Start() {
    if (!IsActive) return;
    engine::Renderer* r = GetComponent<engine::Renderer>();
    if (!r) {
        engine::Log::Error("TCFlash on '" + gameObject().name + "': no renderer; the light does not flash");
        return;
    }
    if (MatId < 0 || MatId >= r->materialCount()) {
        engine::Log::Error("TCFlash on '" + gameObject().name + "': material " + std::to_string(MatId) + " is past the renderer's " +
                           std::to_string(r->materialCount()) + "; the light does not flash");
        return;
    }
    renderer = engine::Ref<engine::Renderer>(r);
    r->material(MatId); // its own copy, so the other lights keep their colour
    const float k = static_cast<float>(BoostBright);
    // The boost is written back into MaxBright, so after Start the field holds the boosted colour,
    // alpha included. A red of 0.1 with a boost of 10 becomes 1.0. Running this twice would boost
    // twice.
    MaxBright = Color(MaxBright.r * k, MaxBright.g * k, MaxBright.b * k, MaxBright.a * k);
    // The random first delay puts lights that start together at different points of their pattern.
    const float first = engine::Random::Range(0.07f, 0.95f);
    if (SwitchTime > 0) InvokeRepeating(&TCFlash::ColorSwitch, first, SwitchTime);
    else StartCoroutine(EveryFrame(first)); // no period: once a frame, never a tight loop
}

// Stands in for InvokeRepeating when SwitchTime is zero or less. The NextFrame wait inside the
// loop is what hands control back to the engine; without it the loop would not end.
engine::Routine TCFlash::EveryFrame(float firstDelay) {
    co_await engine::WaitForSeconds(firstDelay);
    while (true) {
        ColorSwitch();
        co_await engine::NextFrame{};
    }
}

engine::Material* TCFlash::material() const {
    engine::Renderer* r = renderer.Get();
    return r ? r->material(MatId) : nullptr;
}

// Picks one colour from mode and count, advances them, then writes the material. The state moves
// on even when there is no material to write to.
void TCFlash::ColorSwitch() {
    const Color black(0, 0, 0, 1);
    const Color half(MaxBright.r * 0.5f, MaxBright.g * 0.5f, MaxBright.b * 0.5f, MaxBright.a * 0.5f);
    const Color full = MaxBright;
    Color out = full;
    auto multiStep = [&] {
        // Advances before choosing, so from mode 0 the first three steps give half, full, black.
        mode = (mode + 1) % 3;
        return mode == 0 ? black : (mode == 1 ? half : full);
    };
    switch (SwitchModes) {
    case SwitchMode::simple:
        // Starting from mode 0 this gives full, then black, and so on. A configured mode other
        // than 1 also starts with full.
        out = mode == 1 ? black : full;
        mode = mode == 1 ? 0 : 1;
        break;
    case SwitchMode::multi: out = multiStep(); break;
    case SwitchMode::broken:
        // Counts 0 to 9 flicker, 10 to 19 hold half and 20 to 50 hold full. The ten flickers move
        // mode on by 10 % 3 = 1 and the holds leave it alone, so a cycle begun at mode 0 starts
        // with half and the next one starts with full.
        if (count <= 9) out = multiStep();
        else if (count <= 19) out = half;
        else out = full;
        // Wraps after the step taken at 50, which makes the cycle 51 steps long.
        count = count >= 50 ? 0 : count + 1;
        break;
    case SwitchMode::stat: out = full; break;
    }
    if (engine::Material* m = material()) m->SetColor("_EmissionColor", out);
}

// One flag for the whole process, so it outlives a scene. Its value has no meaning as open or
// closed; parts react to its change.
bool TCMechStatic::ChangeCurrentState = false;

// Two flips before a part's next Update cancel out, because the part compares values and does not
// count presses.
void TCMechController::Transformation() { TCMechStatic::ChangeCurrentState = !TCMechStatic::ChangeCurrentState; }

void TCMechInitState::Describe(engine::Settings<TCMechInitState>& s) {
    s.Field("_StructureState", &TCMechInitState::_StructureState, StructureState::Opened).Names({"Opened", "Closed"});
}

void TCMechPartSlave::Describe(engine::Settings<TCMechPartSlave>& s) {
    s.Field("_TCMechInitState", &TCMechPartSlave::_TCMechInitState);
    s.Field("_Animator", &TCMechPartSlave::_Animator);
    s.Field("NextState", &TCMechPartSlave::NextState, false);
    s.Field("PrevState", &TCMechPartSlave::PrevState, false);
}

void TCMechPartSlave::Awake() { ReseedFromClock(); }

void TCMechPartSlave::Start() {
    if (!_Animator) _Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!_TCMechInitState) _TCMechInitState = engine::Ref<TCMechInitState>(GetComponent<TCMechInitState>());
    // With no init state found, the part counts as opened.
    const bool closed = _TCMechInitState && _TCMechInitState->_StructureState == TCMechInitState::StructureState::Closed;
    if (engine::Animator* a = _Animator.Get()) a->Play(closed ? "Base Layer.Move" : "Base Layer.Back", 0, 1.0f);
    else engine::Log::Warning("TCMechPartSlave on '" + gameObject().name + "': no animator; the part does not move");
    // NextState is the pose last asked for: true plays Back, false plays Move. A closed part
    // starts with false, so its first flip asks for Back.
    NextState = !closed;
    // Takes the flag as it stands, so flips made before this part started do not move it.
    PrevState = TCMechStatic::ChangeCurrentState;
}

void TCMechPartSlave::Update() {
    if (TCMechStatic::ChangeCurrentState == PrevState) return;
    // Drops a switch still waiting out its delay, so two quick presses leave one pending
    // cross-fade, toward the pose held before both.
    if (running) StopCoroutine(running);
    NextState = !NextState;
    PrevState = TCMechStatic::ChangeCurrentState;
    running = StartCoroutine(Switch());
}

engine::Routine TCMechPartSlave::Switch() {
    // Each part draws its own delay of up to 1.5 seconds, so parts sharing the flag do not move in
    // unison. NextState is read after the wait.
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 1.5f));
    if (engine::Animator* a = _Animator.Get()) a->CrossFade(NextState ? "Base Layer.Back" : "Base Layer.Move", 0.1f);
}

void TCRotater::Describe(engine::Settings<TCRotater>& s) {
    s.Field("x", &TCRotater::x, false);
    s.Field("y", &TCRotater::y, false);
    s.Field("z", &TCRotater::z, false);
    s.Field("Speed", &TCRotater::Speed, 0.0f);
    s.Field("Rotate", &TCRotater::Rotate);
}

void TCRotater::Update() {
    // Scaling by the frame time makes Speed an angle per second whatever the frame rate: 90 for
    // two seconds turns a part by 180 degrees.
    const float step = Speed * world().time.deltaTime;
    for (const auto& r : Rotate) {
        engine::GameObject* o = r.Get();
        // A listed object that is gone is passed over and the others keep turning.
        if (!o) continue;
        if (x) o->transform().Rotate(Vector3::right(), step);
        if (y) o->transform().Rotate(Vector3::up(), step);
        if (z) o->transform().Rotate(Vector3::forward(), step);
    }
}

void TCWave::Describe(engine::Settings<TCWave>& s) {
    s.Field("FrontWave", &TCWave::FrontWave, 0.5f);
    s.Field("SideWave", &TCWave::SideWave, 1.0f);
    s.Field("scatter", &TCWave::scatter, 0.0f);
}

void TCWave::Awake() { ReseedFromClock(); }

void TCWave::Start() {
    // Replaces whatever scatter was configured. It shifts both rates, to between 2.3 and 3.3 for
    // the front wave and between 2.9 and 3.9 for the side wave, so neighbouring objects drift out
    // of step.
    scatter = engine::Random::Range(-0.5f, 0.5f);
    startTime = world().time.time;
    yAngle = transform().localEulerAngles().y;
}

void TCWave::Update() {
    // The pose is computed from elapsed time, not added up frame by frame, so it cannot drift and
    // stays within plus or minus FrontWave and SideWave. At time zero both sines are zero.
    const float t = world().time.time - startTime;
    transform().localRotation = engine::Quaternion::Euler(FrontWave * std::sin(t * (2.8f + scatter)), yAngle,
                                                          SideWave * std::sin(t * (3.4f + scatter)));
}

void TCTraffic::Describe(engine::Settings<TCTraffic>& s) {
    s.Field("MaxVehicleCount", &TCTraffic::MaxVehicleCount, 50);
    s.Field("MinSpawnInterval", &TCTraffic::MinSpawnInterval, 0.3f);
    s.Field("MaxSpawnInterval", &TCTraffic::MaxSpawnInterval, 1.3f);
    s.Field("MaxStartScatter", &TCTraffic::MaxStartScatter, 3.0f);
    s.Field("Vehicle", &TCTraffic::Vehicle);
    s.Field("CarLineSpeedVarMin", &TCTraffic::CarLineSpeedVarMin, -5.0f);
    s.Field("CarLineSpeedVarMax", &TCTraffic::CarLineSpeedVarMax, 15.0f);
    s.Field("VehicleCount", &TCTraffic::VehicleCount, 0);
    s.Field("locked", &TCTraffic::locked, false);
}

// The direct children at this moment become the spawn points; children added later are not picked
// up. Having none locks traffic before Start runs.
void TCTraffic::Awake() {
    SpawnPoints.clear();
    for (std::size_t i = 0; i < transform().childCount(); ++i)
        SpawnPoints.emplace_back(&transform().GetChild(i).gameObject());
    if (SpawnPoints.empty()) {
        engine::Log::Info(" <color=yellow> No spawn points! </color>");
        locked = true;
    }
}

float TCTraffic::NextInterval() const { return engine::Random::Range(MinSpawnInterval, MaxSpawnInterval); }

void TCTraffic::Start() {
    ReseedFromClock();
    VehicleContainer = engine::Ref<engine::GameObject>(&world().CreateObject("VehicleContainer"));
    if (!locked) {
        // One speed offset per spawn point, drawn once, so cars from the same point share it. The
        // indexes must match SpawnPoints.
        CarSpeedVariations.clear();
        for (std::size_t i = 0; i < SpawnPoints.size(); ++i)
            CarSpeedVariations.push_back(engine::Random::Range(CarLineSpeedVarMin, CarLineSpeedVarMax));
    }
    // Also started when locked; the first pass then returns false and ends the routine.
    StartCoroutine(Spawning());
}

engine::Routine TCTraffic::Spawning() {
    while (true) {
        // A zero interval still waits for the next frame (waits never end in the frame they began).
        co_await engine::WaitForSeconds(NextInterval());
        if (!SpawnPass()) co_return;
    }
}

bool TCTraffic::SpawnPass() {
    if (locked) return false;
    if (Vehicle.empty()) {
        engine::Log::Error("TCTraffic on '" + gameObject().name + "': no vehicle templates; traffic stops");
        locked = true;
        return false;
    }
    // The count is tested once per pass, so a pass may overshoot by the spawn points less one.
    if (VehicleCount >= MaxVehicleCount) return true;
    for (std::size_t i = 0; i < SpawnPoints.size(); ++i) {
        engine::GameObject* point = SpawnPoints[i].Get();
        if (!point) continue;
        // The index relies on the integer Range leaving out its upper bound: three templates need
        // 0 to 2.
        const auto& pick = Vehicle[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Vehicle.size())))];
        if (!pick) {
            engine::Log::Error("TCTraffic on '" + gameObject().name + "': vehicle template '" + pick.Name() + "' is missing; skipped");
            continue;
        }
        const auto u = engine::Random::InsideUnitSphere();
        // The scatter is a sphere, so a car can also start up to MaxStartScatter above or below
        // its point.
        const Vector3 at = point->transform().position() + Vector3(u.x, u.y, u.z) * MaxStartScatter;
        engine::GameObject& car = pick->Instantiate(world(), nullptr, at, point->transform().localRotation);
        auto* vehicle = car.GetComponent<TCVehicle>();
        // Without TCVehicle the object would neither drive off nor lower the count, so one such
        // template stops traffic for good, unlike a missing template, which costs one point its
        // turn.
        if (!vehicle) {
            engine::Log::Warning("<color=yellow>the spawned object '" + car.name + "' has no TCVehicle component</color>");
            locked = true;
            return false;
        }
        vehicle->_TCTrafficLinked = engine::Ref<TCTraffic>(this);
        // Added to the template's own speed: a CarSpeed of 5 with the default offsets of -5 to 15
        // gives 0 to 20.
        vehicle->CarSpeed += i < CarSpeedVariations.size() ? CarSpeedVariations[i] : 0.0f;
        if (engine::GameObject* box = VehicleContainer.Get()) car.transform().SetParent(&box->transform(), true);
        ++VehicleCount;
    }
    return true;
}

void TCVehicle::Describe(engine::Settings<TCVehicle>& s) {
    s.Field("CarSpeed", &TCVehicle::CarSpeed, 5.0f);
    s.Field("CarLife", &TCVehicle::CarLife, 900.0f);
    s.Field("_TCTrafficLinked", &TCVehicle::_TCTrafficLinked);
}

void TCVehicle::Start() { StartPosition = transform().position(); }

// Tests a square, not a circle, and strictly: with radius 900 an offset of 900 on both axes is
// still inside, though the straight distance is about 1273.
bool TCVehicle::FastDistance(Vector3 self, Vector3 target, float radius) {
    return std::abs(self.x - target.x) > radius || std::abs(self.z - target.z) > radius;
}

void TCVehicle::Update() {
    transform().SetPosition(transform().position() + transform().forward() * (CarSpeed * world().time.deltaTime));
    if (!FastDistance(transform().position(), StartPosition, CarLife)) return;
    // The count must drop before the car goes, or the cap would fill with cars that no longer
    // exist.
    if (TCTraffic* t = _TCTrafficLinked.Get()) {
        --t->VehicleCount;
    } else if (!warned) {
        // Keeps the warning to one if Update runs again before the destroy takes effect.
        warned = true;
        engine::Log::Warning("TCVehicle '" + gameObject().name + "' belongs to no traffic; no count to lower");
    }
    engine::Object::Destroy(gameObject());
}

} // namespace props
