#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdMediationSettings.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/services/Haptics.h"

namespace engine {

/// The outside services of a run. Every slot is filled: a front end installs the local
/// backends, tests install recording doubles, and an empty slot gets a backend that does
/// nothing, so game code never checks for null.
struct Services {
  std::unique_ptr<PrimaryAnalyticsService> primary;  ///< design events
  std::unique_ptr<EventReportingService> reporting;  ///< named events with JSON or a map
  std::unique_ptr<AttributionService> attribution;   ///< advert milestones
  std::unique_ptr<SocialService> social;             ///< initialise, activate
  std::unique_ptr<HapticsService> haptics;           ///< touch feedback
  std::unique_ptr<AdMediationService> ads;           ///< rewarded videos
  std::unique_ptr<AudioDevice> audio;                ///< sound effects and music
  /// The advert service's deployment settings, for the game's advert manager to hand over.
  AdMediationSettings adSettings;

  /// Puts a do-nothing backend into every empty slot.
  void FillEmptyWithNull();
};

}  // namespace engine
