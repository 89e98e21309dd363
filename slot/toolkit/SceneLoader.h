#pragma once
// Loads the slot scenes by build index behind a loading window. The bar does not show the
// engine's progress: it advances 0.04 a step, each step lasting a 25th of an estimate of the
// load time that adapts to how fast the load goes (0.2 s to 3 s), then waits 1 s and lets the
// scene activate. An unknown scene is logged; the window closes, the current scene stays and
// the completion callback does not run.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Settings.h"

namespace engine {
class AsyncOperation;
}

namespace Vexo {

class GuiController;
class PopUpsController;
class PSlider;

class SceneLoader : public engine::Component {
public:
    static constexpr float APPR_LOAD_TIME = 0.25f;
    static constexpr float APPR_LOAD_TIME_MIN = 0.2f;
    static constexpr float APPR_LOAD_TIME_MAX = 3.0f;
    static constexpr int STEPS = 25;
    static constexpr float I_STEP = 0.04f;

    std::string LoadGroupPrefab; // loading-window template; may be empty
    float loadProgress = 0;

    static void Describe(engine::Settings<SceneLoader>& s);
    static void RegisterMessages(engine::MessageTable& table);
    static SceneLoader* Instance() { return instance.Get(); }

    void LoadScene(int scene) { LoadScene(scene, nullptr, nullptr); }
    void LoadScene(int scene, std::function<void()> completeCallBack) { LoadScene(scene, nullptr, std::move(completeCallBack)); }
    void LoadScene(int scene, std::function<void(float)> progresUpdate, std::function<void()> completeCallBack);
    void LoadSceneByName(const std::string& sceneName);
    void ReLoadCurrentScene();
    // The routine itself; the lobby starts it directly.
    void AsyncLoadBeaty(int scene, std::function<void(float)> progresUpdate, std::function<void()> completeCallBack);

    static std::string GetCurrentSceneName();
    static int GetCurrentSceneBuildIndex();

    GuiController* MGUI();
    PopUpsController* LoadGroup() const { return loadGroup.Get(); }
    // The last measured load time of a finished stepping loop, in seconds.
    float LastLoadTime() const { return lastLoadTime; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine(int scene, std::string sceneName, std::function<void(float)> progresUpdate,
                                std::function<void()> completeCallBack);

    engine::Ref<GuiController> mGUI;
    engine::Ref<PopUpsController> loadGroup;
    engine::Ref<PSlider> simpleSlider;
    float lastLoadTime = 0;
    static inline engine::Ref<SceneLoader> instance;
};

} // namespace Vexo
