#pragma once
// What the player sees of a win: each pay line drawn over the reels (shown when selected,
// flashing when it wins, with its pay as a label), the winning symbols' pulse, sparkles on
// winning and scatter symbols, and the win show that plays the winning lines one after
// another and repeats until cancelled. Cancelling leaves no objects and no changed scales.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"
#include "slot/engine/WinController.h"
#include "slot/toolkit/TweenSeq.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class WorldText;
}

namespace Vexo {

enum class WinLineFlashing : int { All = 0, Sequenced = 1, None = 2 };

// Shows a reel tile's symbol through a sprite renderer, only while the tile faces the camera.
class TileView : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<SlotSymbol> symbol;
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<SlotGroupBehavior> reel;
    bool settled = false;
};

// One pay line's drawing.
class LineBehavior : public engine::Component {
public:
    int lineIndex = 0;
    engine::Color lineInfoColor{0.2f, 0.4f, 1, 1};
    engine::Color lineInfoBGColor = engine::Color::white();
    bool showWinText = true;

    static void Describe(engine::Settings<LineBehavior>& s);

    // points: the centres of the line's cells, left to right, in world space.
    void Build(const std::vector<engine::Vector3>& points, float width);
    void SetLineVisible(bool visible);
    void LineBurn(bool burn) { SetLineVisible(burn); }
    void LineFlashing(bool flashing, int pay);
    bool IsVisible() const;
    bool IsFlashing() const { return flashTween != 0; }
    engine::WorldText* WinText() const;

    void OnDestroy() override;

private:
    int flashTween = 0;
    engine::Ref<engine::GameObject> winText;
};

class WinPresenter {
public:
    struct Settings {
        float lineWinShowTime = 5;
        std::string winTag = "spritescale";
        std::string particleSprite = "star";
    };

    WinPresenter(engine::GameObject& owner, WinController& wins, std::vector<engine::Ref<LineBehavior>> lines,
                 Settings settings);
    ~WinPresenter();
    WinPresenter(const WinPresenter&) = delete;
    WinPresenter& operator=(const WinPresenter&) = delete;

    void WinEffectsShow(bool flashLines, bool showParticles);
    // The winning lines in turn (sequenced) or together; lineWin after each line's turn, the
    // jackpot and scatter steps next, passEnd once at the end of the first pass. Repeats until
    // WinShowCancel.
    void WinSymbolShow(bool sequenced, std::function<void(const WinData&)> lineWin, std::function<void()> scatterWin,
                       std::function<void()> jackPotWin, std::function<void()> passEnd);
    void WinShowCancel();
    void HideAllLines();
    void ShowSelectedLines(int selectedCount);
    void SetLineVisible(int lineIndex, bool visible);

    bool Showing() const { return showing; }
    std::size_t EffectObjects() const;
    float ShowTime() const { return std::max(settings.lineWinShowTime, 3.0f); }

private:
    void PlaySymbols(const std::vector<engine::Ref<SlotSymbol>>& symbols);
    void CancelSymbols();
    void AddParticles(const std::vector<engine::Ref<SlotSymbol>>& symbols);
    void Wait(float seconds, std::function<void()> done);

    engine::Ref<engine::GameObject> owner;
    WinController& wins;
    std::vector<engine::Ref<LineBehavior>> lines;
    Settings settings;
    std::unique_ptr<TweenSeq> show;
    bool showing = false;
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector3>> pulsing;
    std::vector<std::unique_ptr<TweenSeq>> pulses;
    std::vector<engine::Ref<engine::GameObject>> effects;
};

} // namespace Vexo
