// The SVG writer: one <svg> element per frame, text and attributes escaped, clips whose
// ids carry the picture's prefix and whose groups all close, paths as drawn.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/render/SvgRenderer.h"
#include "support/FixedFontMetrics.h"

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search resumes one character after each match, so overlapping matches count too. Looking
  // for "<svg" or "<g " does not count the closing tags, whose slash follows the bracket.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string Label(Renderer& r, const std::string& text) {
  TextSpan span{text, Color::Black(), FontFace::Bold};
  TextStyle style;
  // The box passed to LayoutText is 0 wide, so wrapping is off to keep the text on one line.
  style.wrap = false;
  TextBlock block;
  LayoutText(r.fonts(), &span, 1, style, 0, 0, block);
  r.DrawText(block, Affine2D::Translation(10, 20), 1);
  return block.text;
}

}  // namespace

TEST(SvgRenderer, EscapesTextAndKeepsItsFace) {
  FixedFontMetrics metrics;
  SvgRenderer svg(metrics);
  svg.BeginFrame(200, 100, Color::White());
  Label(svg, "a<b & \"c\" 'd'");
  svg.EndFrame();
  const std::string& out = svg.svg();
  EXPECT_NE(out.find("a&lt;b &amp; &quot;c&quot; &#39;d&#39;"), std::string::npos) << out;
  EXPECT_NE(out.find("font-weight=\"bold\""), std::string::npos);
  // The last two numbers of an SVG matrix are the shift, here the (10, 20) that Label draws at.
  EXPECT_NE(out.find("transform=\"matrix(1 0 0 1 10 20)\""), std::string::npos) << out;
  // A match of rfind limited to position 0 means the output starts with the tag, with nothing
  // before it.
  EXPECT_EQ(out.rfind("<svg ", 0), 0u);
  EXPECT_EQ(Count(out, "<svg"), 1);
  EXPECT_EQ(out.substr(out.size() - 7), "</svg>\n");
}

TEST(SvgRenderer, ClipIdsCarryThePrefixAndEveryGroupCloses) {
  FixedFontMetrics metrics;
  // Both pictures make the same clips. Ids are shared by a whole page, so only the prefix keeps
  // one picture's clips from being taken for the other's.
  SvgRenderer a(metrics, "money-"), b(metrics, "income-");
  for (SvgRenderer* r : {&a, &b}) {
    r->BeginFrame(100, 100, Color::Clear());
    r->PushClip({0, 0, 50, 50});
    PathData p;
    p.MoveTo(0, 0);
    p.LineTo(10, 10);
    p.QuadTo(15, 0, 20, 10);
    p.Close();
    r->PushClipPath(p, Affine2D::Identity());
    r->FillRect({1, 2, 3, 4}, {1, 0, 0, 0.5f});
    r->PopClip();
    // Left open on purpose: the frame's end closes it.
  }
  a.EndFrame();
  b.EndFrame();
  // Numbering starts at 1 in each renderer, and both the rectangle clip and the path clip take a
  // number.
  EXPECT_EQ(Count(a.svg(), "id=\"money-1\""), 1);
  EXPECT_EQ(Count(a.svg(), "id=\"money-2\""), 1);
  EXPECT_EQ(Count(b.svg(), "id=\"income-1\""), 1);
  EXPECT_EQ(Count(a.svg(), "income-"), 0);
  for (const std::string* out : {&a.svg(), &b.svg()}) {
    EXPECT_EQ(Count(*out, "<g "), Count(*out, "</g>")) << *out;
    EXPECT_NE(out->find("d=\"M0 0L10 10Q15 0 20 10Z\""), std::string::npos) << *out;
    // The colour and its alpha are written apart: red at half alpha gives #ff0000 with an opacity
    // of 0.5.
    EXPECT_NE(out->find("fill=\"#ff0000\" fill-opacity=\"0.5\""), std::string::npos) << *out;
  }
}

TEST(SvgRenderer, StrokesWithoutFillAndSkipsWhatIsInvisible) {
  FixedFontMetrics metrics;
  SvgRenderer svg(metrics);
  svg.BeginFrame(100, 100, Color::White());
  PathData line;
  // Coordinates are rounded to two decimals without trailing zeros: 0.126 becomes 0.13 and 99.999
  // becomes 100.
  line.MoveTo(0.126f, 1);
  line.LineTo(99.999f, 2);
  PathStyle stroke;
  stroke.fill = Color::Clear();
  stroke.outline = {0, 0, 1, 1};
  stroke.outlineWidth = 2;
  svg.DrawPath(line, Affine2D::Identity(), stroke);
  // With a clear fill and no outline set, this path must leave no element, so two DrawPath calls
  // give one <path>.
  PathStyle nothing;
  nothing.fill = Color::Clear();
  svg.DrawPath(line, Affine2D::Identity(), nothing);
  svg.FillRect({0, 0, 5, 5}, Color::Clear());
  svg.EndFrame();
  const std::string& out = svg.svg();
  EXPECT_EQ(Count(out, "<path"), 1);
  EXPECT_TRUE(std::regex_search(out, std::regex("<path d=\"M0.13 1L100 2\" fill=\"none\" stroke=\"#0000ff\" "
                                                "stroke-width=\"2\"")))
      << out;
  // Only the white background.
  EXPECT_EQ(Count(out, "<rect"), 1);
}
