/*
 * Keeps one shared handler and switches the screen container on and off through it.
 */
#include "units/UIHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

UIHandler* UIHandler::Instance = nullptr;

void UIHandler::HideUI() {
  if (engine::SceneObject* container = UIContainer.Get()) container->SetActive(false);
}

void UIHandler::ShowUI() {
  if (engine::SceneObject* container = UIContainer.Get()) container->SetActive(true);
}

void UIHandler::OnCreated() {
  if (Instance != nullptr) {
    GetWorld().Destroy(Object());
    // Returning here leaves `Instance` with the first handler, not the one being destroyed.
    return;
  }
  Instance = this;
}

void UIHandler::OnDestroyed() {
  ReleaseInstance(Instance);
}
