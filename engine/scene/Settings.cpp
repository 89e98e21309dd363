/*
 * Reads JSON settings into objects through type-erased field tables, and prints them back.
 * FieldTable calls the load function of each field present and reports wrong, missing and unknown
 * keys to a LoadContext, which words the message with document, object and field, logs it and
 * counts it. Deferred resolutions wait in the context until ResolveAll runs them. The rest turns
 * hex colours to and from text and prints rotations as angles.
 */
#include "engine/scene/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"

namespace engine {

LoadContext::LoadContext(std::string documentKind, std::string documentName)
    : kind(std::move(documentKind)), name(std::move(documentName)) {}

void LoadContext::SetObject(std::string objName, GameObject* obj) {
    objectName = std::move(objName);
    object = obj;
}

std::string LoadContext::Where(std::string_view field) const {
    std::string out;
    auto part = [&out](std::string_view label, std::string_view value) {
        if (!out.empty()) out += ": ";
        out += label;
        out += " '";
        out += value;
        out += "'";
    };
    if (!name.empty() || !kind.empty()) part(kind.empty() ? "document" : kind, name);
    if (!objectName.empty()) part("object", objectName);
    if (!field.empty()) part("field", field);
    return out;
}

void LoadContext::Error(std::string_view field, std::string_view problem) {
    ++errors;
    Log::Error(Where(field) + ": " + std::string(problem));
}

void LoadContext::ErrorAt(const std::string& where, std::string_view problem) {
    ++errors;
    Log::Error(where + ": " + std::string(problem));
}

void LoadContext::ObjectError(std::string_view problem) { Error({}, problem); }

void LoadContext::ResolveAll(HandleScope& scope) {
    // The list is moved out first, so a resolution that defers another one does not disturb the
    // loop; the new one waits for the next call.
    auto work = std::move(pending);
    pending.clear();
    for (auto& resolve : work) resolve(scope, *this);
}

const FieldInfo* FieldTable::Find(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Works in two passes: the first goes by the table, the second by the keys in the document. With
// the prefix "rows[1]." an error on name is reported for field 'rows[1].name'.
void FieldTable::Load(void* obj, const Json& settings, LoadContext& ctx, std::string_view prefix,
                      std::initializer_list<std::string_view> skip) const {
    if (!settings.is_object()) return;
    for (const auto& f : fields) {
        auto it = settings.find(f.name);
        if (it == settings.end()) {
            if (f.required) ctx.Error(std::string(prefix) + f.name, "missing");
            continue;
        }
        FieldContext fc{ctx, std::string(prefix) + f.name, f.names.get()};
        if (!f.load(obj, *it, fc)) fc.Error("expected " + f.expected);
    }
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        bool known = false;
        for (auto s : skip) known = known || it.key() == s;
        if (!known && !Find(it.key())) ctx.Error(std::string(prefix) + it.key(), "no such setting");
    }
}

void FieldTable::ApplyDefaults(void* obj) const {
    for (const auto& f : fields)
        if (f.setDefault) f.setDefault(obj);
}

void FieldTable::Clamp(void* obj) const {
    for (const auto& f : fields)
        if (f.clamp) f.clamp(obj);
}

Json FieldTable::Print(const void* obj) const {
    Json out = Json::object();
    for (const auto& f : fields) {
        Json v = f.print(obj);
        // An enum index becomes its name: with names A and B, 1 prints as B, while 5 has no name
        // and stays a number.
        if (f.names && v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i >= 0 && static_cast<std::size_t>(i) < f.names->size()) v = (*f.names)[static_cast<std::size_t>(i)];
        }
        out[f.name] = std::move(v);
    }
    return out;
}

namespace detail {

// The result is written after the last digit has passed, so a bad text leaves out untouched.
// "#FF8000" gives 1, 128/255 and 0, with alpha left at 1.
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int value = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char c = text[i * 2 + k];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string FormatHexColor(const Color& c) {
    // Out-of-range channels are clamped, so each fits two digits: 0.5 gives 127.5, which rounds to
    // 128 and prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

} // namespace detail

Json FieldCodec<Quaternion>::Print(const Quaternion& v) {
    // Rounded so that printing what was loaded from a print gives the same text.
    const Vector3 e = v.eulerAngles();
    auto r = [](float a) {
        float x = std::round(a * 1000.0f) / 1000.0f;
        // Rounding can reach a full turn: 359.9998 becomes 360, which is written as 0.
        return x >= 360.0f ? x - 360.0f : x;
    };
    return Json::array({r(e.x), r(e.y), r(e.z)});
}

} // namespace engine
