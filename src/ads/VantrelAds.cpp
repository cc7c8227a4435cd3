#include "ads/VantrelAds.h"

// No network is wired yet: every request finds nothing ready and does nothing.
void VantrelAds::RemoveBanner() {}
void VantrelAds::RemoveBigBanner() {}
void VantrelAds::ShowAdmobBigBannerTopLeft() {}
void VantrelAds::ShowAdmobVideoNetworkInterstitial() {}
void VantrelAds::ShowVideoNetworkInterstitial() {}
