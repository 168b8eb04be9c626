// Screen: the drawable surface in pixels and the part of it safe from notches and bars.
// Set by the front end (desktop: the window; the page: its canvas; tests: any values);
// the engine tells the game when it changes (Engine::OnScreenChanged).
#pragma once

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, y downwards from the top edge
  bool Contains(float px, float py) const { return px >= x && py >= y && px <= x + width && py <= y + height; }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
  float centerX() const { return x + width * 0.5f; }
  float centerY() const { return y + height * 0.5f; }
};

struct Screen {
  int width = 720;
  int height = 1280;
  Rect safeArea{0, 0, 720, 1280};

  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  bool operator==(const Screen& o) const { return width == o.width && height == o.height && safeArea == o.safeArea; }
};
