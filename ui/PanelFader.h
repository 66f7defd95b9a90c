#pragma once
#include <functional>

#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
}

/// The fade of a screen panel that the progress displays share: in from transparent, out to
/// transparent and then switched off unless it was asked back meanwhile.
namespace PanelFader {

/// Seconds of every panel fade.
inline constexpr float kFadeSeconds = 0.3f;

/// Stops the panel's running fades, makes it transparent, switches it on and fades it in over
/// `kFadeSeconds` (linear) after `delay` seconds.
void FadeIn(engine::CanvasGroup& panel, float delay = 0.f);

/// Stops the panel's running fades, makes it opaque and fades it out over `kFadeSeconds`
/// (linear); at the end the panel is switched off unless `shownAgain` answers true then (the
/// panel was asked back during the fade).
void FadeOut(engine::CanvasGroup& panel, std::function<bool()> shownAgain);

}  // namespace PanelFader
