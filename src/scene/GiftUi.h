// GiftUi: the gift's templates: the flashing gift star the HUD shows at the right edge,
// and the gift panel ("UIRewardRequest") it opens, with what the advert pays and the
// watch and cancel buttons. Built with a PanelBuilder.
#pragma once

class GameObject;
struct PanelBuilder;

// The gift panel: what the advert pays, and the watch and cancel buttons.
GameObject& BuildRewardRequest(PanelBuilder& b);

// The gift star: a flashing icon at the right edge, below the level readout and the
// next-level button and right of the enemy's hit-point bar (which ends at 936 units), and
// above the tutorial line on the shortest layer (1440 units), so it covers no readout and
// no control on any screen.
GameObject& BuildStar(PanelBuilder& b);
