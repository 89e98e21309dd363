/*
 * Draws the landing place of the falling piece by testing rows downwards from its position until
 * one is blocked. Each frame erases the cells drawn before, lifts the piece off the main board for
 * the test and puts it back. A separate display shows one child picture per shape.
 */
#include "games/fallingblocks/Ghost.h"

#include "engine/core/World.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/Piece.h"

void Ghost::Describe(engine::Settings<Ghost>& s) {
    s.Field("_tile", &Ghost::_tile);
    s.Field("_mainBoard", &Ghost::_mainBoard);
    s.Field("_trackingPiece", &Ghost::_trackingPiece);
}

void Ghost::Awake() {}

// Looked up on first use, so ClearAll works however early it is called.
engine::Tilemap* Ghost::Tiles() {
    if (!_tilemap) _tilemap = engine::Ref<engine::Tilemap>(GetComponentInChildren<engine::Tilemap>());
    return _tilemap.Get();
}

void Ghost::ClearAll() {
    if (engine::Tilemap* map = Tiles()) map->ClearAllTiles();
    drawn = false;
}

void Ghost::LateUpdate() {
    if (!_isGameStart) return;
    engine::Tilemap* map = Tiles();
    Board* board = _mainBoard.Get();
    Piece* piece = _trackingPiece.Get();
    if (!map || !board || !piece) return;
    // _cells and _position still describe the last drawing here, so they must not be updated
    // before this erase, or a rotated piece would leave old tiles behind.
    if (drawn)
        for (const auto& c : _cells) map->SetTile(engine::Vector3Int(_position.x + c.x, _position.y + c.y, _position.z), {});
    _cells = piece->cells;
    // Taken off so the piece does not block itself. Set below must follow on every path, so do not
    // return in between.
    board->Clear(*piece);
    // For a board 20 rows high this is -(20 / 2) - 1 = -11.
    const int bottom = -(board->boardSize().y / 2) - 1;
    _position = piece->position;
    for (int row = piece->position.y; row >= bottom; --row) {
        const engine::Vector3Int at(piece->position.x, row, piece->position.z);
        // Stopping at the first blocked row keeps the ghost from appearing in a gap beneath other
        // tiles.
        if (!board->IsValidPosition(*piece, at)) break;
        _position = at;
    }
    board->Set(*piece);
    for (const auto& c : _cells) map->SetTile(engine::Vector3Int(_position.x + c.x, _position.y + c.y, _position.z), _tile);
    drawn = true;
}

void NextShape::HideAll() {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().GetChild(i).SetActive(false);
}

void NextShape::ChangePieceDisplay(Tetromino shape) {
    HideAll();
    const auto index = static_cast<std::size_t>(shape);
    // An index past the last child leaves every picture hidden.
    if (index < gameObject().childCount()) gameObject().GetChild(index).SetActive(true);
}
