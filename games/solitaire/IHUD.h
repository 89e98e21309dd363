#pragma once
// A pop-up screen of the solitaire (settings, rules): shown over the darkened board.
#include "engine/core/Component.h"

class IHUD : public engine::Component {
public:
    static void RegisterMessages(engine::MessageTable& table);

    virtual void OnShow();
    virtual void OnBack();
    void SetActive(bool state);
};
