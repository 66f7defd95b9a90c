#pragma once
#include "units/Collectable.h"

/// The pickup component of the money template; it behaves exactly like any pickup.
class MoneyView : public Collectable {};
