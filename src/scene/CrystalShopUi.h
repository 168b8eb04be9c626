// CrystalShopUi: the crystal shop ("UIShopEmerald") on the front layer: the free-crystals
// advert offer, the five crystal packs with the store's prices, no-ads and restore. Built
// with a PanelBuilder; the scene wires the packs' presses to the store it is given.
#pragma once

class GameObject;
class Transform;
struct PanelBuilder;

// The crystal shop: the free-crystals offer, the crystal packs, no-ads and restore. It
// stays active and is moved off screen by its pivot while closed.
GameObject& BuildShopEmerald(PanelBuilder& b, Transform* layer);
