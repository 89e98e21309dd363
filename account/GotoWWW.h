#pragma once
// The website button: opens _website in the system browser (http and https only).
#include "engine/core/Component.h"
#include "engine/scene/HandleCodecs.h"

#include <string>

class GotoWWW : public engine::Component {
public:
    static void Describe(engine::Settings<GotoWWW>& s) { s.Field("_website", &GotoWWW::_website, std::string()); }
    static void RegisterMessages(engine::MessageTable& table) { table.Add("OpenWWW", &GotoWWW::OpenWWW); }

    void OpenWWW();

    std::string _website;
};
