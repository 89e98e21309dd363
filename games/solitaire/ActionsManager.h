#pragma once
// Small call helpers: run a callback only when it is set, and read an enumeration value from its
// name. A name that is no value of the enumeration is an error the caller reports.
#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace ActionsManager {

inline void RunAction(const std::function<void()>& action)
{
    if (action)
        action();
}

template <class A>
void RunAction(const std::function<void(A)>& action, A argument)
{
    if (action)
        action(argument);
}

template <class A, class B>
void RunAction(const std::function<void(A, B)>& action, A first, B second)
{
    if (action)
        action(first, second);
}

// names[i] is the name of the value i. Empty text gives defaultValue; an unknown name nullopt.
template <class E>
std::optional<E> ToEnum(std::string_view value, E defaultValue, bool ignoreCase, std::span<const std::string_view> names)
{
    if (value.empty())
        return defaultValue;
    auto same = [ignoreCase](std::string_view a, std::string_view b) {
        if (!ignoreCase)
            return a == b;
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        if (same(names[i], value))
            return static_cast<E>(i);
    return std::nullopt;
}

} // namespace ActionsManager
