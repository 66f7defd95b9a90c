/*
 * Turns a tutorial step into its name and the name into its saved key, so StartMoney is stored
 * under StartMoneyTutorial.
 */
#include "ui/TutorialType.h"

std::string_view TutorialTypeName(TutorialType type) {
  // There is no default case, so a compiler that checks enum switches can report a step added
  // without a name.
  switch (type) {
    case TutorialType::StartMoney:
      return "StartMoney";
    case TutorialType::Capsule1:
      return "Capsule1";
    case TutorialType::FightButton:
      return "FightButton";
    case TutorialType::AreaUpgrade:
      return "AreaUpgrade";
    case TutorialType::Capsule1Upgrade:
      return "Capsule1Upgrade";
    case TutorialType::Capsule2:
      return "Capsule2";
    case TutorialType::CannonSpot:
      return "CannonSpot";
    case TutorialType::CapsulePlayer:
      return "CapsulePlayer";
  }
  return "";
}

std::string TutorialKey(TutorialType type) {
  return std::string(TutorialTypeName(type)) + "Tutorial";
}
