/*
 * Forwards a test request to the ad manager, if one exists.
 */
#include "services/AdsTest.h"

#include "engine/log/Log.h"
#include "services/AdManager.h"

void AdsTest::ShowAd() {
  if (AdManager::Instance) AdManager::Instance->ShowRewarded("TestAd", nullptr);
}

void AdsTest::GetReward() {
  engine::Log::Info(" GetReward");
}
