#pragma once
#include <string>
#include <string_view>

/// The steps of the tutorial, in the order a new player meets them. The names are part of the
/// saved keys (`TutorialKey`), so they are part of the stored format.
enum class TutorialType {
  StartMoney = 0,
  Capsule1 = 1,
  FightButton = 2,
  AreaUpgrade = 3,
  Capsule1Upgrade = 4,
  Capsule2 = 5,
  CannonSpot = 6,
  CapsulePlayer = 7,
};

/// Every step, in order.
inline constexpr TutorialType kTutorialTypes[] = {
    TutorialType::StartMoney,  TutorialType::Capsule1,        TutorialType::FightButton,
    TutorialType::AreaUpgrade, TutorialType::Capsule1Upgrade, TutorialType::Capsule2,
    TutorialType::CannonSpot,  TutorialType::CapsulePlayer};

/// The step's name ("StartMoney" and so on); "" for a value outside the enum.
std::string_view TutorialTypeName(TutorialType type);

/// The saved key of a step: its name followed by "Tutorial". It holds 1 once the step was shown
/// or passed over; any other value counts as not shown.
std::string TutorialKey(TutorialType type);
