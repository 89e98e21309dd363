#pragma once
// Where the falling piece would land, drawn each frame on a tile map of its own.
#include "engine/core/Component.h"
#include "engine/math/VectorInt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Settings.h"
#include "games/fallingblocks/DataStakko.h"

class Board;
class Piece;

class Ghost : public engine::Component {
public:
    std::string _tile;
    engine::Ref<Board> _mainBoard;
    engine::Ref<Piece> _trackingPiece;
    Cells _cells{};
    engine::Vector3Int _position;

    static void Describe(engine::Settings<Ghost>& s);
    void Awake() override;
    void LateUpdate() override;

    void SetIsGameStart(bool value) { _isGameStart = value; }
    void ClearAll();

private:
    engine::Tilemap* Tiles();
    engine::Ref<engine::Tilemap> _tilemap;
    bool _isGameStart = false;
    bool drawn = false;
};

// A display of one shape: its children are seven pictures, in Tetromino order.
class NextShape : public engine::Component {
public:
    void ChangePieceDisplay(Tetromino shape);
    void HideAll();
};
