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
#include "core/SaveKeys.h"
#include "core/SaveReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"

namespace {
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
  const Prefs& prefs = engine().prefs();
  const SaveReader read(prefs, engine().log);
  const SaveKeys keys(*this, prefs);
  for (AdsCoinShopPerk* perk : AdsPerks->Items) perk->Count = read.IntIn(keys[perk->Name]);
}

double PlayerController::GetDoubleFromPrefs(const std::string& str) const {
  return SaveReader(engine().prefs(), engine().log).Double(str);
}

// Every value comes back within what play can reach, as the save's key table gives it:
// currencies finite and not negative (an infinity the largest amount), levels within
// their caps, counts within what their prices allow, instants within the calendar. Each
// value brought into range is logged with its key.
void PlayerController::GameLoad() {
  const Prefs& prefs = engine().prefs();
  const SaveReader read(prefs, engine().log);
  const SaveKeys keys(*this, prefs);
  CannonScript* cannon = FindCannon();
  Money = read.FloatIn(keys["Money"]);
  IncomeMoney = read.FloatIn(keys["Income"]);
  BankMoney = read.FloatIn(keys["BankMoney"]);
  Emerald = read.IntIn(keys["Emerald"]);
  AdsCoin = read.IntIn(keys["AdsCoin"]);
  bNoAds = read.IntIn(keys["NoAds"]);
  for (OneStat* s : AllStats) s->SetLvl(read.IntIn(keys[s->Name]));
  if (cannon) {
    cannon->CurrentTemperature = read.FloatIn(keys["CurrentTemperature"]);
    cannon->CurrentNitro = read.FloatIn(keys["CurrentNitro"]);
  }
  Lvl = read.IntIn(keys["Lvl"]);
  bSoundOn = read.IntIn(keys["bSoundOn"]) != 0;
  bShowTutorialUpgrade = read.IntIn(keys["bShowTutorialUpgrade"]);
  bShowTutorialAdsCoinShop = read.IntIn(keys["bShowTutorialAdsCoinShop"]);
  LastUpdate = read.Instant("LastUpdate");

  Inv->FastCold->Count = read.IntIn(keys["Inv.FastCold"]);
  engine().log.Trace("FASTCOLD = " + std::to_string(Inv->FastCold->Count));
  InventoryItem* permanent[] = {Inv->PermanentBoosterCooler.get(), Inv->PermanentBoosterMainDamage.get(),
                                Inv->PermanentBoosterMiniCannonDamage.get(), Inv->PermanentBoosterMoney.get()};
  for (int i = 0; i < 4; ++i) permanent[i]->Count = read.IntIn(keys[kPermanentKeys[i]]);
  ConsumableBooster* boosters[] = {Inv->BoosterCooler.get(), Inv->BoosterMainDamage.get(),
                                   Inv->BoosterMiniCannonDamage.get(), Inv->BoosterMoney.get()};
  for (int i = 0; i < 4; ++i) boosters[i]->LastUse = read.Instant(kBoosterKeys[i]);

  CountEmeraldAds = read.IntIn(keys["CountEmeraldAds"]);
  TimeRefreshAds = read.Instant("TimeRefreshAds");
  CountAdsQuest = read.IntIn(keys["CountAdsQuest"]);
  AdsQuestLevel = read.IntIn(keys["AdsQuestLevel"]);
  AdsQuestFinished = read.IntIn(keys["AdsQuestFinished"]);
  TimeRefreshQuestAds = read.Instant("TimeRefreshQuestAds");
  IAPCounter = read.IntIn(keys["IAPCounter"]);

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
