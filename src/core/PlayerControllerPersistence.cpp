// Saving the whole game state to the preference store, loading it, and paying out the
// wall-clock time that passed while the game was away.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/FloatText.h"
#include "core/PlayerController.h"
#include "core/SaveFormat.h"
#include "core/SaveReader.h"
#include "platform/Engine.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"

namespace {
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
const char* const kBoosterKeys[] = {"Inv.BoosterCooler", "Inv.BoosterMainDamage", "Inv.BoosterMiniCannonDamage",
                                    "Inv.BoosterMoney"};
const char* const kPermanentKeys[] = {"Inv.PermanentBoosterCooler", "Inv.PermanentBoosterMainDamage",
                                      "Inv.PermanentBoosterMiniCannonDamage", "Inv.PermanentBoosterMoney"};
}  // namespace

CannonScript* PlayerController::FindCannon() const {
  if (GameObject* o = scene().FindById(cannonObject_))
    if (auto* c = o->GetComponent<CannonScript>()) return c;
  CannonScript* c = scene().FindObjectOfType<CannonScript>();
  cannonObject_ = c ? c->gameObject().id() : 0;
  return c;
}

EnemyScript* PlayerController::FindEnemy() const {
  if (GameObject* o = scene().FindById(enemyObject_))
    if (auto* e = o->GetComponent<EnemyScript>()) return e;
  EnemyScript* e = scene().FindObjectOfType<EnemyScript>();
  enemyObject_ = e ? e->gameObject().id() : 0;
  return e;
}

void PlayerController::GameSave() {
  if (!saveRead_) {
    engine().log.Debug("GameSave: the save has not been read yet, so nothing is written");
    return;
  }
  Prefs& p = engine().prefs();
  CannonScript* cannon = FindCannon();
  p.SetInt(SaveFormat::Key, SaveFormat::Current);
  p.SetFloat("Money", Money);
  p.SetFloat("Income", IncomeMoney);
  p.SetFloat("BankMoney", BankMoney);
  p.SetInt("Emerald", Emerald);
  p.SetInt("AdsCoin", AdsCoin);
  p.SetInt("NoAds", bNoAds);
  // Without a cannon the stored temperature and nitro are kept, not overwritten with 0.
  if (cannon) {
    p.SetFloat("CurrentTemperature", cannon->CurrentTemperature);
    p.SetFloat("CurrentNitro", cannon->CurrentNitro);
  }
  p.SetInt("Lvl", Lvl);
  p.SetString("LastUpdate", SaveReader::DoubleToText(LastUpdate));
  p.SetInt("bSoundOn", bSoundOn ? 1 : 0);
  p.SetInt("bShowTutorialUpgrade", bShowTutorialUpgrade);
  p.SetInt("bShowTutorialAdsCoinShop", bShowTutorialAdsCoinShop);
  for (const OneStat* s : AllStats) p.SetInt(s->Name, s->Lvl);

  p.SetInt("Inv.FastCold", Inv->FastCold->Count);
  InventoryItem* permanent[] = {Inv->PermanentBoosterCooler.get(), Inv->PermanentBoosterMainDamage.get(),
                                Inv->PermanentBoosterMiniCannonDamage.get(), Inv->PermanentBoosterMoney.get()};
  for (int i = 0; i < 4; ++i) p.SetInt(kPermanentKeys[i], permanent[i]->Count);
  ConsumableBooster* boosters[] = {Inv->BoosterCooler.get(), Inv->BoosterMainDamage.get(),
                                   Inv->BoosterMiniCannonDamage.get(), Inv->BoosterMoney.get()};
  for (int i = 0; i < 4; ++i) p.SetString(kBoosterKeys[i], SaveReader::DoubleToText(boosters[i]->LastUse));

  for (const AdsCoinShopPerk* perk : AdsPerks->Items) p.SetInt(perk->Name, perk->Count);

  p.SetInt("CountEmeraldAds", CountEmeraldAds);
  p.SetString("TimeRefreshAds", SaveReader::DoubleToText(TimeRefreshAds));
  p.SetInt("CountAdsQuest", CountAdsQuest);
  p.SetInt("AdsQuestLevel", AdsQuestLevel);
  p.SetInt("AdsQuestFinished", AdsQuestFinished);
  p.SetString("TimeRefreshQuestAds", SaveReader::DoubleToText(TimeRefreshQuestAds));
  p.SetInt("IAPCounter", IAPCounter);
  // The previous save stays and the next autosave tries again; the UI tells the player.
  const bool saved = p.Save();
  if (!saved) engine().log.Exception("GameSave: the store could not be written");
  OnSaveOutcome.Invoke(saved);
}

void PlayerController::LoadAdsPerks() {
  const SaveReader read(engine().prefs(), engine().log);
  for (AdsCoinShopPerk* perk : AdsPerks->Items)
    perk->Count = read.IntIn(perk->Name, 0, perk->MaxCount < 0 ? kInt32Max : perk->MaxCount, 0);
}

double PlayerController::GetDoubleFromPrefs(const std::string& str) const {
  return SaveReader(engine().prefs(), engine().log).Double(str);
}

// Every value comes back within what play can reach: currencies finite and not negative,
// levels within their caps, counts within what their prices allow, instants within the
// calendar. Each value brought into range is logged with its key.
void PlayerController::GameLoad() {
  const SaveReader read(engine().prefs(), engine().log);
  constexpr float most = std::numeric_limits<float>::max();
  CannonScript* cannon = FindCannon();
  Money = read.FloatIn("Money", 0, most);
  IncomeMoney = read.FloatIn("Income", 0, most);
  BankMoney = read.FloatIn("BankMoney", 0, most);
  Emerald = read.IntIn("Emerald", 0, kInt32Max);
  AdsCoin = read.IntIn("AdsCoin", 0, kInt32Max);
  bNoAds = read.IntIn("NoAds", 0, 1);
  for (OneStat* s : AllStats) {
    const std::int32_t stored = read.Int(s->Name, 0);
    s->SetLvl(stored);
    if (s->Lvl != stored) read.LogClamped(s->Name, std::to_string(stored), std::to_string(s->Lvl));
  }
  if (cannon) {
    // Nitro cools the cannon down to -273 degrees at most; it is never hotter than its limit.
    cannon->CurrentTemperature = read.FloatIn("CurrentTemperature", -273, GetMaxTemperature());
    cannon->CurrentNitro = read.FloatIn("CurrentNitro", 0, VolumeNitro->Value);
  }
  Lvl = read.IntIn("Lvl", 0, HighestReachableLvl());
  bSoundOn = true;
  if (engine().prefs().HasKey("bSoundOn")) bSoundOn = read.Int("bSoundOn", 1) != 0;
  bShowTutorialUpgrade = read.Int("bShowTutorialUpgrade", 0);
  bShowTutorialAdsCoinShop = read.Int("bShowTutorialAdsCoinShop", 0);
  LastUpdate = read.Instant("LastUpdate");

  // A count whose next price no longer fits the crystal counter cannot have been bought.
  const auto countIn = [&read](InventoryItem& item, const char* key, std::int32_t defaultValue) {
    const std::int64_t step = std::max(item.AddCostFromCount, 0);
    const std::int64_t top = step == 0 ? kInt32Max : (kInt32Max - std::max(item.Cost, 0)) / step;
    item.Count = read.IntIn(key, 0, static_cast<std::int32_t>(top), defaultValue);
  };
  countIn(*Inv->FastCold, "Inv.FastCold", 3);
  engine().log.Trace("FASTCOLD = " + std::to_string(Inv->FastCold->Count));
  InventoryItem* permanent[] = {Inv->PermanentBoosterCooler.get(), Inv->PermanentBoosterMainDamage.get(),
                                Inv->PermanentBoosterMiniCannonDamage.get(), Inv->PermanentBoosterMoney.get()};
  for (int i = 0; i < 4; ++i) countIn(*permanent[i], kPermanentKeys[i], 0);
  ConsumableBooster* boosters[] = {Inv->BoosterCooler.get(), Inv->BoosterMainDamage.get(),
                                   Inv->BoosterMiniCannonDamage.get(), Inv->BoosterMoney.get()};
  for (int i = 0; i < 4; ++i) boosters[i]->LastUse = read.Instant(kBoosterKeys[i]);

  CountEmeraldAds = read.IntIn("CountEmeraldAds", 0, kEmeraldAdsPerPeriod);
  TimeRefreshAds = read.Instant("TimeRefreshAds");
  CountAdsQuest = read.IntIn("CountAdsQuest", 0, AdsQuestCapacity);
  AdsQuestLevel = read.IntIn("AdsQuestLevel", 0, kInt32Max);
  AdsQuestFinished = read.IntIn("AdsQuestFinished", 0, 1);
  TimeRefreshQuestAds = read.Instant("TimeRefreshQuestAds");
  IAPCounter = read.IntIn("IAPCounter", 0, kInt32Max);

  UpdateManyTime();
  // The absence is paid now; the first frame must not see the stored instant and pay
  // the same absence a second time.
  LastUpdate = CountMilliSecondsNow();
  saveRead_ = true;
}

void PlayerController::UpdateManyTime() {
  CannonScript* cannon = FindCannon();
  const double millis = CountMilliSecondsNow() - LastUpdate;
  const float elapsed = static_cast<float>(millis * static_cast<double>(0.001f));
  // A save that never stored its instant (a fresh one) was not away since year 1.
  const bool known = LastUpdate > 0;
  if (elapsed > 0) {
    const float before = BankMoney;
    UpdateIncomeMoney(elapsed);
    if (known) OnAbsencePaid.Invoke(elapsed, BankMoney - before);
    if (cannon) {
      cannon->TemperatureUpdate(elapsed);
      cannon->NitroUpdate(elapsed);
    }
  }
  if (EnemyScript* enemy = FindEnemy()) enemy->Restart(enemy->Lvl);
}
