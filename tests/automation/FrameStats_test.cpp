// --frame-stats: the executable's own per-frame timings, checked for their shape through a real
// headless run (the figures themselves depend on the machine; benchmarks compare those).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

// A file that can't be opened gives no lines, which the callers notice by their check of the line
// count.
std::vector<std::string> readLines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An empty cell at the very end is dropped, so "a,b," gives two cells. A row that lacks its last
// figure thus fails the check for seven cells.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

}  // namespace

TEST(FrameStats, OneRowPerTickDrawTimeOnlyWhereAFrameWasDrawnAndClosingFigures) {
  mew::test::TempDir dir("frame_stats");
  // 30 ticks, a screenshot after the 30th, 6 more ticks.
  std::ofstream(dir.file("s.txt")) << "wait 0.5\nshot " << dir.file("a.png") << "\nwait 0.1\n";
  int status =
      mew::test::runProcess({std::string(MEW_BINARY_DIR) + "/mewlington", "--headless", "--renderer",
                             "software", "--data-dir", dir.file("data"), "--script", dir.file("s.txt"),
                             "--trace", dir.file("trace.txt"), "--frame-stats", dir.file("stats.csv")});
  ASSERT_EQ(status, 0);
  std::vector<std::string> lines = readLines(dir.file("stats.csv"));
  // One header, 36 ticks and two closing lines make 39, with indexes 0 to 38. The checks below
  // index up to 38 and rely on this one to stop the test.
  ASSERT_EQ(lines.size(), 1u + 36u + 2u);
  EXPECT_EQ(lines[0], "frame,time,scene,input_us,tick_us,draw_us,present_us");
  for (int frame = 0; frame < 36; ++frame) {
    SCOPED_TRACE(lines[size_t(frame) + 1]);
    std::vector<std::string> cells = splitCsv(lines[size_t(frame) + 1]);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(std::stoi(cells[0]), frame);
    // A row carries the time after its tick, so row 0 reads 1/60 s and row 29 reads 0.5 s.
    EXPECT_NEAR(std::stod(cells[1]), (frame + 1) / 60.0, 0.001);
    EXPECT_EQ(cells[2], "Loading_Screen");
    for (int c = 3; c < 7; ++c) EXPECT_GE(std::stoll(cells[size_t(c)]), 0);
    // The screenshot follows the 30th tick and starts no row of its own: its drawing time is added
    // to that tick's row, which is number 29.
    const bool drawn = frame == 29;
    EXPECT_EQ(std::stoll(cells[5]) > 0, drawn) << "draw time only in the frame the screenshot drew";
    EXPECT_EQ(std::stoll(cells[6]) > 0, drawn);
  }
  // The start value -2 differs from the -1 that the program writes when no frame was drawn, so the
  // two can't be confused.
  long long firstFrameMs = -2, peakKb = -2;
  ASSERT_EQ(std::sscanf(lines[37].c_str(), "# first_frame_ms %lld", &firstFrameMs), 1) << lines[37];
  ASSERT_EQ(std::sscanf(lines[38].c_str(), "# peak_rss_kb %lld", &peakKb), 1) << lines[38];
  EXPECT_GT(firstFrameMs, 0);
  EXPECT_GT(peakKb, 1000);

  int presentedLines = 0;
  for (const std::string& line : readLines(dir.file("trace.txt")))
    if (line.find(" log view: first frame presented ") != std::string::npos) {
      ++presentedLines;
      // The screenshot at 0.5 s is the first thing that makes the run draw, so the message carries
      // that time and not the time of the start.
      EXPECT_EQ(line.rfind("0.500 ", 0), 0u) << line;
    }
  EXPECT_EQ(presentedLines, 1);
}

TEST(FrameStats, NoFrameDrawnAndUnwritableFile) {
  mew::test::TempDir dir("frame_stats");
  std::ofstream(dir.file("s.txt")) << "wait 0.1\n";
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_EQ(mew::test::runProcess({exe, "--headless", "--data-dir", dir.file("data"), "--script",
                                   dir.file("s.txt"), "--frame-stats", dir.file("stats.csv")}),
            0);
  std::vector<std::string> lines = readLines(dir.file("stats.csv"));
  ASSERT_EQ(lines.size(), 1u + 6u + 2u);
  // The script takes no screenshot, so no frame is ever drawn and the figure stays at -1. Index 7
  // follows the header and the six ticks of 0.1 s.
  EXPECT_EQ(lines[7], "# first_frame_ms -1");

  // A stats file that can't be written gives status 1, although the script itself is fine. An
  // option without its value is a usage error and gives 2.
  EXPECT_EQ(mew::test::runProcess({exe, "--headless", "--data-dir", dir.file("data"), "--script",
                                   dir.file("s.txt"), "--frame-stats", dir.file("no/such/dir/stats.csv")}),
            1);
  EXPECT_EQ(mew::test::runProcess({exe, "--headless", "--frame-stats"}), 2);
}
