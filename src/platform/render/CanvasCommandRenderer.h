// CanvasCommandRenderer: the Renderer of the browser build. It draws nothing itself: every
// call of a frame is written into one command buffer (CanvasCommands.h) that the page
// plays onto its canvas, so crossing into JavaScript costs one call a frame. The game's
// pictures travel as their recipes, each once, and the page keeps what it drew of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/art/PictureTable.h"

class ArtRegistry;
struct ArtRecipe;

class CanvasCommandRenderer : public Renderer {
 public:
  CanvasCommandRenderer(const FontMetrics& fonts, const ArtRegistry& art);

  void BeginFrame(int width, int height, const Color& clear) override;
  void EndFrame() override;
  ImageId Image(std::string_view spritePath) override;
  ImageInfo Info(ImageId image) override;
  void DrawImage(ImageId image, const Affine2D& unitToScreen, const Color& tint,
                 const Rect& source = {0, 0, 1, 1}) override;
  void FillRect(const Rect& screenRect, const Color& color) override;
  void DrawParticles(const ParticleDot* dots, std::size_t count) override;
  void DrawPath(const PathData& path, const Affine2D& localToScreen, const PathStyle& style) override;
  void DrawText(const TextBlock& block, const Affine2D& blockToScreen, float opacity) override;
  void PushClip(const Rect& screenRect) override;
  void PushClipPath(const PathData& path, const Affine2D& localToScreen) override;
  void PopClip() override;
  const FontMetrics& fonts() const override { return fonts_; }

  // The last finished frame: complete after EndFrame, kept until the next one ends. The
  // storage is reused from frame to frame.
  const std::vector<float>& words() const { return words_; }
  const std::string& textBytes() const { return text_; }

  // Defines the next registered picture not yet defined for frames of `frameHeight`, and
  // writes every definition waiting so far into `buffer` as a buffer of its own (no frame
  // in it): the page paints the pictures one short task at a time before play starts, so
  // neither the first frame nor any later one stalls on them. False, with nothing
  // written, once every picture is defined.
  bool UploadNext(int frameHeight, std::vector<float>& buffer);
  // The page lost the canvases it kept (a new player, a lost context): define again.
  void ForgetPictures();
  // Pictures are rasterised at their recipe size times this; 0 (the default) follows the
  // frame height against the 1280-pixel reference screen.
  void SetRasterScale(float scale) { fixedRasterScale_ = scale; }
  float rasterScale() const { return rasterScale_; }

  // For tests and the memory report.
  std::int64_t frames() const { return frames_; }
  std::int64_t picturesDefined() const { return picturesDefined_; }
  std::size_t wordsLastFrame() const { return words_.size(); }
  std::size_t namedPaths() const { return pictures_.namedPaths(); }
  std::size_t imageCount() const { return images_.size(); }

  static constexpr std::size_t kMaxNamedPaths = PictureTable::kMaxNamedPaths;
  static constexpr int kMaxRasterSide = 2048;

 private:
  struct Picture {
    const ArtRecipe* recipe = nullptr;
    bool defined = false;  // the page holds it at the current raster scale
    int width = 0, height = 0;  // of the raster
  };

  float ScaleFor(int frameHeight) const;
  void UseScale(float scale);
  Picture& Define(ImageId image);
  void WriteMatrix(const Affine2D& m);
  void WritePath(const PathData& path);
  void WriteColor(const Color& c, float alphaFactor = 1);

  const FontMetrics& fonts_;
  const ArtRegistry& art_;
  float fixedRasterScale_ = 0;
  float rasterScale_ = 1;
  PictureTable pictures_;
  std::vector<Picture> images_;  // by the table's ids
  std::vector<ImageId> uploadOrder_;  // every registered path's picture, for UploadNext
  std::size_t uploaded_ = 0;          // how far UploadNext has gone through it

  std::vector<float> defines_;  // picture definitions waiting for the next frame
  std::vector<float> draws_;    // the frame being recorded
  std::vector<float> words_;    // the last finished frame
  std::string pendingText_, text_;
  bool inFrame_ = false;
  int clipDepth_ = 0;
  std::int64_t frames_ = 0, picturesDefined_ = 0;
};
