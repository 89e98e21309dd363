#include "games/solitaire/ScreenOrientationSwitcher.h"

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/HintManager.h"

#include <algorithm>

using engine::DeviceOrientation;
using engine::ScreenOrientation;

void ScreenOrientationSwitcher::RegisterMessages(engine::MessageTable& table)
{
    table.Add("ResetCooldown", &ScreenOrientationSwitcher::ResetCooldown);
    table.Add("SetLockOrientation", &ScreenOrientationSwitcher::SetLockOrientation);
}

void ScreenOrientationSwitcher::Awake() { instance = this; }

void ScreenOrientationSwitcher::OnDestroy()
{
    if (instance.Get() == this)
        instance.Reset();
    // The next scene starts from the default layout.
    isPortrait = true;
}

DeviceOrientation ScreenOrientationSwitcher::Device() const
{
    DeviceOrientation device = engine::Screen::deviceOrientation();
    if (device != DeviceOrientation::Unknown)
        return device;
    return engine::Screen::height() > engine::Screen::width() ? DeviceOrientation::Portrait
                                                               : DeviceOrientation::LandscapeLeft;
}

void ScreenOrientationSwitcher::Start()
{
    isPortrait = true;
    hintManager = world().FindObjectOfType<HintManager>(true);
    if (auto* row = world().FindWithTag("Tableau"))
        tableauTransform = dynamic_cast<engine::RectTransform*>(&row->transform());
    if (auto* grid = world().FindWithTag("TopGrid")) {
        topGridTransform = dynamic_cast<engine::RectTransform*>(&grid->transform());
        topGridLayoutGroup = grid->GetComponent<engine::GridLayoutGroup>();
    }
    if (auto* row = tableauTransform.Get())
        tableauPositionX = row->anchoredPosition.x;
    landscapeWidth = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    inited = true;
    currentOrientation = ScreenOrientation::AutoRotation;
    DeviceOrientation device = Device();
    ScreenOrientation screen = engine::Screen::orientation();
    if (device == DeviceOrientation::LandscapeLeft || screen == ScreenOrientation::LandscapeLeft) {
        currentOrientation = ScreenOrientation::LandscapeLeft;
        SwitchScreenToLandscape();
    } else if (device == DeviceOrientation::LandscapeRight || screen == ScreenOrientation::LandscapeRight) {
        currentOrientation = ScreenOrientation::LandscapeRight;
        SwitchScreenToLandscape();
    } else if (device == DeviceOrientation::PortraitUpsideDown) {
        currentOrientation = ScreenOrientation::PortraitUpsideDown;
        SwitchScreenToPortrait();
    } else if (device == DeviceOrientation::FaceUp || device == DeviceOrientation::FaceDown ||
               device == DeviceOrientation::Portrait) {
        currentOrientation = ScreenOrientation::Portrait;
        SwitchScreenToPortrait();
    }
}

void ScreenOrientationSwitcher::Update()
{
    if (locked && !LockOrientation) {
        cooldown = false;
        locked = false;
    }
    if (cooldown)
        return;
    if (LockOrientation) {
        cooldown = true;
        locked = true;
        return;
    }
    DeviceOrientation device = Device();
    if (device == DeviceOrientation::Portrait || device == DeviceOrientation::PortraitUpsideDown) {
        auto wanted = device == DeviceOrientation::Portrait ? ScreenOrientation::Portrait
                                                            : ScreenOrientation::PortraitUpsideDown;
        if (wanted != currentOrientation) {
            currentOrientation = wanted;
            SwitchScreenToPortrait();
        }
    } else if (device == DeviceOrientation::LandscapeLeft || device == DeviceOrientation::LandscapeRight) {
        auto wanted = device == DeviceOrientation::LandscapeLeft ? ScreenOrientation::LandscapeLeft
                                                                 : ScreenOrientation::LandscapeRight;
        if (wanted != currentOrientation) {
            currentOrientation = wanted;
            SwitchScreenToLandscape();
        }
    }
}

void ScreenOrientationSwitcher::SwitchScreenToLandscape()
{
    if (inited)
        Switch(false);
}

void ScreenOrientationSwitcher::SwitchScreenToPortrait() { Switch(true); }

void ScreenOrientationSwitcher::Switch(bool portrait)
{
    cooldown = true;
    isPortrait = portrait;
    if (auto* hints = hintManager.Get())
        hints->StopHintMode();
    gameObject().BroadcastMessage("StopCardAnim");
    if (portrait) {
        if (auto* row = tableauTransform.Get())
            row->anchoredPosition = {tableauPositionX, -340.0f};
        if (auto* grid = topGridLayoutGroup.Get()) {
            grid->padding = {};
            grid->spacing = {20.0f, 0.0f};
            grid->constraint = engine::GridLayoutGroup::Constraint::Flexible;
            grid->childAlignment = engine::TextAnchor::UpperCenter;
        }
        if (auto* rect = topGridTransform.Get())
            rect->anchoredPosition = {rect->anchoredPosition.x, -100.0f};
    } else {
        RefreshLandscape();
    }
    SetVerticalTableauOffset(portrait ? Constants::TABLEAU_SPACING : Constants::LANDSCAPE_TABLEAU_SPACING);
    auto& callback = portrait ? OnOrientationSwitchToPortrait : OnOrientationSwitchToLandscape;
    if (callback)
        callback();
    CancelInvoke("ResetCooldown");
    Invoke("ResetCooldown", 1.0f);
}

void ScreenOrientationSwitcher::RefreshLandscape()
{
    if (auto* row = tableauTransform.Get())
        row->anchoredPosition = {tableauPositionX - 100.0f, -100.0f};
    float scale = 1.0f;
    if (auto* canvas = GetComponentInParent<engine::Canvas>())
        scale = canvas->EffectiveScale();
    if (auto* grid = topGridLayoutGroup.Get()) {
        grid->padding = {30, 0, 0, 0};
        grid->spacing = {landscapeWidth / (scale > 0.0f ? scale : 1.0f) - 170.0f - 255.5556f, 20.0f};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 4;
        grid->childAlignment = engine::TextAnchor::UpperLeft;
    }
    if (auto* rect = topGridTransform.Get()) {
        rect->sizeDelta = {rect->sizeDelta.x, 900.0f};
        rect->anchoredPosition = {rect->anchoredPosition.x, -100.0f};
    }
}

void ScreenOrientationSwitcher::SetVerticalTableauOffset(float)
{
    // Tableau cards are placed by the board from the orientation flag; re-lay the columns.
    if (BoardManager* board = BoardManager::instance.Get())
        for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t)
            board->LayoutPile(PileId::Tableau(t));
}

void ScreenOrientationSwitcher::ResetCooldown()
{
    cooldown = false;
}
