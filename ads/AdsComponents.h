#pragma once
// Registers the advertising components.
namespace engine {
class TypeRegistry;
}

void RegisterAdsComponents(engine::TypeRegistry& types);
