#pragma once
// Settings tables: each component (or data asset, or plain struct) declares its settings once,
//
//     static void Describe(engine::Settings<Mover>& s) {
//         s.Inherit<MoverBase>();
//         s.Field("speed", &Mover::speed, 2.0f).Range(0, 10).Unit("m/s");
//         s.Field("target", &Mover::target);   // Ref<GameObject>: a path, resolved at load
//     }
//
// and that one table loads documents (wrong or missing fields log one error and keep the
// default), fills defaults, clamps ranges before OnValidate, resolves handles and prints.
// A value type V is loadable when FieldCodec<V> is specialised (see the end of this file); a
// struct with its own static Describe loads as a nested object.
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/VectorInt.h"
#include "engine/render/Sprite.h"

namespace engine {

using Json = nlohmann::ordered_json;

class GameObject;
class Component;
class Resources;
class TypeRegistry;

// Finds objects named by handle settings once every object of a document exists.
class HandleScope {
public:
    virtual ~HandleScope() = default;
    // "/A/B" starts at the document's top-level objects; "B/C", "." and ".." start at `from`.
    virtual GameObject* FindObject(std::string_view path, GameObject* from) = 0;
};

// Where a document is being read: words the errors ("scene 'Hub': object 'X': field 'y': ...")
// and collects the handle resolutions that wait for the whole document.
class LoadContext {
public:
    LoadContext(std::string documentKind, std::string documentName);

    void SetObject(std::string name, GameObject* object);
    GameObject* CurrentObject() const { return object; }
    const std::string& ObjectName() const { return objectName; }

    // "scene 'Hub': object 'X': field 'f'" (parts that are empty are left out).
    std::string Where(std::string_view field) const;
    // Logs "<Where(field)>: <problem>" as an error and counts it.
    void Error(std::string_view field, std::string_view problem);
    // An error worded elsewhere (deferred resolutions keep their Where() from load time).
    void ErrorAt(const std::string& where, std::string_view problem);
    // An error that belongs to the document or object, not to a field.
    void ObjectError(std::string_view problem);
    int ErrorCount() const { return errors; }

    using Resolution = std::function<void(HandleScope&, LoadContext&)>;
    void Defer(Resolution resolve) { pending.push_back(std::move(resolve)); }
    // Runs the deferred resolutions in the order they were recorded, then forgets them.
    void ResolveAll(HandleScope& scope);

    const std::string& DocumentKind() const { return kind; }
    const std::string& DocumentName() const { return name; }

    // Where asset settings are looked up, and the component types by name; either may be null
    // (a document read on its own), and settings that need them then log an error.
    Resources* resources = nullptr;
    const TypeRegistry* types = nullptr;

private:
    std::string kind;
    std::string name;
    std::string objectName;
    GameObject* object = nullptr;
    int errors = 0;
    std::vector<Resolution> pending;
};

// What a codec sees while loading one value.
struct FieldContext {
    LoadContext& document;
    std::string field; // full name: "items[2].count"
    std::vector<std::string>* names = nullptr; // enum value names, when the field gave some

    void Error(std::string_view problem) const { document.Error(field, problem); }
    FieldContext Sub(std::string_view part) const {
        return FieldContext{document, field + std::string(part), nullptr};
    }
};

template <class V, class Enable = void>
struct FieldCodec; // left undefined: a setting of a type without a codec does not compile

// One declared setting, with the member's type erased. obj points at the owning class.
struct FieldInfo {
    std::string name;
    std::string unit;
    std::string expected; // "text", "a number", ...
    std::function<bool(void* obj, const Json& value, FieldContext& ctx)> load;
    std::function<Json(const void* obj)> print;
    std::function<void(void* obj)> setDefault; // empty when the table gives no default
    std::function<void(void* obj)> clamp;      // empty when the table gives no range
    std::shared_ptr<std::vector<std::string>> names;
    bool required = false; // a document without it logs "missing" (the default stays)
};

// The type-erased table of one class, built once from its Describe.
class FieldTable {
public:
    const std::vector<FieldInfo>& Fields() const { return fields; }
    const FieldInfo* Find(std::string_view name) const;

    // Loads every field present in `settings`; a missing field keeps its current value, a
    // wrong one logs one error and keeps it too. Keys that name no field are reported once
    // each (a misspelt setting would otherwise be silently ignored). `skip` names keys that
    // belong to the document format, not to the class ("type").
    void Load(void* obj, const Json& settings, LoadContext& ctx, std::string_view prefix = {},
              std::initializer_list<std::string_view> skip = {}) const;
    void ApplyDefaults(void* obj) const;
    void Clamp(void* obj) const;
    Json Print(const void* obj) const;

    std::vector<FieldInfo> fields;
};

template <class T>
class Settings;

namespace detail {
template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<Settings<T>&>()))>>
    : std::true_type {};
} // namespace detail

template <class T>
constexpr bool HAS_SETTINGS = detail::HasDescribe<T>::value;

// The table of T, built on first use (after main starts, so no static-initialisation order).
template <class T>
const FieldTable& TableOf();

// Adds range, unit and names to the field just declared.
template <class T, class V>
class FieldBuilder {
public:
    FieldBuilder(FieldInfo& info, V T::*member) : info(info), member(member) {}

    // Clamps to [low, high] before OnValidate.
    FieldBuilder& Range(V low, V high)
        requires std::is_arithmetic_v<V>
    {
        auto m = member;
        info.clamp = [m, low, high](void* obj) {
            V& v = static_cast<T*>(obj)->*m;
            if (v < low) v = low;
            if (v > high) v = high;
        };
        return *this;
    }
    FieldBuilder& Min(V low)
        requires std::is_arithmetic_v<V>
    {
        auto m = member;
        info.clamp = [m, low](void* obj) {
            V& v = static_cast<T*>(obj)->*m;
            if (v < low) v = low;
        };
        return *this;
    }
    FieldBuilder& Required() {
        info.required = true;
        return *this;
    }
    FieldBuilder& Unit(std::string_view unit) {
        info.unit = std::string(unit);
        return *this;
    }
    // Names of an enum's values in value order (0, 1, ...): documents may use them.
    FieldBuilder& Names(std::vector<std::string> valueNames) {
        info.names = std::make_shared<std::vector<std::string>>(std::move(valueNames));
        return *this;
    }

private:
    FieldInfo& info;
    V T::*member;
};

template <class T>
class Settings {
public:
    explicit Settings(FieldTable& table) : table(table) {}

    template <class V, class C>
    FieldBuilder<T, V> Field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or a base");
        V T::*m = member;
        FieldInfo& info = Add(name, m);
        return FieldBuilder<T, V>(info, m);
    }

    template <class V, class C, class D>
    FieldBuilder<T, V> Field(std::string_view name, V C::*member, D defaultValue) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or a base");
        V T::*m = member;
        FieldInfo& info = Add(name, m);
        V value = static_cast<V>(std::move(defaultValue));
        info.setDefault = [m, value](void* obj) { static_cast<T*>(obj)->*m = value; };
        return FieldBuilder<T, V>(info, m);
    }

    // Takes the settings of base class B (declared by B::Describe) into this table.
    template <class B>
    void Inherit() {
        static_assert(std::is_base_of_v<B, T>);
        const FieldTable& base = TableOf<B>();
        for (const FieldInfo& f : base.Fields()) {
            FieldInfo copy = f;
            auto up = [](void* obj) -> void* { return static_cast<B*>(static_cast<T*>(obj)); };
            auto upc = [](const void* obj) -> const void* {
                return static_cast<const B*>(static_cast<const T*>(obj));
            };
            if (f.load)
                copy.load = [l = f.load, up](void* o, const Json& j, FieldContext& c) {
                    return l(up(o), j, c);
                };
            if (f.print) copy.print = [p = f.print, upc](const void* o) { return p(upc(o)); };
            if (f.setDefault) copy.setDefault = [d = f.setDefault, up](void* o) { d(up(o)); };
            if (f.clamp) copy.clamp = [c = f.clamp, up](void* o) { c(up(o)); };
            table.fields.push_back(std::move(copy));
        }
    }

private:
    template <class V>
    FieldInfo& Add(std::string_view name, V T::*m) {
        FieldInfo info;
        info.name = std::string(name);
        info.expected = FieldCodec<V>::EXPECTED;
        info.load = [m](void* obj, const Json& j, FieldContext& ctx) {
            return FieldCodec<V>::Load(static_cast<T*>(obj)->*m, j, ctx);
        };
        info.print = [m](const void* obj) { return FieldCodec<V>::Print(static_cast<const T*>(obj)->*m); };
        table.fields.push_back(std::move(info));
        return table.fields.back();
    }

    FieldTable& table;
};

template <class T>
const FieldTable& TableOf() {
    static const FieldTable table = [] {
        FieldTable t;
        if constexpr (HAS_SETTINGS<T>) {
            Settings<T> s(t);
            T::Describe(s);
        }
        return t;
    }();
    return table;
}

// Loads / prints a whole object of a class with a table (helpers for tests and tools).
template <class T>
void LoadSettings(T& obj, const Json& settings, LoadContext& ctx) {
    TableOf<T>().Load(&obj, settings, ctx);
}
template <class T>
Json PrintSettings(const T& obj) {
    return TableOf<T>().Print(&obj);
}

// ---- codecs of plain values -------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static constexpr const char* EXPECTED = "true or false";
    static bool Load(bool& v, const Json& j, FieldContext&) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static Json Print(bool v) { return v; }
};

// Integers: whole JSON numbers that fit the type (3.0 is accepted, 3.5 is not).
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr const char* EXPECTED = "a whole number";
    static bool Load(V& v, const Json& j, FieldContext&) {
        if (j.is_number_integer()) {
            if constexpr (std::is_unsigned_v<V>) {
                if (j.is_number_unsigned()) {
                    const auto u = j.get<std::uint64_t>();
                    if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return false;
                    v = static_cast<V>(u);
                    return true;
                }
                return false; // negative
            } else {
                if (j.is_number_unsigned()) {
                    const auto u = j.get<std::uint64_t>();
                    if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return false;
                    v = static_cast<V>(u);
                    return true;
                }
                const auto s = j.get<std::int64_t>();
                if (s < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
                    s > static_cast<std::int64_t>(std::numeric_limits<V>::max()))
                    return false;
                v = static_cast<V>(s);
                return true;
            }
        }
        if (j.is_number_float()) {
            // Range first: converting an out-of-range double to an integer is undefined.
            const double d = j.get<double>();
            if (!(d >= static_cast<double>(std::numeric_limits<V>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<V>::max())))
                return false;
            if (d != std::trunc(d)) return false;
            v = static_cast<V>(d);
            return true;
        }
        return false;
    }
    static Json Print(V v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr const char* EXPECTED = "a number";
    static bool Load(V& v, const Json& j, FieldContext&) {
        if (!j.is_number()) return false;
        // A number past the type's range would load as infinity (or undefined behaviour).
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<V>::max()))) return false;
        v = static_cast<V>(d);
        return true;
    }
    static Json Print(V v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* EXPECTED = "text";
    static bool Load(std::string& v, const Json& j, FieldContext&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static Json Print(const std::string& v) { return v; }
};

// Enums: a whole number, or one of the names the field gave with Names().
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static constexpr const char* EXPECTED = "a whole number or a value name";
    using U = std::underlying_type_t<V>;
    static bool Load(V& v, const Json& j, FieldContext& ctx) {
        if (j.is_string() && ctx.names) {
            const auto s = j.get<std::string>();
            for (std::size_t i = 0; i < ctx.names->size(); ++i)
                if ((*ctx.names)[i] == s) {
                    v = static_cast<V>(i);
                    return true;
                }
            return false;
        }
        U u{};
        if (!FieldCodec<U>::Load(u, j, ctx)) return false;
        v = static_cast<V>(u);
        return true;
    }
    static Json Print(V v) { return static_cast<U>(v); }
};

template <class V>
struct FieldCodec<std::optional<V>> {
    static constexpr const char* EXPECTED = FieldCodec<V>::EXPECTED;
    static bool Load(std::optional<V>& v, const Json& j, FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        V value{};
        if (!FieldCodec<V>::Load(value, j, ctx)) return false;
        v = std::move(value);
        return true;
    }
    static Json Print(const std::optional<V>& v) { return v ? FieldCodec<V>::Print(*v) : Json(); }
};

// Lists: a wrong element logs its own error ("field 'items[2]'") and stays default.
template <class V, class A>
struct FieldCodec<std::vector<V, A>> {
    static constexpr const char* EXPECTED = "a list";
    static bool Load(std::vector<V, A>& v, const Json& j, FieldContext& ctx) {
        if (!j.is_array()) return false;
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if constexpr (HAS_SETTINGS<V>) TableOf<V>().ApplyDefaults(&v[i]);
            FieldContext sub = ctx.Sub("[" + std::to_string(i) + "]");
            sub.names = ctx.names;
            if (!FieldCodec<V>::Load(v[i], j[i], sub))
                sub.Error(std::string("expected ") + FieldCodec<V>::EXPECTED);
        }
        return true;
    }
    static Json Print(const std::vector<V, A>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<V>::Print(e));
        return out;
    }
};

// Text-keyed maps: {"key": value, ...}.
template <class V>
struct FieldCodec<std::map<std::string, V>> {
    static constexpr const char* EXPECTED = "an object";
    static bool Load(std::map<std::string, V>& v, const Json& j, FieldContext& ctx) {
        if (!j.is_object()) return false;
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldContext sub = ctx.Sub("." + it.key());
            V value{};
            if (!FieldCodec<V>::Load(value, it.value(), sub))
                sub.Error(std::string("expected ") + FieldCodec<V>::EXPECTED);
            v[it.key()] = std::move(value);
        }
        return true;
    }
    static Json Print(const std::map<std::string, V>& v) {
        Json out = Json::object();
        for (const auto& [k, e] : v) out[k] = FieldCodec<V>::Print(e);
        return out;
    }
};

// Plain structs with their own Describe load as nested objects ("field 'rows[1].name'").
template <class V>
struct FieldCodec<V, std::enable_if_t<HAS_SETTINGS<V> && !std::is_polymorphic_v<V>>> {
    static constexpr const char* EXPECTED = "an object";
    static bool Load(V& v, const Json& j, FieldContext& ctx) {
        if (!j.is_object()) return false;
        TableOf<V>().Load(&v, j, ctx.document, ctx.field + ".");
        return true;
    }
    static Json Print(const V& v) { return TableOf<V>().Print(&v); }
};

// ---- codecs of engine math values --------------------------------------------------------

namespace detail {
// Reads exactly n numbers from a JSON list.
inline bool ReadNumbers(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
inline bool ReadInts(const Json& j, int* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number_integer()) return false;
        if (j[i].is_number_unsigned() ? j[i].get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                      : (j[i].get<std::int64_t>() < INT_MIN || j[i].get<std::int64_t>() > INT_MAX))
            return false;
        out[i] = static_cast<int>(j[i].get<std::int64_t>());
    }
    return true;
}
bool ParseHexColor(std::string_view text, Color& out);
std::string FormatHexColor(const Color& c);
} // namespace detail

template <>
struct FieldCodec<Vector2> {
    static constexpr const char* EXPECTED = "2 numbers";
    static bool Load(Vector2& v, const Json& j, FieldContext&) {
        float f[2];
        if (!detail::ReadNumbers(j, f, 2)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static Json Print(const Vector2& v) { return Json::array({v.x, v.y}); }
};

// A Vector3 may be written with 2 numbers (z = 0), as interface positions usually are.
template <>
struct FieldCodec<Vector3> {
    static constexpr const char* EXPECTED = "3 numbers";
    static bool Load(Vector3& v, const Json& j, FieldContext&) {
        float f[3] = {0, 0, 0};
        if (!detail::ReadNumbers(j, f, 3) && !detail::ReadNumbers(j, f, 2)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static Json Print(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> {
    static constexpr const char* EXPECTED = "4 numbers";
    static bool Load(Vector4& v, const Json& j, FieldContext&) {
        float f[4];
        if (!detail::ReadNumbers(j, f, 4)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Print(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Vector2Int> {
    static constexpr const char* EXPECTED = "2 whole numbers";
    static bool Load(Vector2Int& v, const Json& j, FieldContext&) {
        int f[2];
        if (!detail::ReadInts(j, f, 2)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static Json Print(const Vector2Int& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3Int> {
    static constexpr const char* EXPECTED = "3 whole numbers";
    static bool Load(Vector3Int& v, const Json& j, FieldContext&) {
        int f[3];
        if (!detail::ReadInts(j, f, 3)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static Json Print(const Vector3Int& v) { return Json::array({v.x, v.y, v.z}); }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static constexpr const char* EXPECTED = "a colour ([r, g, b, a] or \"#RRGGBBAA\")";
    static bool Load(Color& v, const Json& j, FieldContext&) {
        if (j.is_string()) return detail::ParseHexColor(j.get<std::string>(), v);
        float f[4] = {0, 0, 0, 1};
        if (!detail::ReadNumbers(j, f, 4) && !detail::ReadNumbers(j, f, 3)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Print(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static constexpr const char* EXPECTED = "3 angles in degrees";
    static bool Load(Quaternion& v, const Json& j, FieldContext&) {
        float f[3];
        if (!detail::ReadNumbers(j, f, 3)) return false;
        v = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    }
    static Json Print(const Quaternion& v);
};

template <>
struct FieldCodec<Rect> {
    static constexpr const char* EXPECTED = "4 numbers (x, y, width, height)";
    static bool Load(Rect& v, const Json& j, FieldContext&) {
        float f[4];
        if (!detail::ReadNumbers(j, f, 4)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Print(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

// Sprites are written by name; "" or null is no sprite.
template <>
struct FieldCodec<Sprite> {
    static constexpr const char* EXPECTED = "a sprite name";
    static bool Load(Sprite& v, const Json& j, FieldContext&) {
        if (j.is_null()) {
            v = Sprite();
            return true;
        }
        if (!j.is_string()) return false;
        v.name = j.get<std::string>();
        return true;
    }
    static Json Print(const Sprite& v) { return v.name; }
};

} // namespace engine

// Handles (Ref<T>) and editor-bound event lists.
#include "engine/scene/HandleCodecs.h"
