#pragma once
// Registers every component and data asset of the account area with the scene type registry.
namespace engine {
class TypeRegistry;
}

void RegisterAccountComponents(engine::TypeRegistry& types);
