// CanvasCommandPainter: the Painter vocabulary of the game's pictures written as canvas
// commands (CanvasCommands.h), so the page draws each recipe into a canvas of its own.
#pragma once

#include <vector>

#include "platform/render/art/Painter.h"

class CanvasCommandPainter : public Painter {
 public:
  // Appends to `out`, which the caller owns and keeps.
  explicit CanvasCommandPainter(std::vector<float>& out) : out_(out) {}

  void Save() override;
  void Restore() override;
  void Translate(float x, float y) override;
  void Scale(float sx, float sy) override;
  void Rotate(float radians) override;
  void MoveTo(float x, float y) override;
  void LineTo(float x, float y) override;
  void QuadTo(float cx, float cy, float x, float y) override;
  void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
  void Arc(float cx, float cy, float r, float a0, float a1) override;
  void Close() override;
  void Fill(const Paint& paint, bool keep) override;
  void Stroke(const Paint& paint, float width, bool keep) override;

 private:
  void WritePaint(const Paint& paint);

  std::vector<float>& out_;
  int depth_ = 0;  // Save calls not yet restored: a recipe cannot restore past its own start
};
