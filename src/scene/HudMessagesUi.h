// HudMessagesUi: what the HUD tells the player in the sky between the enemy and the
// cannon: the tutorial line ("TextTutorial") and the level-up banner ("LevelUp") with its
// fanfare. Neither takes presses. Needs the HUD's safe area.
#pragma once

class Transform;
struct SceneUi;
struct UiBuilder;

void BuildTutorialLine(UiBuilder& b, SceneUi& ui, Transform* hudT);

void BuildLevelUpBanner(UiBuilder& b, Transform* hudT);
