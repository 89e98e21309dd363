/*
 * Registers two runner commands that set the fill and failShow switches of the one shared ad
 * network, so a script can steer how later ads behave.
 */
#include "services/ads/AdScriptCommands.h"

#include "engine/scene/ScriptRunner.h"
#include "services/ads/MobileAds.h"

namespace services::ads {
namespace {

// Returns an empty string when the word was understood, otherwise the error text, in which case
// out keeps its value.
std::string Switch(const std::string& word, bool& out) {
    if (word == "on") out = true;
    else if (word == "off") out = false;
    else return "expected on or off, got '" + word + "'";
    return {};
}

} // namespace

void AddAdScriptCommands(engine::ScriptRunner& runner) {
    using Context = engine::ScriptRunner::Context;
    runner.AddCommand({"ads-fill", "ads-fill on|off", 1, 1, false,
                       [](Context& c) { return Switch(c.args[0], AdNetwork::Current().fill); }});
    runner.AddCommand({"ads-show-fail", "ads-show-fail on|off", 1, 1, false,
                       [](Context& c) { return Switch(c.args[0], AdNetwork::Current().failShow); }});
}

} // namespace services::ads
