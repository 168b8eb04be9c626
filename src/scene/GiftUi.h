// GiftUi: the gift's templates: the flashing gift star the HUD shows at the right edge,
// and the gift panel ("UIRewardRequest") it opens, with what the advert pays and the
// watch and cancel buttons. Built with a PanelBuilder.
#pragma once

class GameObject;
struct PanelBuilder;

GameObject& BuildRewardRequest(PanelBuilder& b);

GameObject& BuildStar(PanelBuilder& b);
