#pragma once
// Every component type of the solitaire, for scene documents.
namespace engine {
class TypeRegistry;
}

void RegisterSolitaireComponents(engine::TypeRegistry& types);
