#pragma once
// Registers every component of the economy area (mining, watch, war zone, smart band, horse race).
namespace engine {
class TypeRegistry;
}

void RegisterEconomyComponents(engine::TypeRegistry& types);
