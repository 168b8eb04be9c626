// The UI layers, the backgrounds, the music and the main panel.
#include "scene/SceneLayersUi.h"

#include "combat/EnemyScript.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayer.h"
#include "scene/SceneUi.h"
#include "scene/UiBuilder.h"
#include "ui/GameUIScript.h"
#include "ui/PanelMainUIScript.h"
#include "ui/layout/RelativeSizer.h"
#include "ui/layout/ResizeNotifier.h"

namespace {

constexpr int kBackgroundOrder = -10;
constexpr int kMainOrder = 0;
constexpr int kFrontOrder = 10;

}  // namespace

void BuildSceneLayers(UiBuilder& b, SceneUi& ui) {
  Scene& scene = b.scene;
  GameUIScript& root = ui.root;

  // Layers: the background behind the world, the HUD over it, the panels in front.
  UILayer& background = CreateUILayer(scene, "CanvasBackground", kBackgroundOrder);
  UILayer& main = CreateUILayer(scene, "CanvasMain", kMainOrder);
  UILayer& front = CreateUILayer(scene, "CanvasFront", kFrontOrder);
  ui.mainLayer = &main.gameObject();
  ui.frontLayer = &front.gameObject();
  root.CanvasRef = ui.mainLayer;
  root.CanvasFrontRef = ui.frontLayer;
  main.gameObject().AddComponent<ResizeNotifier>();

  // The enemy is fitted to the main layer, and again whenever the screen changes.
  if (RelativeSizer* sizer = ui.enemy.gameObject().GetComponent<RelativeSizer>()) sizer->CanvasRef = ui.mainLayer;

  Transform* bg = &background.transform();
  RectTransform& oldBg = b.Stretched("BackgroundOld", bg);
  root.BackgroundOld = &b.Picture(oldBg, "Images/New_visual/background", Color::White(), false);
  RectTransform& newBg = b.Stretched("BackgroundNew", bg);
  root.BackgroundNew = &b.Picture(newBg, "Images/New_visual/background", Color::White(), false);
  // The picture keeps its shape on every screen (a round sun stays round): it covers the
  // screen, cut at the sides of a tall one and mostly above on a wide one, where the
  // ground the cannon stands on must stay.
  for (Image* picture : {root.BackgroundOld, root.BackgroundNew}) {
    picture->aspect = Image::Aspect::Cover;
    picture->aspectAlignY = 0.3f;
  }
  GameObject& music = scene.CreateObject("Music");
  for (int i = 0; i < 2; ++i) {
    GameObject& tape = scene.CreateObject(i == 0 ? "Music1" : "Music2", &music.transform());
    auto& source = tape.AddComponent<AudioSource>();
    source.loop = true;
    source.volume = 0;
    (i == 0 ? root.Music1 : root.Music2) = &source;
  }

  // The main panel: the free screen area, under everything else of the HUD.
  Transform* mainT = &main.transform();
  RectTransform& panelMain = b.Stretched("PanelMainUI", mainT);
  root.PanelMainUIRef = &b.Picture(panelMain, "", Color::Clear(), true);
  panelMain.gameObject().AddComponent<PointerHandler>();
  panelMain.gameObject().AddComponent<PanelMainUIScript>();
  // Under everything: the back key closes the open panel when nothing above it takes it.
  auto& mainBack = panelMain.gameObject().AddComponent<BackHandler>();
  mainBack.closesSomething = [&root] { return root.IsShowAnyWidget; };
  mainBack.onBack.Subscribe([&root] { root.DestroyAllWidgets(); });
  // A press anywhere on it fires: to the keyboard and a screen reader it is the cannon.
  panelMain.gameObject().AddComponent<Accessible>().name = "Огонь";
}
