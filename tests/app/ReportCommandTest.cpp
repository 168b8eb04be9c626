// `overheat report` run as a process: one well-formed, self-contained HTML page with its
// four charts (one line per cohort, axes and legend) and a table of the three cohorts, and
// bad input exiting 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MarkupTree.h"
#include "support/RunOverheat.h"

// Each test starts the program anew in a ScratchDir and judges it by its exit code, its standard
// error and, when it succeeds, the page it wrote. The first reads that page into a tree and walks
// it from the document down to the figures and the table. The second runs a list of bad arguments.
// The ASSERT checks stop the first test before it walks a page that did not parse or indexes
// figures that are not there.
TEST(ReportCommand, WritesOneSelfContainedPageWithItsChartsAndTable) {
  ScratchDir scratch;
  const RunResult r = RunOverheat(
      scratch, {"report", "--players", "1", "--minutes", "2", "--jobs", "3", "--out", scratch.File("report.html")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string html = ReadBytes(scratch.File("report.html"));
  // Searching backwards from position 0 can match only at position 0, so this is a starts-with
  // test: even a blank before the doctype fails it.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);

  std::string error;
  const auto page = MarkupReader::Read(html, &error);
  ASSERT_TRUE(page) << error;
  ASSERT_EQ(page->All("html").size(), 1u);
  ASSERT_EQ(page->All("body").size(), 1u);
  EXPECT_EQ(page->All("title").size(), 1u);
  // Nothing to fetch: readable offline.
  for (const char* element : {"script", "link", "img", "iframe"}) EXPECT_TRUE(page->All(element).empty()) << element;
  EXPECT_EQ(html.find("src="), std::string::npos);
  EXPECT_EQ(html.find("href="), std::string::npos);

  const std::vector<const MarkupNode*> figures = page->All("figure");
  ASSERT_EQ(figures.size(), 4u);
  // The order counts: figure i must carry ids[i]. The check for exactly four figures keeps i
  // inside this array.
  const char* ids[] = {"time-to-level", "money", "income", "adverts"};
  for (std::size_t i = 0; i < figures.size(); ++i) {
    EXPECT_EQ(figures[i]->Attribute("id"), ids[i]);
    const auto svgs = figures[i]->All("svg");
    ASSERT_EQ(svgs.size(), 1u) << ids[i];
    const MarkupNode& svg = *svgs[0];
    EXPECT_EQ(svg.Attribute("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(svg.Attribute("viewBox"), "0 0 960 420");
    // A line per cohort in the legend, each with a drawn curve of its own colour.
    const std::string text = svg.AllText();
    for (const char* cohort : {"cohort 0", "cohort 1", "cohort 2"}) EXPECT_NE(text.find(cohort), std::string::npos);
    // A path counts as a curve when its stroke width is exactly "2" and its data holds an 'L', a
    // line-to. A path with a move-to alone, such as "M10 20", draws no line and is left out.
    int curves = 0;
    for (const MarkupNode* path : svg.All("path"))
      if (path->Attribute("stroke-width") == "2" && path->Attribute("d").find('L') != std::string::npos) ++curves;
    EXPECT_EQ(curves, 3) << ids[i];
    // Clip ids are the figure's own, so four charts share one page.
    for (const MarkupNode* clip : svg.All("clipPath"))
      EXPECT_EQ(clip->Attribute("id").rfind(std::string(ids[i]) + "-", 0), 0u) << clip->Attribute("id");
    EXPECT_GE(svg.All("text").size(), 8u) << "title, axis titles, ticks and legend";
  }

  const auto tables = page->All("table");
  ASSERT_EQ(tables.size(), 1u);
  const auto head = tables[0]->All("thead")[0]->All("th");
  ASSERT_EQ(head.size(), 4u);
  EXPECT_EQ(head[1]->AllText(), "cohort 0");
  EXPECT_EQ(head[3]->AllText(), "cohort 2");
  // Four header cells are one for the row labels and three for the cohorts, so a body row has
  // exactly three td and its label must be some other element.
  for (const MarkupNode* row : tables[0]->All("tbody")[0]->All("tr")) EXPECT_EQ(row->All("td").size(), 3u);
  EXPECT_NE(tables[0]->AllText().find("minute level 5 was reached"), std::string::npos);
}

TEST(ReportCommand, BadInputExitsTwoNamingIt) {
  ScratchDir scratch;
  // named is what the message must quote: the option for "--players 0", the value itself for
  // "--minutes soon".
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--players", "0"}, "--players"},
      {{"--minutes", "soon"}, "soon"},
      {{"--strategy", "random"}, "random"},
      {{"--seed", "-"}, "--seed"},
      {{"--out", "/nonexistent-folder/report.html"}, "/nonexistent-folder/report.html"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunOverheat(scratch, args);
    EXPECT_EQ(r.exitCode, 2) << c.named;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
  }
}
