#pragma once
// The coin shop: a catalogue of coin packs on one Purchaser. A pack's buy button grants its
// coins at once (there is no payment step) and confirms it in a message box; the shop window
// and the deal window show products from the catalogue.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/GuiController.h"

namespace engine {
class Image;
class Text;
class Button;
}

namespace Vexo {

enum class RealShopType : int { None = 0, Coins = 1, DealCoins = 2 };

struct ShopThingDataReal {
    std::string name;
    engine::Sprite thingImage;
    engine::Sprite thingLabelImage;
    int thingCount = 0;
    int thingCountOld = 0;
    float thingPrice = 0;
    std::string currency = "$";
    std::string kProductID;
    bool showInShop = true;
    RealShopType shopType = RealShopType::Coins;
    // Runs when the product is bought (the configured packs add their coins).
    engine::Event PurchaseEvent;

    static void Describe(engine::Settings<ShopThingDataReal>& s);
};

// "$0.99": the currency, then the price in its shortest form.
std::string PriceText(const std::string& currency, float price);

class Purchaser : public engine::Component {
public:
    std::vector<ShopThingDataReal> consumable;
    std::vector<ShopThingDataReal> nonConsumable;
    std::vector<ShopThingDataReal> subscriptions;

    static void Describe(engine::Settings<Purchaser>& s);
    static void RegisterMessages(engine::MessageTable& table);
    static Purchaser* Instance() { return instance.Get(); }

    void BuyProductID(std::string productId);
    const ShopThingDataReal* GetProductById(const std::string& id) const;
    // The three lists in order.
    std::vector<const ShopThingDataReal*> AllProducts() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Purchaser> instance;
};

class PurchaseEvents : public engine::Component {
public:
    static void RegisterMessages(engine::MessageTable& table);
    // True when it reached a live slot player.
    bool AddCoins(int count);
    void AddCoinsMessage(int count) { AddCoins(count); }
    void GoodPurchaseMessage(const std::string& prodId, const std::string& prodName);
    void FailedPurchaseMessage(const std::string& prodId, const std::string& prodName);
    bool LastGrantSucceeded() const { return granted; }
    void ResetGrant() { granted = false; }

private:
    bool granted = false;
};

class ShopThingHelper : public engine::Component {
public:
    engine::Ref<engine::Image> thingImage;
    engine::Ref<engine::Image> thingLabelImage;
    engine::Ref<engine::Text> thingTextCount;
    engine::Ref<engine::Text> thingTextCountOld;
    engine::Ref<engine::Text> thingTextPrice;
    engine::Ref<engine::Button> thingBuyButton;

    static void Describe(engine::Settings<ShopThingHelper>& s);
    void SetData(const ShopThingDataReal& data);
    // A tile for the product under parent; its buy button buys that product.
    static ShopThingHelper* CreateThing(const std::string& templatePath, engine::GameObject* parent,
                                        const ShopThingDataReal& data);
};

class ShopWindowController : public PopUpsController {
public:
    std::string shopThingPrefab = "slot/windows/ShopThing";
    engine::Ref<engine::GameObject> ThingsParent;
    RealShopType realShopType = RealShopType::Coins;

    static void Describe(engine::Settings<ShopWindowController>& s);
    void RefreshWindow() override;
    const std::vector<engine::Ref<ShopThingHelper>>& Things() const { return shopThings; }

private:
    std::vector<engine::Ref<ShopThingHelper>> shopThings;
};

} // namespace Vexo
