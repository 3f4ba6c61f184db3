/*
 * Turns the JSON text of one report into a RelayMessage. ParseRelayMessage rejects by size, then
 * by JSON shape, then by kind; after that nothing is rejected, and a missing or wrongly typed
 * field becomes an empty string, zero, false or an empty list. Only the three mouse kinds get
 * their event facts filled, with the element path read by PathOf.
 */
#include "platform/browser/webengine/relay_message.h"

#include <array>
#include <utility>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform::browser::webengine {
namespace {

// Counted in QString's 16-bit units before any parsing: 524,288 pass, one more is refused. The two
// limits below cut off the surplus instead of refusing the message.
constexpr qsizetype kMaxMessage = 512 * 1024;
constexpr qsizetype kMaxPath = 64;
constexpr qsizetype kMaxAttributes = 32;

constexpr std::array<std::pair<const char*, RelayMessage::Kind>, 7> kKinds{{
    {"created", RelayMessage::Kind::kCreated},
    {"ready", RelayMessage::Kind::kReady},
    {"load", RelayMessage::Kind::kLoad},
    {"mousedown", RelayMessage::Kind::kMouseDown},
    {"mousemove", RelayMessage::Kind::kMouseMove},
    {"click", RelayMessage::Kind::kClick},
    {"scriptlink", RelayMessage::Kind::kScriptLink},
}};

std::optional<RelayMessage::Kind> KindOf(const QString& name) {
  for (const auto& [text, kind] : kKinds) {
    if (name == QLatin1String(text)) return kind;
  }
  // Also reached when k is missing or not a string, since the name is then empty.
  return std::nullopt;
}

// Keeps the order of the report. An entry that is not an object still takes its place, with an
// empty tag; an attribute pair with one item gets an empty value, because QJsonArray::at answers
// undefined out of range.
std::vector<ElementFacts> PathOf(const QJsonArray& path) {
  std::vector<ElementFacts> out;
  for (qsizetype i = 0; i < path.size() && i < kMaxPath; ++i) {
    const QJsonObject element = path[i].toObject();
    ElementFacts facts{element.value("t").toString().toStdString(), {}};
    const QJsonArray attributes = element.value("a").toArray();
    for (qsizetype k = 0; k < attributes.size() && k < kMaxAttributes; ++k) {
      const QJsonArray pair = attributes[k].toArray();
      facts.attributes.emplace_back(pair.at(0).toString().toStdString(),
                                    pair.at(1).toString().toStdString());
    }
    out.push_back(std::move(facts));
  }
  return out;
}

const char* TypeOf(RelayMessage::Kind kind) {
  switch (kind) {
    case RelayMessage::Kind::kMouseDown:
      return "mousedown";
    case RelayMessage::Kind::kMouseMove:
      return "mousemove";
    // Stands for kClick alone, as the caller asks only for the three mouse kinds.
    default:
      return "click";
  }
}

}  // namespace

std::optional<RelayMessage> ParseRelayMessage(const QString& json) {
  if (json.size() > kMaxMessage) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
  if (!document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  const auto kind = KindOf(object.value("k").toString());
  if (!kind) return std::nullopt;
  RelayMessage message;
  message.kind = *kind;
  message.frame = object.value("f").toString().toStdString();
  message.url = object.value("u").toString().toStdString();
  message.handle = object.value("h").toInt();
  for (const QJsonValue& blank : object.value("blank").toArray()) {
    message.blank_frames.push_back(blank.toString().toStdString());
  }
  if (*kind == RelayMessage::Kind::kMouseDown || *kind == RelayMessage::Kind::kMouseMove ||
      *kind == RelayMessage::Kind::kClick) {
    message.facts.type = TypeOf(*kind);
    message.facts.button = object.value("b").toInt();
    message.facts.ctrl = object.value("c").toBool();
    message.facts.shift = object.value("s").toBool();
    message.facts.path = PathOf(object.value("p").toArray());
  }
  return message;
}

}  // namespace platform::browser::webengine
