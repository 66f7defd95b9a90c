#pragma once
#include <string>

#include "content/GameContentData.h"

namespace content {

/// Reads balance.json: scales, weapon unlocks, unit stats, spot prices, capsule gates and the
/// boss's money drops. Every price must be above 0.
bool LoadBalance(const std::string& path, BalanceData& out, std::string& error);
/// Reads waves.json: the enemy kinds (six skins each) and exactly 13 wave contents whose
/// groups name known kinds.
bool LoadWaves(const std::string& path, WavesData& out, std::string& error);
/// Reads one level content file: environment, colours, scenery and spawn points.
bool LoadLevel(const std::string& path, LevelData& out, std::string& error);
/// Reads base.json: the layout of the base.
bool LoadBase(const std::string& path, BaseData& out, std::string& error);

/// Reads every data file of the content folder `dir` (monsters.json, balance.json, waves.json,
/// levels/Level_1.json to Level_6.json, base.json) and checks what ties them together (each
/// kind with its stats, spawn points on the enemy side, the start money paying the first
/// capsule). On the first fault returns false with "<file>: <key path>: <problem>" in `error`
/// and leaves `out` unchanged. Never throws.
bool LoadGameContent(const std::string& dir, GameContentData& out, std::string& error);

}  // namespace content
