// PerkShopUi: the perk shop ("UIShopAds") on the front layer: the AdsCoin balance, the
// daily advert quest with its progress bar, the perks' scroll list, and the perk button's
// template with its price, count badge and sold-out cover. Built with a PanelBuilder,
// hidden until the HUD opens it.
#pragma once

class GameObject;
class Transform;
struct PanelBuilder;

GameObject& BuildShopAds(PanelBuilder& b, Transform* layer);
