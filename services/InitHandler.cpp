/*
 * Gets the outside services going and moves on to the game scene at once; the social service
 * answers later through a static callback.
 */
#include "services/InitHandler.h"

#include "engine/Runtime.h"

void InitHandler::OnStarted() {
  engine::Services& services = engine::Runtime::Current().GetServices();
  if (!services.social->IsInitialized()) {
    services.social->Initialize(&InitHandler::InitCallback, [](bool shown) { (void)shown; });
  }
  services.primary->Initialize();
  // The game does not wait for the social service.
  GetWorld().LoadScene("Game");
}

void InitHandler::InitCallback() {
  // The answer can come after the run has ended.
  if (!engine::Runtime::HasCurrent()) return;
  engine::SocialService& social = *engine::Runtime::Current().GetServices().social;
  if (social.IsInitialized()) social.ActivateApp();
}
