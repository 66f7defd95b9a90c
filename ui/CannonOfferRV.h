#pragma once
#include "ui/RewardOfferButton.h"

/// The offer to skip the cannon's reload. It applies only while the cannon reloads; until the
/// cannon is in the scene there is no reload to skip, so `CheckActivation` shows nothing.
class CannonOfferRV : public RewardOfferButton {};
