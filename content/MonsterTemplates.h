#pragma once
#include <vector>

#include "content/AlliedMonsterStats.h"
#include "core/MonsterData.h"
#include "engine/scene/Template.h"

namespace content {

/// The template of an allied monster of `stats.type`, built from simple shapes: a capsule
/// collider and a navigation agent on the monster layer, the `Monster` with `stats`, looking for
/// enemies, a health bar point, and a model (hidden until the monster is placed) with an
/// animator, the kind's own figure (`BuildMonsterModel`) in the first skin of `record` (grey
/// without one). Some kinds carry a lightning bolt, some waves with a tornado.
engine::Template AlliedMonsterTemplate(const AlliedMonsterStats& stats, const MonsterData* record);

/// Sets the template of each record whose kind has an entry in `stats` (the first entry of a
/// kind counts); records without one keep theirs.
void AssignMonsterTemplates(std::vector<MonsterData>& records,
                            const std::vector<AlliedMonsterStats>& stats);

}  // namespace content
