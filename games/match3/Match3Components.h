#pragma once
// Registers the match-3 hooks and the two games' stand-in components.
namespace engine {
class TypeRegistry;
}

void RegisterMatch3Components(engine::TypeRegistry& types);
