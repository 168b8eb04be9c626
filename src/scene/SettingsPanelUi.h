// SettingsPanelUi: the settings panel's template ("UISettings"): the switches for sound,
// music, text size, contrast and motion, one a row in a list that scrolls, the save's ways
// out and in, and the version line. Built with a UiBuilder that makes templates, under
// the HUD's counters and heat bar.
#pragma once

class GameObject;
struct UiBuilder;

GameObject& SettingsTemplate(UiBuilder& b);
