// UpgradePanelsUi: the upgrade table (a scroll list of stat cells, with the cell's template
// and the sample row an editor would show) and the one-stat panel that buys one step of a
// stat, both templates the UI root places on the front layer. Built with a PanelBuilder.
#pragma once

class GameObject;
struct PanelBuilder;

GameObject& BuildOneStat(PanelBuilder& b);

GameObject& BuildUpgradeTable(PanelBuilder& b);
