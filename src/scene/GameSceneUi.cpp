// The host scene's user interface, a part at a time, each built by the file named after
// it: the layers and the main panel, the HUD's counters, the enemy panel, the tutorial line
// and the level-up banner, the navigation, the front layer's dim and hands; then the
// dialogs' and effects' templates, the panels, and the UI's input and focus. Laid out for
// a portrait phone.
#include <string>

#include "localisation/Translator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/ui/SpriteSwarm.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIInput.h"
#include "scene/DialogTemplatesUi.h"
#include "scene/EffectTemplatesUi.h"
#include "scene/EnemyPanelUi.h"
#include "scene/FrontLayerUi.h"
#include "scene/HudCountersUi.h"
#include "scene/HudMessagesUi.h"
#include "scene/NavigationBarUi.h"
#include "scene/SceneLayersUi.h"
#include "scene/SceneUi.h"
#include "scene/SettingsPanelUi.h"
#include "scene/UiBuilder.h"
#include "ui/GameUIScript.h"
#include "ui/UIMagnetResource.h"
#include "ui/UIPlayerScript.h"

void BuildGameSceneUi(SceneUi& ui) {
  Engine& engine = ui.engine;
  Scene& scene = engine.scene();
  UiBuilder b{scene};
  GameUIScript& root = ui.root;

  BuildSceneLayers(b, ui);
  UIPlayerScript& hud = BuildHudCounters(b, ui);
  Transform* hudT = &hud.transform();
  UIEnemyScript& enemyPanel = BuildEnemyPanel(b, ui, hudT);
  BuildTutorialLine(b, ui, hudT);
  BuildLevelUpBanner(b, hudT);
  BuildNavigationBar(b, root, hud);
  GameObject& front = *ui.frontLayer;
  BuildFrontLayer(b, root, front, hud, enemyPanel);

  // Templates, instantiated per use on the front layer.
  UiBuilder t{scene, true};
  root.ModalWindow = &ModalTemplate(t, "ModalWindow", true);
  root.ModalWindowOneButton = &ModalTemplate(t, "ModalWindowOneButton", false);
  root.UISettings = &SettingsTemplate(t);
  root.UIRating = &RatingTemplate(t);
  root.MoneyForSpawn = &IconTemplate(t, "MoneyIcon", "Images/UI/Money");
  root.CrystallForSpawn = &IconTemplate(t, "CrystalIcon", "Images/UI/Crystal");
  root.AdsCoinForSpawn = &IconTemplate(t, "AdsCoinIcon", "Images/UI/AdsCoin");
  root.FlyOffText = &FlyOffTemplate(t);
  root.SparkleForSpawn = &SparkleTemplate(t);
  auto& chime = root.gameObject().AddComponent<AudioSource>();
  chime.clip = "Audio/Purchase";
  root.PurchaseSound = &chime;

  BuildPanels(ui);

  // The flying icons are drawn with the front layer itself, before anything on it: over
  // the HUD's counters they fly into, under every panel and window.
  front.AddComponent<SpriteSwarm>();
  root.FlyingIcons = &front.AddComponent<UIMagnetResource>();

  InstallUIInput(engine);
  InstallUIFocus(engine).translate = [](const std::string& text) { return Translator::Translate(text, -2); };
}
