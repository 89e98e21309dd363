#pragma once
// The seven on-screen buttons: each press and release reaches the piece or the board, and held
// left, right and soft drop repeat.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/scene/Settings.h"
#include "engine/ui/EventSystem.h"

class Board;
class Piece;

// Turns a pointer going down and up on its element into two events.
class ButtonDownUpHandler : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Event OnButtonDown;
    engine::Event OnButtonUp;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
};

class InputHandler : public engine::Component {
public:
    inline static bool IsPaused = false;

    float _moveDelay = 0.1f;
    float _moveDownDelay = 0.1f;
    float _moveTime = 0.0f;
    float _moveDownTime = 0.0f;
    engine::Ref<ButtonDownUpHandler> _moveLeftButton, _moveRightButton, _moveDownButton, _hardDropButton,
        _rotateClockwiseButton, _rotateAntiClockwiseButton, _holdButton;
    bool _isMoveLeft = false;
    bool _isMoveRight = false;
    bool _isMoveDown = false;

    static void Describe(engine::Settings<InputHandler>& s);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize(Piece& piece, Board& board);
    void StartGame() { _isGameStart = true; }
    void SetIsGameStart(bool value) { _isGameStart = value; }
    // Releases every held button (a new game starts with none held).
    void ReleaseAll();

    void LeftDown();
    void LeftUp() { _isMoveLeft = false; }
    void RightDown();
    void RightUp() { _isMoveRight = false; }
    void DownDown();
    void DownUp() { _isMoveDown = false; }
    void HardDropDown();
    void RotateClockwiseDown();
    void RotateAntiClockwiseDown();
    void HoldDown();

private:
    float Now() const;
    engine::Ref<Piece> _piece;
    engine::Ref<Board> _board;
    bool _isGameStart = false;
    std::vector<engine::Connection> bindings;
};
