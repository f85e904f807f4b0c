/*
 * Fills the entity manager and power manager with pointers to templates made from the content
 * records, then sets up the physics those objects meet. A character starts as a look built by
 * BuildLookTemplate and gains its collider and behaviour component on top, while pickups, flyers
 * and missiles are assembled from bare templates with a child that holds the picture. Skins and
 * single looks go through one named rig per look, so users of a look share it. The content must
 * hold an art entry for the looks it names and at least one good enemy and one good boss, because
 * these are dereferenced unchecked.
 */
#include "combat/road_templates.h"

#include "combat/coin.h"
#include "combat/enemy_entity.h"
#include "combat/flying_pickup.h"
#include "combat/mascot.h"
#include "combat/entity_manager.h"
#include "combat/hero_templates.h"
#include "combat/player_entity.h"
#include "combat/projectile.h"
#include "data/content.h"
#include "journey/powers.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"

namespace hs {

namespace {

// The rig template of a look, shared by everything that wears it.
Skeleton* LookRig(Scene& scene, const Content& content, const std::string& look) {
  // The prefix keeps shared look rigs apart from templates such as "Enemy" or "Boss", which are
  // built from a look but carry more components. The rig is built on the first request and found
  // by name afterwards.
  const std::string name = "Look:" + look;
  GameObject* rig = scene.FindTemplate(name);
  if (!rig) rig = BuildLookTemplate(scene, *content.art.Find(look), name);
  return rig->GetComponent<Skeleton>();
}

// A walker template on the rig of `look`, with a body box on the Enemy layer.
template <class T>
T* Walker(Scene& scene, const Content& content, const std::string& look, const std::string& name) {
  // The walker gets its own rig instead of the shared one from LookRig, because the collider, ice
  // block and behaviour added below must not appear on a rig that others copy sprites from.
  GameObject* root = BuildLookTemplate(scene, *content.art.Find(look), name);
  root->layer = layers::kEnemy;
  // The box is 1.8 tall and centred at 0.9, so it spans 0 to 1.8 and the walker's origin lies at
  // its feet.
  root->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.8f}, Vec2{0, 0.9f});
  // The ice block drawn over the walker while it is frozen (EnemyEntity finds it by name).
  GameObject* ice = scene.CreateTemplate("Ice", root);
  ice->transform.localPosition = {0, 0.95f, 0};
  auto* block = ice->AddComponent<SpriteRenderer>();
  block->sprite = "fx/ice_block";
  block->size = {1.3f, 2.0f};
  block->sortingOrder = 40;  // over every part of the rig
  // Hidden on the template, so a fresh walker starts unfrozen.
  ice->SetActive(false);
  auto* e = root->AddComponent<T>();
  e->skeleton = root->GetComponent<Skeleton>();
  e->animator = root->GetComponent<Animator>();
  e->deathTime = content.enemies.deathTime;
  return e;
}

std::vector<EnemySkin> Skins(Scene& scene, const Content& content, const std::vector<EnemyLookRecord>& records) {
  std::vector<EnemySkin> out;
  for (const EnemyLookRecord& r : records) {
    Skeleton* rig = LookRig(scene, content, r.look);
    // The distance is kept on the shared rig, not in the skin, so records naming the same look
    // have one value between them, the one set last.
    rig->minDistance = r.minDistance;
    out.push_back(EnemySkin{r.enemyID, rig, r.gender, r.race, r.role});
  }
  return out;
}

Coin* Pickup(Scene& scene, const std::string& name, const std::string& picture, bool gem, bool bossPoint) {
  GameObject* root = scene.CreateTemplate(name);
  root->layer = layers::kCoin;
  // A dynamic body lets the pickup fall and bounce on the ground. Its collider is solid, unlike
  // the triggers of flyers and missiles.
  auto* body = root->AddComponent<Rigidbody2D>(BodyType::Dynamic);
  // Without this the round collider would roll and turn the picture with it.
  body->SetFreezeRotation(true);
  auto* collider = root->AddComponent<CircleCollider2D>(0.15f);
  collider->SetBounciness(0.4f);
  root->AddComponent<ParticleSystem>(ParticlePreset::CoinSparkle);
  GameObject* image = scene.CreateTemplate("Image", root);
  auto* sprite = image->AddComponent<SpriteRenderer>();
  sprite->sprite = picture;
  sprite->size = {0.3f, 0.3f};
  sprite->sortingOrder = 120;  // in front of the army and the walkers
  auto* coin = root->AddComponent<Coin>();
  // Both flags false means a plain coin. The heart and the skull are both boss currency and differ
  // here in name and picture.
  coin->isGem = gem;
  coin->isBossCurrency = bossPoint;
  return coin;
}

template <class T>
T* Flyer(Scene& scene, const std::string& name, const std::string& picture) {
  GameObject* root = scene.CreateTemplate(name);
  root->layer = layers::kCoin;  // meets no pickup and no missile
  // A trigger reports touches without pushing anything, and its radius of 0.4 is wider than a
  // pickup's 0.15.
  root->AddComponent<CircleCollider2D>(0.4f)->SetTrigger(true);
  GameObject* image = scene.CreateTemplate("Image", root);
  auto* sprite = image->AddComponent<SpriteRenderer>();
  sprite->sprite = picture;
  sprite->size = {0.6f, 0.6f};
  sprite->sortingOrder = 125;
  return root->AddComponent<T>();
}

Projectile* Missile(Scene& scene, const std::string& name, const ProjectileRecord& r) {
  GameObject* root = scene.CreateTemplate(name);
  root->layer = layers::kProjectile;
  // Kinematic, so gravity and impacts do not move the missile and Projectile alone decides its
  // path. The trigger collider below is what leads to OnTriggerEnter2D.
  root->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  root->AddComponent<CircleCollider2D>(0.1f)->SetTrigger(true);
  root->AddComponent<ParticleSystem>(ParticlePreset::FireballTrail);
  GameObject* image = scene.CreateTemplate("Image", root);
  auto* sprite = image->AddComponent<SpriteRenderer>();
  sprite->sprite = r.picture;
  sprite->size = {0.5f, 0.5f};
  sprite->sortingOrder = 130;
  // The child's name is part of the contract: Projectile finds its hit effect as "Collide",
  // separate from the trail effect on the root.
  GameObject* collide = scene.CreateTemplate("Collide", root);
  collide->AddComponent<ParticleSystem>(ParticlePreset::HitSparks);
  auto* p = root->AddComponent<Projectile>();
  p->curved = r.curved;
  p->lifeTime = r.lifeTime;
  p->fadeTime = r.fadeTime;
  p->speed = r.speed;
  p->rotateSpeed = r.rotateSpeed;
  p->attachOnCollide = r.attachOnCollide;
  p->destroyOnCollide = r.destroyOnCollide;
  return p;
}

}  // namespace

Projectile* BuildMissileTemplate(Scene& scene, const std::string& name, const ProjectileRecord& record) {
  return Missile(scene, name, record);
}

void BuildRoadTemplates(Scene& scene, const Content& content, EntityManager& em, PowerManager& powers) {
  const EnemyContent& c = content.enemies;
  // Built before the walkers because the same two lists are copied into all five of them below.
  std::vector<EnemySkin> good = Skins(scene, content, c.good), evil = Skins(scene, content, c.evil);

  // The first good look merely gives the template a rig to start with; goodSkins and evilSkins
  // hold the looks it can change to.
  em.enemyBase = Walker<EnemyEntity>(scene, content, c.good.front().look, "Enemy");
  em.enemyBase->moveSpeed = c.moveSpeed;
  em.bossBase = Walker<BossEntity>(scene, content, c.goodBosses.front().look, "Boss");
  em.bossBase->moveSpeed = c.moveSpeed;
  em.questGiverBase = Walker<QuestGiver>(scene, content, c.goodQuestGiver, "QuestGiver");
  em.goodTower = Walker<TowerEntity>(scene, content, c.goodTower, "GoodTower");
  em.evilTower = Walker<TowerEntity>(scene, content, c.evilTower, "EvilTower");
  // The explicit list type is needed because the five pointers have different classes and meet
  // only at their base, EnemyEntity.
  for (EnemyEntity* e : std::initializer_list<EnemyEntity*>{em.enemyBase, em.bossBase, em.questGiverBase,
                                                            em.goodTower, em.evilTower}) {
    e->goodSkins = good;
    e->evilSkins = evil;
  }
  em.goodQuestGiverLook = LookRig(scene, content, c.goodQuestGiver);
  em.evilQuestGiverLook = LookRig(scene, content, c.evilQuestGiver);
  em.genieSkeleton = LookRig(scene, content, c.goodAdviser);
  em.devilSkeleton = LookRig(scene, content, c.evilAdviser);
  em.sheepSkeleton = LookRig(scene, content, c.sheep);

  // These bosses are PlayerEntity objects, unlike bossBase, which is a walker. Records are
  // appended in content order, so calling this twice on one manager would list each boss twice.
  auto bosses = [&](const std::vector<BossRecord>& records, std::vector<PlayerEntity*>& into) {
    for (const BossRecord& r : records) {
      GameObject* root = BuildLookTemplate(scene, *content.art.Find(r.look), "BossTemplate:" + r.look);
      // The look's art scale is applied evenly to the root, so the parts below it grow together.
      const float s = content.art.Find(r.look)->scale;
      root->transform.localScale = {s, s, s};
      auto* p = root->AddComponent<PlayerEntity>();
      p->entityName = r.name;
      p->bossConversation = r.conversation;
      p->skeleton = root->GetComponent<Skeleton>();
      into.push_back(p);
    }
  };
  bosses(c.goodBosses, em.goodBosses);
  bosses(c.evilBosses, em.evilBosses);

  // The last two arguments are gem and boss point, in that order.
  powers.coin = Pickup(scene, "Coin", c.coinPicture, false, false);
  powers.gem = Pickup(scene, "Gem", c.gemPicture, true, false);
  powers.goodBossPoint = Pickup(scene, "Heart", c.heartPicture, false, true);
  powers.evilBossPoint = Pickup(scene, "Skull", c.skullPicture, false, true);
  powers.fireBall = Missile(scene, "FireBall", c.fireball);
  em.flyingCoin = Flyer<FlyingCoin>(scene, "FlyingCoin", c.goldBagPicture);
  em.flyingBomb = Flyer<FlyingBomb>(scene, "FlyingBomb", c.bombPicture);
  auto mascot = [&](const std::string& look, const char* name) {
    GameObject* root = BuildLookTemplate(scene, *content.art.Find(look), name);
    const float s = content.art.Find(look)->scale;
    root->transform.localScale = {s, s, s};
    auto* m = root->AddComponent<Mascot>();
    m->skeleton = root->GetComponent<Skeleton>();
    m->animator = root->GetComponent<Animator>();
    return m;
  };
  em.goodMascot = mascot(c.goodMascot, "GoodMascot");
  em.evilMascot = mascot(c.evilMascot, "EvilMascot");
}

void BuildRoadPhysics(Scene& scene) {
  PhysicsWorld& world = PhysicsWorld::Of(scene);
  using namespace layers;
  // Pairs to be ignored are named here and others keep their setting. Coins keep their contact
  // with the ground and the hero layer, and missiles keep theirs with enemies.
  world.SetLayersCollide(kCoin, kCoin, false);
  world.SetLayersCollide(kCoin, kEnemy, false);
  world.SetLayersCollide(kCoin, kProjectile, false);
  world.SetLayersCollide(kCoin, kDefault, false);
  world.SetLayersCollide(kProjectile, kProjectile, false);
  world.SetLayersCollide(kProjectile, kHero, false);

  // The box is 1 tall and centred at -0.5, so its top lies at height 0, level with the feet of a
  // walker placed there.
  GameObject* ground = scene.CreateObject("Ground");
  ground->layer = kGround;
  ground->transform.localPosition = {0, -0.5f, 0};
  ground->AddComponent<BoxCollider2D>(Vec2{80, 1});

  GameObject* collector = scene.CreateObject("CoinCollector");
  // On the hero layer the collector meets coins, while missiles pass through it because that pair
  // is switched off above.
  collector->layer = kHero;
  collector->transform.localPosition = {0, 0.5f, 0};
  collector->AddComponent<CircleCollider2D>(0.35f)->SetTrigger(true);
}

}  // namespace hs
