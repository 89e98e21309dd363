#include "services/backend/BackendScriptCommands.h"

#include <limits>

namespace backend {
namespace {

bool ParseInt32(const std::string& text, std::int32_t& out) {
    if (text.empty() || text.size() > 11) return false;
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    if (used != text.size() || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

void AddBackendScriptCommands(engine::ScriptRunner& runner, std::function<InProcessHooks*()> hooks) {
    using Context = engine::ScriptRunner::Context;
    const std::string noService = "no in-process service is running";
    runner.AddCommand({"server-clock", "server-clock ISO8601", 1, 1, false, [hooks, noService](Context& c) -> std::string {
                           InProcessHooks* h = hooks();
                           if (!h) return noService;
                           if (!h->SetClock(c.args[0])) return "expected a time like 2026-12-30T23:59:59Z, got '" + c.args[0] + "'";
                           return {};
                       }});
    runner.AddCommand({"server-fail", "server-fail REQUEST CODE", 2, 2, false, [hooks, noService](Context& c) -> std::string {
                           InProcessHooks* h = hooks();
                           if (!h) return noService;
                           const auto& names = AllRequestNames();
                           if (std::find(names.begin(), names.end(), c.args[0]) == names.end())
                               return "no request is called '" + c.args[0] + "'";
                           PlayFabErrorCode code{};
                           if (!ParseErrorCode(c.args[1], code)) return "expected an error code, got '" + c.args[1] + "'";
                           h->FailNext(c.args[0], code);
                           return {};
                       }});
    runner.AddCommand({"server-stat", "server-stat PLAYER STATISTIC VALUE", 3, 3, false,
                       [hooks, noService](Context& c) -> std::string {
                           InProcessHooks* h = hooks();
                           if (!h) return noService;
                           std::int32_t value = 0;
                           if (!ParseInt32(c.args[2], value)) return "expected a 32-bit whole number, got '" + c.args[2] + "'";
                           if (!h->SetStatistic(c.args[0], c.args[1], value))
                               return "no player '" + c.args[0] + "' (or no statistic '" + c.args[1] + "')";
                           return {};
                       }});
    runner.AddCommand({"expect-request", "expect-request REQUEST", 1, 1, false, [hooks, noService](Context& c) -> std::string {
                           InProcessHooks* h = hooks();
                           if (!h) return noService;
                           if (!h->ReceivedSinceLastCheck(c.args[0]))
                               return "the service received no " + c.args[0] + " since the last check";
                           return {};
                       }});
}

} // namespace backend
