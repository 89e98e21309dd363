/*
 * Follows the device's orientation and rearranges the board for it. Start chooses the first
 * layout; Update then polls the device and switches when the wanted orientation differs from
 * currentOrientation. Both end in Switch, which stops the hint show, places the tableau row and
 * the top grid, lays out the columns again and calls the matching callback. Each switch starts a
 * one-second cooldown during which Update ignores the device, and LockOrientation works by holding
 * that same flag up.
 */
#include "games/solitaire/ScreenOrientationSwitcher.h"

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/HintManager.h"

#include <algorithm>

using engine::DeviceOrientation;
using engine::ScreenOrientation;

void ScreenOrientationSwitcher::RegisterMessages(engine::MessageTable& table)
{
    // Switch passes this same name to Invoke and CancelInvoke, so the strings have to stay equal.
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

// Without a sensor reading the window's shape decides: 1080 x 1920 is portrait, and a square
// window counts as landscape.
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
    if (auto* grid = world().FindWithTag("TopGrid"))
        topGridTransform = dynamic_cast<engine::RectTransform*>(&grid->transform());
    // The row's x is remembered before the first switch moves it. Every layout is computed from
    // this value, so repeated turns do not add up.
    if (auto* row = tableauTransform.Get())
        tableauPositionX = row->anchoredPosition.x;
    landscapeWidth = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    // Has to come before the switches below, because SwitchScreenToLandscape does nothing until it
    // is set.
    inited = true;
    // Update never asks for this value, so if no branch below matches, its first upright or
    // sideways reading still causes a switch.
    currentOrientation = ScreenOrientation::AutoRotation;
    DeviceOrientation device = Device();
    ScreenOrientation screen = engine::Screen::orientation();
    // Either source is enough for landscape, and it is tested first. An upright device with a
    // landscape screen therefore starts in landscape, and Update turns it to portrait once the
    // cooldown is over.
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
        // A device lying flat starts in portrait. In Update the flat readings match neither
        // branch, so there the current layout stays.
        currentOrientation = ScreenOrientation::Portrait;
        SwitchScreenToPortrait();
    }
}

void ScreenOrientationSwitcher::Update()
{
    // Releasing the lock also ends the cooldown it was holding, so the device is read again in
    // this same frame.
    if (locked && !LockOrientation) {
        cooldown = false;
        locked = false;
    }
    if (cooldown)
        return;
    if (LockOrientation) {
        // If a pending ResetCooldown clears the flag while the lock is on, the next Update comes
        // back here and raises it again.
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
        // The exact orientation is compared, not just portrait against landscape, so turning from
        // LandscapeLeft to LandscapeRight runs a full switch too.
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
    // Set before any placing, since the board reads this flag when the columns are laid out below.
    isPortrait = portrait;
    if (auto* hints = hintManager.Get())
        hints->StopHintMode();
    gameObject().BroadcastMessage("StopCardAnim");
    if (portrait) {
        if (auto* row = tableauTransform.Get())
            row->anchoredPosition = {tableauPositionX, -340.0f};
        PlaceTopGrid(true);
    } else {
        RefreshLandscape();
    }
    SetVerticalTableauOffset(portrait ? Constants::TABLEAU_SPACING : Constants::LANDSCAPE_TABLEAU_SPACING);
    auto& callback = portrait ? OnOrientationSwitchToPortrait : OnOrientationSwitchToLandscape;
    if (callback)
        callback();
    // An earlier timer would cut the new cooldown short: with switches at 0 and 0.6 s, it would
    // end at 1.0 s instead of 1.6 s.
    CancelInvoke("ResetCooldown");
    Invoke("ResetCooldown", 1.0f);
}

void ScreenOrientationSwitcher::RefreshLandscape()
{
    if (auto* row = tableauTransform.Get())
        row->anchoredPosition = {tableauPositionX - 100.0f, -100.0f};
    PlaceTopGrid(false);
}

void ScreenOrientationSwitcher::PlaceTopGrid(bool portrait)
{
    // The cells in child order: four foundations, a gap for the waste's fan, the waste, the
    // stock. Portrait: one row over the columns. Landscape: the foundations in a column left of
    // the columns, the stock and waste in one right of them.
    engine::RectTransform* grid = topGridTransform.Get();
    if (!grid)
        return;
    constexpr float STEP_X = Constants::BASE_CARD_WIDTH + 20.0f;
    constexpr float STEP_Y = Constants::BASE_CARD_HEIGHT + 20.0f;
    constexpr float TOP = -100.0f - Constants::BASE_CARD_HEIGHT * 0.5f;
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
        auto* cell = dynamic_cast<engine::RectTransform*>(&grid->GetChild(i));
        // A skipped child still uses up its index, so the cells after it keep their places.
        if (!cell)
            continue;
        float index = static_cast<float>(i);
        if (portrait) {
            // Cell 3 sits at the tableau's x, with cells 0 and 6 three steps to either side.
            cell->anchoredPosition = {(index - 3.0f) * STEP_X + tableauPositionX, TOP};
        } else if (i < 4) {
            // The -100 repeats the shift RefreshLandscape gives the tableau row, so the side
            // columns move with it; changing one means changing the other.
            cell->anchoredPosition = {tableauPositionX - 100.0f - 3.5f * STEP_X - 90.0f, TOP - index * STEP_Y};
        } else {
            // Stock on top, the waste below it, the gap under both.
            float slot = i == 6 ? 0.0f : (i == 5 ? 1.0f : 2.0f);
            // Child 6 takes slot 0, child 5 slot 1 and child 4 slot 2, so this column runs against
            // the child order.
            cell->anchoredPosition = {tableauPositionX - 100.0f + 3.5f * STEP_X + 190.0f, TOP - slot * STEP_Y};
        }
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
