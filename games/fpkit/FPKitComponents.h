/*
 * Declares the kit's registration call.
 */
#pragma once
namespace engine {
class TypeRegistry;
}

/* Call it before loading a scene that uses the kit. */
void RegisterFPKitComponents(engine::TypeRegistry& types);
