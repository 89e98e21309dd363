/*
 * Adds the ad components to a type registry under their class names; the shared bases BannerAds
 * and RewardedAdComponent are left out, as neither can be created on its own.
 */
#include "ads/AdsComponents.h"

#include "ads/BannerAds.h"
#include "ads/GecisAds.h"
#include "ads/RewardedAds.h"
#include "engine/scene/TypeRegistry.h"

void RegisterAdsComponents(engine::TypeRegistry& types) {
    types.AddComponent<BannerAdsShot>("BannerAdsShot");
    types.AddComponent<BannerAdsSolitaire>("BannerAdsSolitaire");
    types.AddComponent<GecisAds>("GecisAds");
    types.AddComponent<LifeRewardAds>("LifeRewardAds");
    types.AddComponent<MiningRewards>("MiningRewards");
    types.AddComponent<AdsController>("AdsController");
}
