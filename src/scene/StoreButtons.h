// StoreButtons: ties the crystal shop's buttons to the in-app purchase framework the scene
// is given: each crystal pack and no-ads asks it for its product and shows the price its
// catalogue gives, and restore asks it to restore. Needs the panels built.
#pragma once

class PurchaseSdk;
class Scene;

// The crystal shop's purchase buttons ask the in-app purchase framework for their
// products and show the prices its catalogue gives; what it answers reaches the game
// through the purchase handler.
void BindStoreButtons(Scene& scene, PurchaseSdk& store);
