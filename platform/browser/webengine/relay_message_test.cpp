/*
 * Feeds hand-written JSON to ParseRelayMessage and checks the fields it fills, the input it
 * refuses and the limits it applies; no page or engine is started.
 */
#include "platform/browser/webengine/relay_message.h"

#include <gtest/gtest.h>

namespace platform::browser::webengine {
namespace {

TEST(RelayMessageTest, ReadsMouseDownWithItsElementPath) {
  const auto message = ParseRelayMessage(
      R"({"k":"mousedown","f":"1/0","b":1,"c":true,"s":false,)"
      R"("p":[{"t":"SPAN","a":[["id","inner"]]},{"t":"A","a":[["href","x.html"],["target","_blank"]]}]})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->kind, RelayMessage::Kind::kMouseDown);
  EXPECT_EQ(message->frame, "1/0");
  EXPECT_EQ(message->facts.type, "mousedown");
  EXPECT_EQ(message->facts.button, 1);
  EXPECT_TRUE(message->facts.ctrl);
  EXPECT_FALSE(message->facts.shift);
  ASSERT_EQ(message->facts.path.size(), 2u);
  EXPECT_EQ(message->facts.path[1].tag, "A");
  ASSERT_EQ(message->facts.path[1].attributes.size(), 2u);
  EXPECT_EQ(message->facts.path[1].attributes[1].second, "_blank");
}

TEST(RelayMessageTest, ReadsLoadWithBlankFrames) {
  const auto message =
      ParseRelayMessage(R"({"k":"load","f":"","u":"http://h/","blank":["1","2"]})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->kind, RelayMessage::Kind::kLoad);
  EXPECT_EQ(message->url, "http://h/");
  EXPECT_EQ(message->blank_frames, (std::vector<std::string>{"1", "2"}));
}

TEST(RelayMessageTest, ReadsAFollowedScriptLink) {
  // The raw string needs its own delimiter j: the address ends in a parenthesis followed by a
  // quote, which would close a plain raw string.
  const auto message =
      ParseRelayMessage(R"j({"k":"scriptlink","f":"0","u":"javascript:open('x')"})j");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->kind, RelayMessage::Kind::kScriptLink);
  EXPECT_EQ(message->frame, "0");
  EXPECT_EQ(message->url, "javascript:open('x')");
}

TEST(RelayMessageTest, RejectsWhatTheScriptNeverSends) {
  // In order: no text, no JSON, an array, an unknown kind, a missing kind, a kind that is not a
  // string.
  const char* const cases[] = {
      "", "not json", "[1,2]", R"({"k":"unload"})", R"({"f":""})", R"({"k":5})",
  };
  for (const char* text : cases) EXPECT_FALSE(ParseRelayMessage(text)) << text;
  // Well-formed and of a known kind, so size alone gets it refused: 614,400 characters of url
  // against a limit of 524,288.
  EXPECT_FALSE(ParseRelayMessage(
      QStringLiteral(R"({"k":"load","u":"%1"})").arg(QString(600 * 1024, QChar('x')))));
}

// The report is about 61,000 characters, far below the size limit, so it is parsed and only the
// counts are cut: 100 elements to 64, 50 attributes to 32.
TEST(RelayMessageTest, BoundsPathsAndAttributes) {
  QString path = "[";
  for (int i = 0; i < 100; ++i) {
    QString attributes = "[";
    for (int k = 0; k < 50; ++k) attributes += QStringLiteral("[\"a%1\",\"v\"],").arg(k);
    // Drops the comma after the last entry, which JSON does not allow.
    attributes.chop(1);
    path += QStringLiteral("{\"t\":\"DIV\",\"a\":%1]},").arg(attributes);
  }
  path.chop(1);
  const auto message = ParseRelayMessage(QStringLiteral(R"({"k":"mousedown","p":%1]})").arg(path));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->facts.path.size(), 64u);
  EXPECT_EQ(message->facts.path[0].attributes.size(), 32u);
}

}  // namespace
}  // namespace platform::browser::webengine
