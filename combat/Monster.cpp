#include "combat/Monster.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/LightningEffect.h"
#include "combat/MonstersArea.h"
#include "combat/WavesEffect.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

/// The random spread around the followed enemy, so the monsters do not all stand in one spot.
constexpr float kFollowSpread = 0.3f;

bool WaveEmpty() {
  const EnemiesHandler* wave = EnemiesHandler::Instance;
  return !wave || wave->Enemies.empty();
}

}  // namespace

void Monster::Init(int level, engine::SceneObject* targetPoint) {
  level = std::max(level, 1);
  // Single precision on purpose: the balance table was worked out with these exact products.
  const float k = static_cast<float>(level) / 3.f + 1.f;
  if (level != 1) _maxHP = static_cast<int>(k * static_cast<float>(_maxHP));
  CurrentHP = _maxHP;
  _baseDamage = static_cast<int>(k * static_cast<float>(_baseDamage));
  Damage = _baseDamage;
  // The monster turns itself in `UpdateAnimation`.
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->updateRotation = false;
  _currentLevel = level;
  UpdateMonsterLevel();
  _isAlive = true;
  CreateHealthBarUI();
  if (engine::SceneObject* model = _monsterModel.Get()) model->SetActive(true);
  _target = targetPoint;
  if (targetPoint) MoveTo(targetPoint->GetTransform().Position());
}

void Monster::UpdateMonsterLevel() {
  Damage = _baseDamage * _currentLevel;
  if (_currentLevel >= 2) {
    // Health is not raised with the maximum: a stronger monster fills up by healing at the
    // area.
    _maxHP = static_cast<int>(static_cast<float>(_maxHP * _currentLevel) * 0.6f);
  }
  ChangeSkin(_currentLevel - 1);
  float scale = 1.f;
  if (const GameData* data = GameData::Instance; data && !data->MonstersScale.empty()) {
    const size_t last = data->MonstersScale.size() - 1;
    scale = data->MonstersScale[std::min(static_cast<size_t>(_currentLevel - 1), last)];
  }
  Scale(scale);
}

float Monster::ScaleFor(::MonsterType type, float value) {
  switch (type) {
    case ::MonsterType::Alien:
    case ::MonsterType::Bat:
      return value <= 0.8f ? 0.9f : value;
    case ::MonsterType::Siren:
      return value <= 0.7f ? 0.8f : value;
    default:
      return value;
  }
}

void Monster::Scale(float value) {
  const float s = ScaleFor(_monsterType, value);
  GetTransform().SetLocalScale({s, s, s});
}

void Monster::ChangeSkin(int index) {
  engine::MeshRenderer* body = _skinnedMeshRenderer.Get();
  const GameData* data = GameData::Instance;
  if (!body || !data) return;
  body->SetMaterials(data->MonsterSkinMaterial(_monsterType, index));
}

void Monster::Remove() {
  // Destruction is deferred to the end of the frame, like every destruction in the world.
  GetWorld().Destroy(Object());
}

glm::vec3 Monster::GetWorldPositionOnPlane(glm::vec2 screenPosition, float y) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {0.f, y, 0.f};
  const engine::Ray ray = camera->ScreenPointToRay(screenPosition);
  // The plane through (0, y, 0) facing up; a ray parallel to it gives its own origin.
  const float denom = ray.direction.y;
  const float distance = denom != 0.f ? (y - ray.origin.y) / denom : 0.f;
  return ray.GetPoint(distance);
}

void Monster::OnFrame() {
  if (Fighting && _isAlive) {
    Unit::OnFrame();
    if (Fighting && WaveEmpty()) {
      Fighting = false;
      _target = MonstersArea::Instance ? MonstersArea::Instance->GetEmptyPoint(false) : nullptr;
      if (engine::SceneObject* point = _target.Get()) MoveTo(point->GetTransform().Position());
    }
    if (!EnemyDetectedToAttack && !_followingEnemy && !WaveEmpty()) {
      if (const Enemy* enemy = EnemiesHandler::Instance->NextEnemy()) {
        engine::Random& random = engine::GameRandom();
        const float dx = random.Range(-kFollowSpread, kFollowSpread);
        const float dz = random.Range(-kFollowSpread, kFollowSpread);
        _targetPos = enemy->GetTransform().Position() + glm::vec3(dx, 0.f, dz);
        MoveTo(_targetPos);
        _followingEnemy = true;
      }
    }
    // Close to the chosen point: the next frame picks the first enemy again.
    const engine::NavAgent* agent = _navMeshAgent.Get();
    if (agent && agent->RemainingDistance() < _radius * 0.5f) _followingEnemy = false;
  }
  CheckHealing();
  UpdateAnimation();
}

void Monster::UpdateAnimation() {
  if (_attacked) return;
  const engine::NavAgent* agent = _navMeshAgent.Get();
  const glm::vec3 velocity = agent ? agent->Velocity() : glm::vec3(0.f);
  engine::Animator* animator = _animator.Get();
  if (velocity.x != 0.f || velocity.z != 0.f) {
    if (!_moving) {
      SetAnimatorTrigger(run);
      _moving = true;
      if (animator) animator->SetBool("moving", true);
    }
    _velocity = glm::normalize(velocity);
    _velocity.y = 0.f;
    if (_velocity != glm::vec3(0.f)) {
      engine::Transform& t = GetTransform();
      t.SetRotation(engine::Transform::LookRotation(_velocity, t.Rotation()));
    }
  } else if (_moving) {
    SetAnimatorTrigger(idle);
    _moving = false;
    if (animator) animator->SetBool("moving", false);
    // Back on its point, the monster stands facing the way the yard faces.
    if (_target && !Fighting) GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
}

void Monster::Attack(::Unit& unit, int damage) {
  Unit::Attack(unit, damage);
  if (LightningEffect* lightning = _lightningEffect.Get()) lightning->Show(unit);
  if (WavesEffect* waves = _wavesEffect.Get()) waves->Show(unit);
  SetAnimatorTrigger(attack);
}

void Monster::MoveTo(glm::vec3 position) {
  if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetDestination(position);
  SetAnimatorTrigger(run);
}

void Monster::TakeDamage(int damage) {
  // Waiting monsters cannot be hurt.
  if (Fighting) Unit::TakeDamage(damage);
}
