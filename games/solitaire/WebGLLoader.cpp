/*
 * Requests scene index 1 during Awake, or logs an error if there is no scene manager.
 */
#include "games/solitaire/WebGLLoader.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

void WebGLLoader::Awake()
{
    if (auto* scenes = engine::SceneManager::Current())
        scenes->LoadSceneAsync(1);
    else
        engine::Log::Error("WebGLLoader: no scene manager");
}
