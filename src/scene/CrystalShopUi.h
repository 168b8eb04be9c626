// CrystalShopUi: the crystal shop ("UIShopEmerald") on the front layer: the free-crystals
// advert offer, the five crystal packs with the store's prices, no-ads and restore. Built
// with a PanelBuilder; the scene wires the packs' presses to the store it is given.
#pragma once

class GameObject;
class Transform;
struct PanelBuilder;

GameObject& BuildShopEmerald(PanelBuilder& b, Transform* layer);
