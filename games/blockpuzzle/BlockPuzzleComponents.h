#pragma once
// Every component and data asset type of the block puzzle, for scene documents.
namespace engine {
class TypeRegistry;
}

void RegisterBlockPuzzleComponents(engine::TypeRegistry& types);
