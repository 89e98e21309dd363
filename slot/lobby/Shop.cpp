/*
 * Carries a product from the catalogue to a tile, and from a click to coins.
 * ShopWindowController::RefreshWindow takes the products from Purchaser, filters them and has
 * ShopThingHelper::CreateThing build a tile for each match. A tile's button hands its product id
 * back to Purchaser::BuyProductID, which runs the product's own event and then asks PurchaseEvents
 * whether a grant went through. That flag is the only link between the event and the message
 * shown, so it has to be reset before each purchase.
 */
#include "slot/lobby/Shop.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "slot/engine/SlotPlayer.h"

namespace Vexo {

void ShopThingDataReal::Describe(engine::Settings<ShopThingDataReal>& s)
{
    s.Field("name", &ShopThingDataReal::name, std::string());
    s.Field("thingImage", &ShopThingDataReal::thingImage);
    s.Field("thingLabelImage", &ShopThingDataReal::thingLabelImage);
    s.Field("thingCount", &ShopThingDataReal::thingCount, 0);
    s.Field("thingCountOld", &ShopThingDataReal::thingCountOld, 0);
    s.Field("thingPrice", &ShopThingDataReal::thingPrice, 0.0f);
    s.Field("currency", &ShopThingDataReal::currency, std::string("$"));
    s.Field("kProductID", &ShopThingDataReal::kProductID, std::string());
    s.Field("showInShop", &ShopThingDataReal::showInShop, true);
    s.Field("shopType", &ShopThingDataReal::shopType, RealShopType::Coins).Names({"None", "Coins", "DealCoins"});
    s.Field("PurchaseEvent", &ShopThingDataReal::PurchaseEvent);
}

std::string PriceText(const std::string& currency, float price)
{
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 0.99 gives 0.99, 5.0 gives 5 and
    // 1.50 gives 1.5. From a million up it switches to exponent form, as in 1e+06.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(price));
    return currency + buf;
}

void Purchaser::Describe(engine::Settings<Purchaser>& s)
{
    s.Field("consumable", &Purchaser::consumable);
    s.Field("nonConsumable", &Purchaser::nonConsumable);
    s.Field("subscriptions", &Purchaser::subscriptions);
}

void Purchaser::RegisterMessages(engine::MessageTable& table) { table.Add("BuyProductID", &Purchaser::BuyProductID); }

void Purchaser::Awake()
{
    // The first Purchaser to wake stays the shared one. A later one removes its whole game object,
    // along with the components beside it, and leaves instance alone.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<Purchaser>(this);
}

void Purchaser::OnDestroy()
{
    // Without this check, destroying a duplicate would clear the reference to the surviving
    // Purchaser.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

// The pointers lead into the three member lists, so they hold only until one of those lists is
// resized or replaced. Use them at once instead of storing them.
std::vector<const ShopThingDataReal*> Purchaser::AllProducts() const
{
    std::vector<const ShopThingDataReal*> out;
    for (const auto* list : {&consumable, &nonConsumable, &subscriptions}) {
        for (const auto& p : *list) {
            out.push_back(&p);
        }
    }
    return out;
}

// Scans in AllProducts order, so when two products share an id the earlier one is found.
const ShopThingDataReal* Purchaser::GetProductById(const std::string& id) const
{
    for (const ShopThingDataReal* p : AllProducts()) {
        if (p->kProductID == id) {
            return p;
        }
    }
    return nullptr;
}

void Purchaser::BuyProductID(std::string productId)
{
    const ShopThingDataReal* product = GetProductById(productId);
    auto* events = GetComponent<PurchaseEvents>();
    if (product == nullptr) {
        engine::Log::Warning("Purchaser: no product '" + productId + "'");
        if (events != nullptr) {
            events->FailedPurchaseMessage(productId, productId);
        }
        return;
    }
    // Name and event are copied before the invoke, so nothing afterwards reads through product,
    // which points into a list that a listener could change.
    const std::string name = product->name;
    if (events != nullptr) {
        // Clears the result of the previous purchase; a leftover true would confirm a product
        // whose event granted nothing.
        events->ResetGrant();
    }
    engine::Event purchase = product->PurchaseEvent;
    purchase.Invoke();
    if (events != nullptr) {
        // Confirmed only when the coins reached a live slot player.
        if (events->LastGrantSucceeded()) {
            events->GoodPurchaseMessage(productId, name);
        } else {
            events->FailedPurchaseMessage(productId, name);
        }
    }
}

void PurchaseEvents::RegisterMessages(engine::MessageTable& table) { table.Add("AddCoins", &PurchaseEvents::AddCoinsMessage); }

// Raises granted only after the coins were handed to a player and never lowers it, so one success
// among several calls in an event is enough for BuyProductID to confirm.
bool PurchaseEvents::AddCoins(int count)
{
    SlotPlayer* player = SlotPlayer::Instance();
    if (player == nullptr) {
        engine::Log::Warning("PurchaseEvents: no slot player; nothing granted");
        return false;
    }
    player->AddCoins(count);
    granted = true;
    return true;
}

void PurchaseEvents::GoodPurchaseMessage(const std::string&, const std::string& prodName)
{
    if (SlotGuiController* gui = SlotGuiController::Instance()) {
        gui->ShowMessageWithCloseButton("Succesfull!!!", prodName + " purchased successfull.", [] {});
    }
}

void PurchaseEvents::FailedPurchaseMessage(const std::string&, const std::string& prodName)
{
    if (SlotGuiController* gui = SlotGuiController::Instance()) {
        gui->ShowMessageWithCloseButton("Sorry.", prodName + " - purchase failed.", [] {});
    }
}

void ShopThingHelper::Describe(engine::Settings<ShopThingHelper>& s)
{
    s.Field("thingImage", &ShopThingHelper::thingImage);
    s.Field("thingLabelImage", &ShopThingHelper::thingLabelImage);
    s.Field("thingTextCount", &ShopThingHelper::thingTextCount);
    s.Field("thingTextCountOld", &ShopThingHelper::thingTextCountOld);
    s.Field("thingTextPrice", &ShopThingHelper::thingTextPrice);
    s.Field("thingBuyButton", &ShopThingHelper::thingBuyButton);
}

void ShopThingHelper::SetData(const ShopThingDataReal& data)
{
    if (auto* i = thingImage.Get()) {
        i->sprite = data.thingImage;
        i->SetNativeSize();
    }
    if (auto* t = thingTextCount.Get()) {
        // Zero and negative counts show as blank text.
        t->text = data.thingCount > 0 ? std::to_string(data.thingCount) : std::string();
    }
    if (auto* t = thingTextCountOld.Get()) {
        t->text = data.thingCountOld > 0 ? std::to_string(data.thingCountOld) : std::string();
    }
    if (auto* t = thingTextPrice.Get()) {
        t->text = PriceText(data.currency, data.thingPrice);
    }
    if (auto* l = thingLabelImage.Get()) {
        l->gameObject().SetActive(static_cast<bool>(data.thingLabelImage));
        if (data.thingLabelImage) {
            l->sprite = data.thingLabelImage;
            l->SetNativeSize();
        }
    }
}

ShopThingHelper* ShopThingHelper::CreateThing(const std::string& templatePath, engine::GameObject* parent,
                                              const ShopThingDataReal& data)
{
    engine::GameObject* obj = InstantiateTemplate(templatePath, parent);
    if (obj == nullptr) {
        return nullptr;
    }
    auto* tile = obj->GetComponent<ShopThingHelper>();
    if (tile == nullptr) {
        engine::Log::Error("ShopThingHelper: template '" + templatePath + "' has no ShopThingHelper");
        // The object was already created under parent, so it is removed here or it would stay
        // there as a tile without data.
        engine::Object::Destroy(obj);
        return nullptr;
    }
    tile->SetData(data);
    if (auto* b = tile->thingBuyButton.Get()) {
        // Clears earlier listeners before the purchase is attached. A product with an empty id
        // gets no listener at all.
        b->onClick.RemoveAllListeners();
        if (!data.kProductID.empty()) {
            const std::string id = data.kProductID;
            // The closure owns a copy of the id because it outlives data, and it looks up the
            // Purchaser at click time, so a click with none present does nothing.
            b->onClick.AddListener([id] {
                if (Purchaser* p = Purchaser::Instance()) p->BuyProductID(id);
            });
        }
    }
    return tile;
}

void ShopWindowController::Describe(engine::Settings<ShopWindowController>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("shopThingPrefab", &ShopWindowController::shopThingPrefab, std::string("slot/windows/ShopThing"));
    s.Field("ThingsParent", &ShopWindowController::ThingsParent);
    s.Field("realShopType", &ShopWindowController::realShopType, RealShopType::Coins).Names({"None", "Coins", "DealCoins"});
}

void ShopWindowController::RefreshWindow()
{
    if (engine::GameObject* parent = ThingsParent.Get()) {
        for (auto* t : parent->GetComponentsInChildren<ShopThingHelper>(true)) {
            world().DestroyImmediate(&t->gameObject());
        }
        shopThings.clear();
        if (Purchaser* p = Purchaser::Instance()) {
            for (const ShopThingDataReal* product : p->AllProducts()) {
                // A window set to DealCoins, for example, skips the Coins packs. showInShop hides
                // a product from the window while GetProductById still finds it.
                if (product->showInShop && product->shopType == realShopType) {
                    if (ShopThingHelper* tile = ShopThingHelper::CreateThing(shopThingPrefab, parent, *product)) {
                        shopThings.emplace_back(tile);
                    }
                }
            }
        }
    }
    // Comes after the tiles are rebuilt, and runs even when there is no parent to fill.
    PopUpsController::RefreshWindow();
}

} // namespace Vexo
