#pragma once
// City scenery kit: blinking emissive lights, mechanism parts that open and close together on
// one global switch, rotating and waving parts, and straight-ahead traffic spawned at points
// and removed far away. Each piece runs from the engine's callbacks on the object it sits on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace props {

class TCTraffic;

class TCFlash : public engine::Component {
public:
    enum class SwitchMode { simple, multi, broken, stat };

    bool IsActive = false;
    engine::Color MaxBright = engine::Color::white();
    int BoostBright = 10;
    float SwitchTime = 0.1f;
    SwitchMode SwitchModes = SwitchMode::simple;
    int MatId = 1;
    int mode = 0;
    int count = 0;

    static void Describe(engine::Settings<TCFlash>& s);
    void Awake() override;
    void Start() override;
    // One light step: writes the material's "_EmissionColor" for the mode.
    void ColorSwitch();
    // The material it writes (null when it found none).
    engine::Material* material() const;

private:
    engine::Routine EveryFrame(float firstDelay);
    engine::Ref<engine::Renderer> renderer;
};

// The global mechanism switch.
class TCMechStatic : public engine::Component {
public:
    static bool ChangeCurrentState;
    static void Describe(engine::Settings<TCMechStatic>&) {}
};

class TCMechController : public engine::Component {
public:
    static void Describe(engine::Settings<TCMechController>&) {}
    static void RegisterMessages(engine::MessageTable& table) { table.Add("Transformation", &TCMechController::Transformation); }
    void Transformation();
};

class TCMechInitState : public engine::Component {
public:
    enum class StructureState { Opened, Closed };
    StructureState _StructureState = StructureState::Opened;
    static void Describe(engine::Settings<TCMechInitState>& s);
};

class TCMechPartSlave : public engine::Component {
public:
    engine::Ref<TCMechInitState> _TCMechInitState; // its own object's when not set
    engine::Ref<engine::Animator> _Animator;       // its own object's when not set
    bool NextState = false;
    bool PrevState = false;

    static void Describe(engine::Settings<TCMechPartSlave>& s);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Switch();
    engine::RoutineHandle running;
};

class TCRotater : public engine::Component {
public:
    bool x = false, y = false, z = false;
    float Speed = 0;
    std::vector<engine::Ref<engine::GameObject>> Rotate;

    static void Describe(engine::Settings<TCRotater>& s);
    void Update() override;
};

// Rocks its object about x and z. The y angle is kept at the one it started with.
class TCWave : public engine::Component {
public:
    float FrontWave = 0.5f;
    float SideWave = 1.0f;
    float scatter = 0;

    static void Describe(engine::Settings<TCWave>& s);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float startTime = 0;
    float yAngle = 0;
};

class TCTraffic : public engine::Component {
public:
    int MaxVehicleCount = 50;
    float MinSpawnInterval = 0.3f;
    float MaxSpawnInterval = 1.3f;
    float MaxStartScatter = 3;
    std::vector<engine::AssetRef<engine::Template>> Vehicle;
    float CarLineSpeedVarMin = -5;
    float CarLineSpeedVarMax = 15;
    int VehicleCount = 0;
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;
    bool locked = false;
    std::vector<float> CarSpeedVariations;
    engine::Ref<engine::GameObject> VehicleContainer;

    static void Describe(engine::Settings<TCTraffic>& s);
    void Awake() override;
    void Start() override;
    // One spawn pass (the routine calls it after each wait); false when traffic stopped for good.
    bool SpawnPass();

private:
    engine::Routine Spawning();
    float NextInterval() const;
};

class TCVehicle : public engine::Component {
public:
    float CarSpeed = 5;
    float CarLife = 900;
    engine::Ref<TCTraffic> _TCTrafficLinked;
    engine::Vector3 StartPosition;

    static void Describe(engine::Settings<TCVehicle>& s);
    void Start() override;
    void Update() override;
    // True when Self and Target are more than Radius apart along x or z (y is ignored).
    static bool FastDistance(engine::Vector3 self, engine::Vector3 target, float radius);

private:
    bool warned = false;
};

class TCDocumentation : public engine::Component {
public:
    static void Describe(engine::Settings<TCDocumentation>&) {}
};

} // namespace props
