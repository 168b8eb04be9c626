// HeadlessPlay: the steady tapping of a headless run, the free-crystal videos a player who
// takes them watches, the narration every ten game seconds and the one-line summary.
#include "app/HeadlessPlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/PlaySession.h"
#include "app/Screenshot.h"
#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/FloatText.h"
#include "core/PlayerController.h"
#include "platform/Engine.h"
#include "platform/desktop/SqlitePrefs.h"

namespace {

std::string Summary(const GameSceneParts& parts, const AdMediationStandIn& ads, int freeRewards, long long blocked) {
  const PlayerController& pc = *parts.controller;
  return "level=" + std::to_string(pc.Lvl) + " enemy=" + std::to_string(parts.enemy ? parts.enemy->Lvl : 0) +
         " money=" + ShortestFloatText(pc.Money) + " income=" + ShortestFloatText(pc.IncomeMoney) +
         " bank=" + ShortestFloatText(pc.BankMoney) + " crystals=" + std::to_string(pc.Emerald) +
         " adscoin=" + std::to_string(pc.AdsCoin) +
         " temperature=" + ShortestFloatText(parts.cannon ? parts.cannon->CurrentTemperature : 0.0f) +
         " interstitials=" + std::to_string(ads.interstitialsShown()) +
         " rewards=" + std::to_string(ads.rewardsPaid() + freeRewards) + " blocked=" + std::to_string(blocked);
}

}  // namespace

PlayResult RunHeadlessPlay(const PlayOptions& options) {
  const std::unique_ptr<PlaySession> session = PlaySession::Start(options, PlayFront::Headless);
  if (!session) return {2, ""};
  constexpr float kFrameSeconds = PlaySession::kFrameSeconds;
  GameWithStandIns& game = session->game();
  Engine& engine = game.engine();
  AdMediationStandIn& ads = game.ads();
  const GameSceneParts& parts = game.parts();
  ManualClock& clock = session->frameClock();

  // The frame as it is now, at the game screen's size: in a wide window, the column.
  auto screenshot = [&engine](const std::string& file, std::string* error) {
    return RenderScreenshot(engine, file, engine.screen.width, engine.screen.height, error);
  };

  const auto frames = static_cast<long long>(std::llround(options.seconds * 60.0));
  // A run of no frames still starts the game, so it reads its save before it saves.
  if (frames == 0) engine.Frame(0);
  double tapCredit = 0;
  long long nextReport = 600;
  int freeRewards = 0;
  bool toldRefusal = false;
  // Frames spent watching an advert are not game seconds: the game is paused under it.
  // Taps that something over the cannon caught (a window nobody answered).
  const std::int32_t tapsTakenBefore = parts.cannon ? parts.cannon->TapsTaken : 0;
  long long tapsMade = 0;
  const auto blocked = [&] {
    return tapsMade - (parts.cannon ? static_cast<long long>(parts.cannon->TapsTaken - tapsTakenBefore) : 0);
  };
  for (long long played = 0; played < frames;) {
    const bool underAdvert = ads.IsShowing();
    tapCredit += options.tapsPerSecond * kFrameSeconds * engine.time.timeScale;
    // A player collects what the bank took in meanwhile before tapping on: the window
    // covers the cannon.
    const bool answering = !underAdvert && game.CollectWelcomeBack();
    while (tapCredit >= 1) {
      tapCredit -= 1;
      if (answering) continue;
      game.TapCannon();
      ++tapsMade;
    }
    PlayerController& pc = *parts.controller;
    if (options.watchRewarded && !underAdvert && !pc.AllStats.empty() && pc.CountEmeraldAds > 0 &&
        (pc.bNoAds != 0 || ads.IsRewardedVideoAvailable())) {
      const std::int32_t before = pc.CountEmeraldAds;
      pc.PressShowAds();
      if (pc.bNoAds != 0 && pc.CountEmeraldAds < before) ++freeRewards;
    }
    clock.AdvanceSeconds(kFrameSeconds);
    engine.Frame(kFrameSeconds);
    if (!toldRefusal && !ads.refusal().empty()) {
      PlaySession::Warn(ads.refusal().substr(std::string("AdMediation: ").size()));
      toldRefusal = true;
    }
    if (underAdvert) continue;
    ++played;
    if (options.narrate && played == nextReport) {
      nextReport += 600;
      std::printf("%7.1fs  %s\n", engine.time.time, Summary(parts, ads, freeRewards, blocked()).c_str());
    }
  }
  PlaySession::QuitApplication();
  parts.controller->GameSave();
  // The numbers of a game the store did not take would promise what the next start will not show.
  if (!session->SavedAll()) return {PlaySession::kNotSaved, "not saved: " + session->prefs().LastError()};
  if (!options.screenshotFile.empty()) {
    std::string error;
    if (!screenshot(options.screenshotFile, &error)) {
      PlaySession::Warn(error);
      return {2, Summary(parts, ads, freeRewards, blocked())};
    }
  }
  return {0, Summary(parts, ads, freeRewards, blocked())};
}
