#include "engine/scene/Settings.h"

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

void LoadContext::ObjectError(std::string_view problem) { Error({}, problem); }

void LoadContext::ResolveAll(HandleScope& scope) {
    auto work = std::move(pending);
    pending.clear();
    for (auto& resolve : work) resolve(scope, *this);
}

const FieldInfo* FieldTable::Find(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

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
        if (f.names && v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i >= 0 && static_cast<std::size_t>(i) < f.names->size()) v = (*f.names)[static_cast<std::size_t>(i)];
        }
        out[f.name] = std::move(v);
    }
    return out;
}

} // namespace engine
