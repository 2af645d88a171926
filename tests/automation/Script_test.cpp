/*
 * Gives script text to the parser and checks the commands that come out, or the message when a
 * line is refused. Commands keep their order and the number of their source line, counted from 1,
 * with blank lines and comments counted but giving no command. A failed parse returns false, names
 * the line in the error string and leaves the script without commands.
 */
#include "automation/Script.h"

#include <gtest/gtest.h>

using mew::automation::Script;
using Kind = mew::automation::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandWithItsLine) {
  Script s;
  std::string error;
  ASSERT_TRUE(
      Script::parse("# a comment\n"
                    "wait 1.5\n"
                    "\n"
                    "tap 320 568   # trailing comment\n"
                    "down 1 2\nmove 3 4\nup 5 6\n"
                    "drag 10 20 30 40 0.5\n"
                    "path 2 0 0 10 0 10 10\n"
                    "key back\n"
                    "host levels 3,1,2  4\n"
                    "shot out.png\n"
                    "dump out.json\n"
                    "expect-scene Care_View\n"
                    "quit\n",
                    s, error))
      << error;
  const auto& c = s.commands();
  // This must stop the test on a wrong count, because the checks below index up to 12.
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, Kind::Tap);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[1].points[0], mew::Vec2(320, 568));
  EXPECT_EQ(c[2].kind, Kind::Down);
  EXPECT_EQ(c[3].kind, Kind::Move);
  EXPECT_EQ(c[4].kind, Kind::Up);
  EXPECT_EQ(c[4].points[0], mew::Vec2(5, 6));
  EXPECT_EQ(c[5].kind, Kind::Drag);
  ASSERT_EQ(c[5].points.size(), 2u);
  EXPECT_EQ(c[5].points[1], mew::Vec2(30, 40));
  EXPECT_FLOAT_EQ(c[5].seconds, 0.5f);
  EXPECT_EQ(c[6].kind, Kind::Path);
  // A path has its duration first and then its points, so the seven numbers are 2 s and three
  // points. A drag has its duration last.
  EXPECT_EQ(c[6].points.size(), 3u);
  EXPECT_FLOAT_EQ(c[6].seconds, 2);
  EXPECT_EQ(c[7].kind, Kind::KeyBack);
  EXPECT_EQ(c[8].kind, Kind::Host);
  EXPECT_EQ(c[8].text, "levels");
  // The value is the rest of the line just as written, with the double space kept.
  EXPECT_EQ(c[8].value, "3,1,2  4");
  EXPECT_EQ(c[9].kind, Kind::Shot);
  EXPECT_EQ(c[9].text, "out.png");
  EXPECT_EQ(c[10].kind, Kind::Dump);
  EXPECT_EQ(c[11].kind, Kind::ExpectScene);
  EXPECT_EQ(c[11].text, "Care_View");
  EXPECT_EQ(c[12].kind, Kind::Quit);
}

TEST(Script, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  // Besides missing words, the table holds numbers that are easy to let through: nan, for which
  // every comparison with a limit is false, and 2x, which starts as a valid number. The second
  // path has five coordinates, so its last point lacks a y.
  const Case cases[] = {
      {"wait\n", "line 1: wait"},
      {"wait -1\n", "line 1: wait"},
      {"wait 1e9\n", "line 1: wait"},
      {"wait nan\n", "line 1: wait"},
      {"wait 1\ntap 1\n", "line 2: tap"},
      {"tap 1 2x\n", "line 1: tap"},
      {"\n\ndrag 1 2 3 4\n", "line 3: drag"},
      {"path 1 0 0\n", "line 1: path"},
      {"path 1 0 0 1 1 2\n", "line 1: path"},
      {"key menu\n", "line 1: only \"key back\""},
      {"host consent\n", "line 1: host"},
      {"shot\n", "line 1: shot"},
      {"dump a b\n", "line 1: dump"},
      {"expect-scene\n", "line 1: expect-scene"},
      {"quit now\n", "line 1: quit"},
      {"jump 1 2\n", "line 1: unknown command \"jump\""},
  };
  for (const auto& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::parse(c.source, s, error)) << c.source;
    // Only the start of the message is compared, so the wording after it is free to change.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.source << " gave: " << error;
    // In "wait 1" followed by "tap 1" the first line is valid, but it must not be left behind
    // either.
    EXPECT_TRUE(s.commands().empty());
  }
}

TEST(Script, CarriageReturnsAndEmptySourceAreFine) {
  Script s;
  std::string error;
  ASSERT_TRUE(Script::parse("wait 1\r\ntap 2 3\r\n", s, error)) << error;
  EXPECT_EQ(s.commands().size(), 2u);
  // The same object is parsed into again, so this also shows that a parse replaces the earlier two
  // commands and does not add to them.
  ASSERT_TRUE(Script::parse("", s, error));
  EXPECT_TRUE(s.commands().empty());
}

TEST(Script, LoadReportsTheFile) {
  Script s;
  std::string error;
  EXPECT_FALSE(Script::load("/nonexistent/script.txt", s, error));
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}
