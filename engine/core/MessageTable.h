#pragma once
// Messages by name. Each component class that answers messages registers its handlers once:
//
//     static void RegisterMessages(engine::MessageTable& table) {
//         Base::RegisterMessages(table);            // when a base answers messages too
//         table.Add("ApplyDamage", &Enemy::ApplyDamage);
//     }
//
// A handler takes no argument or one. An argument of a different arithmetic type is converted
// (an int sent to a float handler arrives as float); const char* arrives as std::string.
// A message with an argument may reach a handler without one; the argument is then dropped.
#include <any>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Component;

// The optional single argument of a message or a persistent event call; empty means none.
using MessageArg = std::any;

namespace detail {

// Arithmetic conversion that refuses values the target cannot hold (a float past an int's range
// would be undefined behaviour, and a wrapped integer the wrong value).
template <class D, class S>
bool ConvertNumber(S v, D& out) {
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<S, bool>) {
        out = static_cast<D>(v);
        return true;
    } else if constexpr (std::is_integral_v<D> && std::is_floating_point_v<S>) {
        // Both bounds as S: min is exact, max + 1 is a power of two and exact too.
        constexpr S lo = static_cast<S>(std::numeric_limits<D>::min());
        constexpr S hiExclusive = static_cast<S>(std::numeric_limits<D>::max() / 2 + 1) * S(2);
        if (!(v >= lo && v < hiExclusive)) return false;
        out = static_cast<D>(v);
        return true;
    } else if constexpr (std::is_integral_v<D> && std::is_integral_v<S>) {
        // By hand: std::in_range refuses character types.
        constexpr auto hi = static_cast<std::uintmax_t>(std::numeric_limits<D>::max());
        if constexpr (std::is_signed_v<S>) {
            if (v < 0) {
                if constexpr (std::is_unsigned_v<D>) return false;
                else if (static_cast<std::intmax_t>(v) < static_cast<std::intmax_t>(std::numeric_limits<D>::min()))
                    return false;
            } else if (static_cast<std::uintmax_t>(v) > hi) {
                return false;
            }
        } else if (static_cast<std::uintmax_t>(v) > hi) {
            return false;
        }
        out = static_cast<D>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<D> && std::is_floating_point_v<S> && sizeof(S) > sizeof(D)) {
        if (std::isfinite(v) && std::fabs(v) > static_cast<S>(std::numeric_limits<D>::max())) return false;
        out = static_cast<D>(v);
        return true;
    } else {
        out = static_cast<D>(v);
        return true;
    }
}

// Converts a message argument to the handler's parameter type; false when it cannot.
template <class D>
bool ConvertMessageArg(const MessageArg& arg, D& out) {
    if (const D* exact = std::any_cast<D>(&arg)) {
        out = *exact;
        return true;
    }
    if constexpr (std::is_arithmetic_v<D>) {
        if (auto* v = std::any_cast<int>(&arg)) return ConvertNumber(*v, out);
        if (auto* v = std::any_cast<float>(&arg)) return ConvertNumber(*v, out);
        if (auto* v = std::any_cast<double>(&arg)) return ConvertNumber(*v, out);
        if (auto* v = std::any_cast<bool>(&arg)) return ConvertNumber(*v, out);
        if (auto* v = std::any_cast<long>(&arg)) return ConvertNumber(*v, out);
        if (auto* v = std::any_cast<unsigned>(&arg)) return ConvertNumber(*v, out);
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* v = std::any_cast<const char*>(&arg)) { out = *v; return true; }
        if (auto* v = std::any_cast<std::string_view>(&arg)) { out = std::string(*v); return true; }
    }
    return false;
}

// Wraps a value as a message argument, turning string literals into std::string.
template <class V>
MessageArg MakeMessageArg(V&& value) {
    using D = std::decay_t<V>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) return std::string(value);
    else if constexpr (std::is_same_v<D, std::string_view>) return std::string(value);
    else return MessageArg(std::forward<V>(value));
}

} // namespace detail

class MessageTable {
public:
    enum class CallResult { Called, NoHandler, MissingArgument, WrongArgument };

    struct Handler {
        // Calls the handler on target (which is of the registering class). hasArg tells whether
        // the message carried an argument.
        std::function<CallResult(Component& target, const MessageArg& arg, bool hasArg)> call;
        bool takesArgument = false;
    };

    template <class C>
    void Add(std::string name, void (C::*method)()) {
        handlers[std::move(name)] = Handler{[method](Component& target, const MessageArg&, bool) {
            C* self = dynamic_cast<C*>(&target);
            if (!self) return CallResult::NoHandler;
            (self->*method)();
            return CallResult::Called;
        }, false};
    }

    template <class C, class A>
    void Add(std::string name, void (C::*method)(A)) {
        using D = std::remove_cvref_t<A>;
        handlers[std::move(name)] = Handler{[method](Component& target, const MessageArg& arg, bool hasArg) {
            C* self = dynamic_cast<C*>(&target);
            if (!self) return CallResult::NoHandler;
            if (!hasArg) return CallResult::MissingArgument;
            D value{};
            if (!detail::ConvertMessageArg<D>(arg, value)) return CallResult::WrongArgument;
            (self->*method)(value);
            return CallResult::Called;
        }, true};
    }

    const Handler* Find(std::string_view name) const {
        auto it = handlers.find(std::string(name));
        return it == handlers.end() ? nullptr : &it->second;
    }
    bool empty() const { return handlers.empty(); }

private:
    std::unordered_map<std::string, Handler> handlers;
};

} // namespace engine
