#pragma once

class ObjectPoolsHandler;

namespace content {

/// Gives the pools handler its eight templates: money and DNA badge items and models, and the
/// confetti, hit, step-hit and cannon-explosion effects.
void AssignPoolTemplates(ObjectPoolsHandler& pools);

}  // namespace content
