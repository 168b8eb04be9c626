// BankPanelUi: the bank's template ("UIBank"): its capacity, what it holds, its income a
// second and the collect button. Built with a PanelBuilder; the UI root places it.
#pragma once

class GameObject;
struct PanelBuilder;

GameObject& BuildBank(PanelBuilder& b);
