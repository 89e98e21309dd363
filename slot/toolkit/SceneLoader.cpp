/*
 * Switches scenes behind a loading window. The load calls all end in LoadRoutine, a coroutine that
 * opens the window, waits for its fade-in, starts the load with activation held back, and advances
 * a paced progress bar until both the bar and the real load are far enough. It then lets the new
 * scene in, waits until the old one is gone, closes the window and reports completion. Awake and
 * OnDestroy keep one registered instance.
 */
#include "slot/toolkit/SceneLoader.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/TouchPad.h"

namespace Vexo {

void SceneLoader::Describe(engine::Settings<SceneLoader>& s)
{
    s.Field("LoadGroupPrefab", &SceneLoader::LoadGroupPrefab, std::string());
}

void SceneLoader::RegisterMessages(engine::MessageTable& table)
{
    // LoadScene is overloaded, so the cast is needed to pick the version that takes only an index.
    table.Add("LoadScene", static_cast<void (SceneLoader::*)(int)>(&SceneLoader::LoadScene));
    table.Add("LoadSceneByName", &SceneLoader::LoadSceneByName);
    table.Add("ReLoadCurrentScene", &SceneLoader::ReLoadCurrentScene);
}

void SceneLoader::Awake()
{
    // A second loader removes its whole game object, not just the component, and leaves the
    // registered one in place.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<SceneLoader>(this);
}

void SceneLoader::OnDestroy()
{
    // A duplicate being destroyed also gets here, and must not clear the reference to the loader
    // that stays.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

GuiController* SceneLoader::MGUI()
{
    // The found controller is cached. Once it has been destroyed the reference tests false and the
    // search runs again, so callers should fetch it through here and expect null when there is
    // none.
    if (!mGUI) {
        if (auto* found = world().FindObjectOfType<GuiController>()) {
            mGUI = engine::Ref<GuiController>(found);
        }
    }
    return mGUI.Get();
}

std::string SceneLoader::GetCurrentSceneName()
{
    engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes ? scenes->ActiveSceneName() : std::string();
}

int SceneLoader::GetCurrentSceneBuildIndex()
{
    engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes ? scenes->ActiveSceneBuildIndex() : -1;
}

void SceneLoader::LoadScene(int scene, std::function<void(float)> progresUpdate,
                            std::function<void()> completeCallBack)
{
    AsyncLoadBeaty(scene, std::move(progresUpdate), std::move(completeCallBack));
}

void SceneLoader::LoadSceneByName(const std::string& sceneName)
{
    // A non-empty name makes LoadRoutine ignore the index, so -1 is only a filler.
    StartCoroutine(LoadRoutine(-1, sceneName, nullptr, nullptr));
}

void SceneLoader::ReLoadCurrentScene() { AsyncLoadBeaty(GetCurrentSceneBuildIndex(), nullptr, nullptr); }

void SceneLoader::AsyncLoadBeaty(int scene, std::function<void(float)> progresUpdate,
                                 std::function<void()> completeCallBack)
{
    StartCoroutine(LoadRoutine(scene, std::string(), std::move(progresUpdate), std::move(completeCallBack)));
}

// The arguments are taken by value because the coroutine runs on long after its caller has
// returned; a reference to the caller's string would dangle.
engine::Routine SceneLoader::LoadRoutine(int scene, std::string sceneName, std::function<void(float)> progresUpdate,
                                         std::function<void()> completeCallBack)
{
    // Belongs to the scene being left, so it is gone once the new scene has replaced it.
    engine::Ref<engine::GameObject> marker(&world().CreateObject("LoadController"));
    float apprLoadTime = APPR_LOAD_TIME;
    float loadTime = 0;
    loadProgress = 0;
    bool fin = false;

    // Cleared first, so that a load without a window never drives or closes the one from an
    // earlier load.
    loadGroup.Reset();
    simpleSlider.Reset();
    if (!LoadGroupPrefab.empty()) {
        if (GuiController* gui = MGUI()) {
            if (PopUpsController* window = gui->ShowPopUp(LoadGroupPrefab)) {
                loadGroup = engine::Ref<PopUpsController>(window);
                if (auto* slider = window->gameObject().GetComponentInChildren<PSlider>(true)) {
                    simpleSlider = engine::Ref<PSlider>(slider);
                } else {
                    engine::Log::Warning("SceneLoader: the loading window has no slider");
                }
            }
        } else {
            engine::Log::Warning("SceneLoader: no window controller for the loading window");
        }
    }
    if (auto* slider = simpleSlider.Get()) {
        slider->SetFillAmount(0);
    }
    GuiFader_v2* fader = loadGroup ? loadGroup->GetComponent<GuiFader_v2>() : nullptr;
    if (fader != nullptr && fader->IsAnimating()) {
        engine::Ref<PopUpsController> window = loadGroup;
        // The wait also ends if the window disappears or its fader stops without it becoming
        // visible; otherwise the load would never start. The lambda holds a Ref for the same
        // reason.
        co_await engine::WaitUntil([window] {
            auto* w = window.Get();
            return w == nullptr || w->IsVisible || !w->GetComponent<GuiFader_v2>()->IsAnimating();
        });
    }
    fin = true;
    (void)fin;

    engine::SceneManager* scenes = engine::SceneManager::Current();
    std::shared_ptr<engine::AsyncOperation> operation;
    if (scenes != nullptr) {
        operation = sceneName.empty() ? scenes->LoadSceneAsync(scene) : scenes->LoadSceneAsync(sceneName);
    }
    // This also covers having no SceneManager. No scene change will remove the marker here, so it
    // is destroyed by hand, and completeCallBack is not run.
    if (!operation) {
        // The manager has logged which scene is unknown; the player stays where they are.
        if (auto* window = loadGroup.Get()) {
            window->CloseWindow();
        }
        engine::Object::Destroy(marker.Get());
        co_return;
    }
    // Activation is held back so that the new scene cannot replace this one before the bar has
    // filled.
    operation->allowSceneActivation = false;
    float lastTime = world().time.time;
    // Both conditions must be met: a fast load still waits for the bar, and a full bar still waits
    // for the load to reach 0.9.
    while (loadProgress < 0.99f || operation->progress() < 0.9f) {
        const float now = world().time.time;
        loadTime += now - lastTime;
        lastTime = now;
        loadProgress = std::clamp(loadProgress + I_STEP, 0.0f, 1.0f);
        if (auto* slider = simpleSlider.Get()) {
            slider->SetFillAmount(loadProgress);
        }
        // From half of the estimate on, each step corrects the pace by the real progress. If an
        // estimate of 4 s finds the load at 0.3, it grows to 4.4 s, within the maximum, and the
        // bar slows down; above 0.5 it shrinks towards the minimum, and at exactly 0.5 it stays.
        if (loadTime >= apprLoadTime / 2) {
            const float real = operation->progress();
            if (real < 0.5f) {
                apprLoadTime = std::min(APPR_LOAD_TIME_MAX, apprLoadTime * 1.1f);
            } else if (real > 0.5f) {
                apprLoadTime = std::max(APPR_LOAD_TIME_MIN, apprLoadTime / 1.1f);
            }
        }
        if (progresUpdate) {
            // The callback receives the paced value shown on the bar, not the operation's own
            // progress.
            progresUpdate(loadProgress);
        }
        co_await engine::WaitForSeconds(apprLoadTime / static_cast<float>(STEPS));
    }
    // Stored before the extra second below, which therefore does not count as load time.
    lastLoadTime = loadTime;
    co_await engine::WaitForSeconds(1.0f);
    engine::Log::Info("------------->SceneActivation -  Load time: " + std::to_string(loadTime));
    operation->allowSceneActivation = true;
    // The marker vanishes with the old scene, so the window stays up until the swap has really
    // happened.
    co_await engine::WaitWhile([marker] { return static_cast<bool>(marker); });
    if (auto* window = loadGroup.Get()) {
        window->CloseWindow();
    }
    if (completeCallBack) {
        completeCallBack();
    }
}

} // namespace Vexo
