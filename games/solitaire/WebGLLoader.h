#pragma once
// Opens the second scene of its scene group, asynchronously, as soon as it is created.
#include "engine/core/Component.h"

class WebGLLoader : public engine::Component {
public:
    void Awake() override;
};
