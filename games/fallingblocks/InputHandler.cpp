/*
 * Turns button presses into moves, turns, drops and holds, and repeats the held ones. Start
 * connects the buttons, Initialize supplies the piece and board, and StartGame lets Update begin
 * repeating. A press acts at once in its handler and sets the time of the first repeat; Update
 * then moves the piece again whenever that time has passed.
 */
#include "games/fallingblocks/InputHandler.h"

#include "engine/core/World.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/Piece.h"
#include "games/fallingblocks/SoundController.h"

using engine::Vector2Int;

void ButtonDownUpHandler::OnPointerDown(engine::PointerEventData&) { OnButtonDown.Invoke(); }
void ButtonDownUpHandler::OnPointerUp(engine::PointerEventData&) { OnButtonUp.Invoke(); }

void InputHandler::Describe(engine::Settings<InputHandler>& s) {
    s.Field("_moveDelay", &InputHandler::_moveDelay, 0.1f).Min(0.0f).Unit("s");
    s.Field("_moveDownDelay", &InputHandler::_moveDownDelay, 0.1f).Min(0.0f).Unit("s");
    s.Field("_moveLeftButton", &InputHandler::_moveLeftButton);
    s.Field("_moveRightButton", &InputHandler::_moveRightButton);
    s.Field("_moveDownButton", &InputHandler::_moveDownButton);
    s.Field("_hardDropButton", &InputHandler::_hardDropButton);
    s.Field("_rotateClockwiseButton", &InputHandler::_rotateClockwiseButton);
    s.Field("_rotateAntiClockwiseButton", &InputHandler::_rotateAntiClockwiseButton);
    s.Field("_holdButton", &InputHandler::_holdButton);
}

float InputHandler::Now() const { return world().time.time; }

void InputHandler::Initialize(Piece& piece, Board& board) {
    _piece = engine::Ref<Piece>(&piece);
    _board = engine::Ref<Board>(&board);
}

void InputHandler::Start() {
    // Connects a press and, where up is given, a release. Actions that do not repeat pass nullptr
    // for up, and a button that is not assigned is skipped.
    auto bind = [this](const engine::Ref<ButtonDownUpHandler>& button, void (InputHandler::*down)(),
                       void (InputHandler::*up)()) {
        ButtonDownUpHandler* b = button.Get();
        if (!b) return;
        bindings.push_back(b->OnButtonDown.AddListener([this, down] { (this->*down)(); }));
        if (up) bindings.push_back(b->OnButtonUp.AddListener([this, up] { (this->*up)(); }));
    };
    bind(_moveLeftButton, &InputHandler::LeftDown, &InputHandler::LeftUp);
    bind(_moveRightButton, &InputHandler::RightDown, &InputHandler::RightUp);
    bind(_moveDownButton, &InputHandler::DownDown, &InputHandler::DownUp);
    bind(_hardDropButton, &InputHandler::HardDropDown, nullptr);
    bind(_rotateClockwiseButton, &InputHandler::RotateClockwiseDown, nullptr);
    bind(_rotateAntiClockwiseButton, &InputHandler::RotateAntiClockwiseDown, nullptr);
    bind(_holdButton, &InputHandler::HoldDown, nullptr);
}

void InputHandler::OnDestroy() {
    // The listeners capture this, so they must be gone from the buttons before this component is.
    for (auto& binding : bindings) binding.Disconnect();
    bindings.clear();
}

void InputHandler::ReleaseAll() {
    // The repeat times can stay as they are, because each new press sets its own.
    _isMoveLeft = _isMoveRight = _isMoveDown = false;
}

void InputHandler::LeftDown() {
    _isMoveLeft = true;
    // The first repeat waits twice the normal delay, so a short tap moves one column. With 0.1 s,
    // a press at 5.0 repeats just after 5.2 and then about every 0.1 s.
    _moveTime = Now() + 2 * _moveDelay;
    if (Piece* piece = _piece.Get()) piece->MoveShape(Vector2Int(-1, 0));
}

void InputHandler::RightDown() {
    _isMoveRight = true;
    _moveTime = Now() + 2 * _moveDelay;
    if (Piece* piece = _piece.Get()) piece->MoveShape(Vector2Int(1, 0));
}

void InputHandler::DownDown() {
    _isMoveDown = true;
    _moveDownTime = Now() + _moveDownDelay;
    // The result is ignored, so the press itself does not lock a piece that cannot move down; the
    // repeat in Update does.
    if (Piece* piece = _piece.Get()) piece->MoveShape(Vector2Int(0, -1));
    RequestSound(AudioType::MOVE);
}

void InputHandler::HardDropDown() {
    // Ends a held soft drop, so that it does not carry on into the next piece.
    _isMoveDown = false;
    if (Piece* piece = _piece.Get()) piece->HardDrop();
}

void InputHandler::RotateClockwiseDown() {
    if (Piece* piece = _piece.Get()) piece->Rotate(1);
}

void InputHandler::RotateAntiClockwiseDown() {
    if (Piece* piece = _piece.Get()) piece->Rotate(-1);
}

void InputHandler::HoldDown() {
    Board* board = _board.Get();
    // A missing board counts as a refused hold and plays the fail sound.
    const bool held = board && board->HoldPiece();
    RequestSound(held ? AudioType::ROTATE : AudioType::FAIL);
}

void InputHandler::Update() {
    if (!_isGameStart) return;
    Piece* piece = _piece.Get();
    if (!piece) return;
    const float now = Now();
    if (now > _moveTime) {
        // Left and right share _moveTime, and left wins while both are held.
        if (_isMoveLeft) {
            // Counted from now rather than from the old time, so a long frame gives one step and
            // not a burst of late ones.
            _moveTime = now + _moveDelay;
            piece->MoveShape(Vector2Int(-1, 0));
        } else if (_isMoveRight) {
            _moveTime = now + _moveDelay;
            piece->MoveShape(Vector2Int(1, 0));
        }
    }
    if (_isMoveDown && now > _moveDownTime) {
        _moveDownTime = now + _moveDownDelay;
        if (!piece->MoveShape(Vector2Int(0, -1))) {
            // Cleared before locking, so the next piece drops softly only after a new press.
            _isMoveDown = false;
            piece->Lock();
        }
    }
}
