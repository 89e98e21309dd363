#pragma once
// The war-zone screen, an early stage of a troop feature: it logs the service's hour when it
// starts and can build the troop record (not sent yet).
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "services/backend/ClientModels.h"

namespace engine {
template <class T>
class Settings;
}

class WarZone : public engine::Component {
public:
    static void Describe(engine::Settings<WarZone>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;

    void GetCurrentTime();
    // The troop record as an update request; the caller decides whether to send it.
    backend::UpdateUserDataRequest SaveState() const;
    void UpgradeKilOcagi() {}
    void GetState() {}

    int hour = 0;
    int minute = 0;
    int ReaminingTime = 0;
};
