/*
 * Declares the call that registers the props' component types by name.
 */
#pragma once
namespace engine {
class TypeRegistry;
}

void RegisterPropsComponents(engine::TypeRegistry& types);
