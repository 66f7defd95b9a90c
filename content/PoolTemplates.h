#pragma once

class ObjectPoolsHandler;

namespace content {

/// Gives the pools handler its templates: money and DNA badge items and models, and the
/// confetti, hit, step-hit, cannon-explosion, pickup, payment and death effects.
void AssignPoolTemplates(ObjectPoolsHandler& pools);

}  // namespace content
