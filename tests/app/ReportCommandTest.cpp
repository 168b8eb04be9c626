// `overheat report` run as a process: one well-formed, self-contained HTML page with its
// four charts (one line per cohort, axes and legend), a table of the three cohorts and
// where players wait, the same page drawn from simulate's tables, and bad input exiting 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MarkupTree.h"
#include "support/RunOverheat.h"

TEST(ReportCommand, WritesOneSelfContainedPageWithItsChartsAndTable) {
  ScratchDir scratch;
  const RunResult r = RunOverheat(
      scratch, {"report", "--players", "1", "--minutes", "2", "--jobs", "3", "--out", scratch.File("report.html")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string html = ReadBytes(scratch.File("report.html"));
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
  ASSERT_EQ(tables.size(), 2u);
  const auto head = tables[0]->All("thead")[0]->All("th");
  ASSERT_EQ(head.size(), 4u);
  EXPECT_EQ(head[1]->AllText(), "cohort 0");
  EXPECT_EQ(head[3]->AllText(), "cohort 2");
  for (const MarkupNode* row : tables[0]->All("tbody")[0]->All("tr")) EXPECT_EQ(row->All("td").size(), 3u);
  EXPECT_NE(tables[0]->AllText().find("minute level 5 was reached"), std::string::npos);

  // Where players wait: a row per cohort and level, each saying what its players saved for.
  const auto waits = tables[1]->All("tbody")[0]->All("tr");
  ASSERT_GE(waits.size(), 3u);
  for (const MarkupNode* row : waits) {
    ASSERT_EQ(row->All("td").size(), 5u);
    EXPECT_NE(row->All("td")[1]->AllText().find(" of 1"), std::string::npos) << row->AllText();
    EXPECT_NE(row->All("td")[3]->AllText(), "nothing") << "the cheapest strategy always wants a stat";
  }
  EXPECT_NE(html.find("<h2>Where players wait</h2>"), std::string::npos);
  EXPECT_NE(html.find("the median player waits longest at level "), std::string::npos);
}

// A page drawn from simulate's tables (one cohort merged, the others as their shards) is the
// page the same players make when the report plays them, but for the line saying how it
// was made; incomplete or mixed tables are refused.
TEST(ReportCommand, DrawsTheSamePageFromTheTablesOfSimulateAndItsShards) {
  ScratchDir scratch;
  const RunResult played = RunOverheat(scratch, {"report", "--players", "2", "--minutes", "1", "--seed", "5",
                                                 "--jobs", "6", "--progress", "--out", scratch.File("played.html")});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  EXPECT_NE(played.err.find("overheat report: 6 of 6 players (100 %)"), std::string::npos) << played.err;
  std::vector<std::string> files;
  for (const char* cohort : {"0", "1", "2"})
    for (const char* shard : {"0", "1"}) {
      const std::string name = std::string(cohort) + "-" + shard;
      const RunResult r = RunOverheat(
          scratch, {"simulate", "--players", "2", "--minutes", "1", "--seed", "5", "--cohort", cohort, "--shard",
                    std::string(shard) + "/2", "--format", *cohort == '1' ? "json" : "csv", "--out", "p" + name,
                    "--timeline", "t" + name});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      if (*cohort != '0') files.insert(files.end(), {"p" + name, "t" + name});
    }
  for (const char* kind : {"p", "t"}) {
    const RunResult r = RunOverheat(scratch, {"simulate", "merge", std::string(kind) + "0-0", std::string(kind) + "0-1",
                                              "--out", std::string(kind) + "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  files.insert(files.end(), {"t0", "p0"});
  std::vector<std::string> args = {"report", "--out", scratch.File("files.html"), "--from"};
  args.insert(args.end(), files.begin(), files.end());
  const RunResult drawn = RunOverheat(scratch, args);
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");

  // The same page but for its first paragraph, which says how it was made.
  auto withoutIntro = [](std::string html) {
    const std::size_t p = html.find("<p>"), end = html.find("</p>", p);
    return html.erase(p, end - p);
  };
  const std::string fromPlay = ReadBytes(scratch.File("played.html")), fromFiles = ReadBytes(scratch.File("files.html"));
  EXPECT_EQ(withoutIntro(fromFiles), withoutIntro(fromPlay));
  EXPECT_NE(fromFiles.find("Made by <code>overheat report --from p1-0 t1-0"), std::string::npos);
  // A merged table no longer names the rate its players tapped at; shards' labels do.
  EXPECT_EQ(fromFiles.find("tapping"), std::string::npos);
  const RunResult fromShards =
      RunOverheat(scratch, {"report", "--from", "p1-0", "p1-1", "--out", scratch.File("shards.html")});
  ASSERT_EQ(fromShards.exitCode, 0) << fromShards.err;
  EXPECT_NE(ReadBytes(scratch.File("shards.html")).find("tapping 5 times a second"), std::string::npos);

  WriteBytes(scratch.File("hoarder"), "");
  ASSERT_EQ(RunOverheat(scratch, {"simulate", "--players", "1", "--minutes", "0.5", "--strategy", "hoarder", "--cohort",
                                  "1", "--out", "hoarder"})
                .exitCode,
            0);
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--from", "p1-0", "t1-0"}, "shard 1/2 is missing"},
      {{"--from", "p0", "p0-0", "p0-1"}, "two files"},
      {{"--from", "p0", "hoarder"}, "mix the strategies"},
      {{"--from", "t2-0", "t2-1"}, "t2-"},
      {{"--from", "p0", "--players", "3"}, "--players"},
      {{"--from", "nowhere.csv"}, "nowhere.csv"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> a = {"report", "--out", scratch.File("refused.html")};
    a.insert(a.end(), c.args.begin(), c.args.end());
    const RunResult r = RunOverheat(scratch, a);
    EXPECT_EQ(r.exitCode, 2) << c.named;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
  }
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
