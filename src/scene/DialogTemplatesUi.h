// DialogTemplatesUi: the question windows' templates ("ModalWindow" with yes and no,
// "ModalWindowOneButton" with OK) and the rating window's ("UIRating", five stars, rate
// and cancel), each a dimmed screen that takes every press under a card in the middle.
// Built with a UiBuilder that makes templates; the UI root opens them on the front layer.
#pragma once

#include <string>

class GameObject;
struct UiBuilder;

GameObject& ModalTemplate(UiBuilder& b, const std::string& name, bool twoButtons);

GameObject& RatingTemplate(UiBuilder& b);
