/*
 * Keeps a running total that scene messages change through CoinAdd and CoinDel. There is no lower
 * limit: taking 5 from 0 leaves -5.
 */
#pragma once
// A plain coin counter; nothing in the hub calls it yet.
#include "engine/core/Component.h"
#include "engine/scene/HandleCodecs.h"

class CoinManager : public engine::Component {
public:
    static void Describe(engine::Settings<CoinManager>& s) { s.Field("_coinAmount", &CoinManager::_coinAmount, 0.0f); }
    static void RegisterMessages(engine::MessageTable& table) {
        table.Add("CoinAdd", &CoinManager::CoinAdd);
        table.Add("CoinDel", &CoinManager::CoinDel);
    }
    void CoinAdd(float amount) { _coinAmount += amount; }
    void CoinDel(float amount) { _coinAmount -= amount; }

    float _coinAmount = 0.0f;
};
