/*
 * Fills and serves a tab with two hire cards, one for the army's premium hero and one for the hero
 * hired next. UpdatePanel reads both heroes from the entity manager on each call, so no hero is
 * cached here. A buy press hands the purchase to the entity manager, and AfterPurchase then
 * redraws whatever the outcome was.
 */
#include "ui/unlock_character_ui.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "platform/ui/text.h"
#include "ui/core_ui.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using widget_set::Show;
using widget_set::Write;


}  // namespace

PlayerEntity* UnlockCharacterUI::Premium() const {
  const EntityManager* em = GetEntityManager();
  return em ? em->GetPurchasableCharacter() : nullptr;
}

PlayerEntity* UnlockCharacterUI::Next() const {
  const EntityManager* em = GetEntityManager();
  if (!em) return nullptr;
  PlayerEntity* h = em->GetNextPlayerCharacter();
  // With nobody left to hire, the primary hero stands in; UpdatePanel takes an unlocked hero from
  // here as the sign that the line-up is complete.
  return h ? h : em->GetPrimaryPlayer();
}

Skeleton* UnlockCharacterUI::GetSkeleton() const {
  const PlayerEntity* p = Premium();
  return p ? p->GetSkeleton() : nullptr;
}

Skeleton* UnlockCharacterUI::GetNextSkeleton() const {
  const PlayerEntity* h = Next();
  return h ? h->GetSkeleton() : nullptr;
}

void UnlockCharacterUI::UpdatePanel() {
  const bool evil = InVillainMode();
  Write(premiumTitle, evil ? "传奇恶棍" : "传奇英雄");
  Write(nextTitle, evil ? "下一位恶棍" : "下一位英雄");
  // The portraits face the way the army walks.
  for (UICharacterIcon* icon : {characterIcon, nextCharacterIcon})
    if (icon) icon->gameObject().transform.localScale = {evil ? -1.0f : 1.0f, 1, 1};
  // Without a premium hero this card keeps its last texts, holders and portrait; only its title,
  // mirroring and price are still updated.
  if (const PlayerEntity* p = Premium()) {
    const std::string name = p->GetEntityName();
    if (p->IsPlayerPurchased()) {
      Write(characterDesc, name + " has been freed.");
      Show(costHolder, false);
      Show(unlockedHolder, true);
    } else {
      Write(characterDesc, "永久解锁 " + name + (evil ? ", 一个强大的恶棍" : ", 一个强大的英雄"));
      Show(costHolder, true);
      Show(unlockedHolder, false);
    }
    Write(characterName, name);
    if (characterIcon) characterIcon->SetImage(GetSkeleton());
  }
  // The price is a constant, not a field of the hero, so it can be written even when Premium() is
  // null.
  Write(premiumCost, "-" + std::to_string(EntityManager::kPremiumGemPrice));

  const PlayerEntity* h = Next();
  if (!h) return;
  if (nextCharacterIcon) nextCharacterIcon->SetImage(GetNextSkeleton());
  Write(nextCharacterCost, "-" + std::to_string(h->gemCost));
  if (h->IsUnlocked()) {
    Show(nextUnlockedHolder, true);
    Show(nextCostHolder, false);
    Write(nextCharacterDesc, "你所有的英雄都被解锁了");
    Write(nextCharacterName, "");
  } else {
    Show(nextUnlockedHolder, false);
    Show(nextCostHolder, true);
    Write(nextCharacterDesc, "现在，使用钻石而不是黄金来解锁您的下一个英雄。");
    Write(nextCharacterName, h->GetEntityName());
  }
}

void UnlockCharacterUI::PressBuyPremium() {
  if (EntityManager* em = GetEntityManager()) em->PurchaseEntity();
  AfterPurchase();
}

void UnlockCharacterUI::PressBuyNext() {
  if (EntityManager* em = GetEntityManager()) em->UnlockNextPlayerCharacter();
  AfterPurchase();
}

void UnlockCharacterUI::AfterPurchase() {
  // A purchase without the gems opened the shortage dialog instead: it stays in front.
  UIManager* ui = GetUIManager();
  CoreUI* hud = ui ? ui->GetCoreUI() : nullptr;
  // A non-null hud implies a non-null ui. When the HUD is not the active panel, only this tab is
  // redrawn and the active panel is left alone.
  if (hud && ui->IsCoreUIActive()) hud->UpdatePanel();
  else UpdatePanel();
}

}  // namespace hs
