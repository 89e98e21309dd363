/*
 * Ties the props' component classes to the names that scene files use in "type", so that a scene
 * loader with this registry can create them. It has to run before a scene with props is loaded.
 */
#include "props/PropsComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "props/Decorative.h"
#include "props/Presenter.h"
#include "props/TrafficKit.h"

// A new component needs a line here. The string, not the class name, is what scenes match:
// changing "LightFlicker" would break scenes that contain {"type": "LightFlicker"}, while renaming
// the class alone would not.
void RegisterPropsComponents(engine::TypeRegistry& types) {
    using namespace props;
    types.AddComponent<TCFlash>("TCFlash");
    types.AddComponent<TCMechController>("TCMechController");
    types.AddComponent<TCMechStatic>("TCMechStatic");
    types.AddComponent<TCMechInitState>("TCMechInitState");
    types.AddComponent<TCMechPartSlave>("TCMechPartSlave");
    types.AddComponent<TCRotater>("TCRotater");
    types.AddComponent<TCWave>("TCWave");
    types.AddComponent<TCTraffic>("TCTraffic");
    types.AddComponent<TCVehicle>("TCVehicle");
    types.AddComponent<TCDocumentation>("TCDocumentation");
    types.AddComponent<FloatingSway>("FloatingSway");
    types.AddComponent<SimpleBounceRot>("SimpleBounceRot");
    types.AddComponent<CamCullDissolve>("CamCullDissolve");
    types.AddComponent<LightFlicker>("LightFlicker");
    types.AddComponent<SimpleRotateObject>("SimpleRotateObject");
    types.AddComponent<ShowRoom>("ShowRoom");
    types.AddComponent<LipSync>("LipSync");
    types.AddComponent<Woman>("Woman");
    types.AddComponent<MoveAnimation>("MoveAnimation");
    types.AddComponent<NumberController>("NumberController");
}
