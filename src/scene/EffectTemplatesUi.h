// EffectTemplatesUi: the templates the HUD's effects clone: a flying currency icon, a
// purchase's twinkle and the text that flies off a hit or a payment. Built with a
// UiBuilder that makes templates.
#pragma once

#include <string>

class GameObject;
struct UiBuilder;

GameObject& IconTemplate(UiBuilder& b, const std::string& name, const std::string& sprite);

GameObject& SparkleTemplate(UiBuilder& b);

GameObject& FlyOffTemplate(UiBuilder& b);
