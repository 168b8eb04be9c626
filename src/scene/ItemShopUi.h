// ItemShopUi: the item shop ("UIShop") on the front layer, a scroll list of item buttons,
// and the item button's template: the picture with its count badge, name, description and
// the price in crystals. Built with a PanelBuilder, hidden until the HUD opens it.
#pragma once

class GameObject;
class Transform;
struct PanelBuilder;

GameObject& BuildShop(PanelBuilder& b, Transform* layer);
