#pragma once
#include "ui/RewardOfferButton.h"

/// The offer to skip the giant-mode capsule's reload. It applies only while the capsule
/// reloads; until the capsule is in the scene there is no reload to skip, so `CheckActivation`
/// shows nothing.
class ExtraModeOfferRV : public RewardOfferButton {};
