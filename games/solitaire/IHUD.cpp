/*
 * Shows or hides a pop-up by switching its whole game object, darkening the board to 0.65 on show
 * and lightening it to 0 on back if a DimScreen exists.
 */
#include "games/solitaire/IHUD.h"

#include "engine/core/GameObject.h"
#include "games/solitaire/DimScreen.h"

void IHUD::RegisterMessages(engine::MessageTable& table)
{
    table.Add("OnShow", &IHUD::OnShow);
    table.Add("OnBack", &IHUD::OnBack);
}

void IHUD::OnShow()
{
    if (DimScreen::instance)
        DimScreen::instance->MakeScreenDark(0.65f);
    SetActive(true);
}

void IHUD::OnBack()
{
    if (DimScreen::instance)
        DimScreen::instance->MakeScreenLight(0.0f);
    SetActive(false);
}

void IHUD::SetActive(bool state) { gameObject().SetActive(state); }
