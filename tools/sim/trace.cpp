/*
 * Flattens the sprite tree and the host's events into ordered JSON, whose keys stay in the order
 * they are inserted here. SpritesJson starts at the engine's direct children and AddSprite
 * recurses from each, so nesting survives only through the id and parent fields. EventsJson
 * filters a batch of events and passes the rest to EventJson, which picks the fields by kind.
 */
#include "tools/sim/trace.hpp"

#include "platform/image_list.hpp"
#include "platform/sprite.hpp"

namespace zephyrion {
namespace {

// Appends the sprite before recursing, so a parent's entry precedes its children's. Parent is 0
// when a sprite has none.
void AddSprite(nlohmann::ordered_json& out, const TSprite& sprite) {
  // A failed cast gives null, and the fields that depend on it are then written as JSON null
  // rather than left out, so each entry has the same keys.
  const auto* image = dynamic_cast<const TImageSprite*>(&sprite);
  const auto* ex = dynamic_cast<const TImageSpriteEx*>(&sprite);
  nlohmann::ordered_json entry = {
      {"id", sprite.Id()},
      {"parent", sprite.Parent() ? sprite.Parent()->Id() : 0},
      {"class", sprite.ClassName()},
      {"x", sprite.X},
      {"y", sprite.Y},
      {"z", sprite.Z()},
      {"w", sprite.Width},
      {"h", sprite.Height},
      {"collidable", sprite.Collidable},
      {"visible", sprite.Visible},
      {"movable", sprite.Movable},
      {"dead", sprite.Dead()},
      {"image", image && image->Image ? nlohmann::ordered_json(image->Image->Name())
                                      : nlohmann::ordered_json(nullptr)},
      {"frame", image ? nlohmann::ordered_json(image->FramePos) : nlohmann::ordered_json(nullptr)},
      {"alpha", ex ? nlohmann::ordered_json(ex->Alpha) : nlohmann::ordered_json(nullptr)},
  };
  out.push_back(std::move(entry));
  for (int i = 0; i < sprite.Count(); ++i)
    AddSprite(out, *sprite.Child(i));
}

const char* KindName(HostEvent::Kind kind) {
  switch (kind) {
    case HostEvent::Kind::Sound:
      return "sound";
    case HostEvent::Kind::Music:
      return "music";
    case HostEvent::Kind::Notify:
      return "notify";
    case HostEvent::Kind::Text:
      return "text";
    case HostEvent::Kind::Message:
      return "message";
    case HostEvent::Kind::Error:
      return "error";
    case HostEvent::Kind::Close:
      return "close";
    case HostEvent::Kind::LookSound:
      return "look-sound";
  }
  // Reached only by a value outside the enumerators above.
  return "unknown";
}

}  // namespace

nlohmann::ordered_json SpritesJson(const TSpriteEngine& engine) {
  // An explicit array, so that an engine without sprites gives [] and not null.
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (int i = 0; i < engine.Count(); ++i)
    AddSprite(sprites, *engine.Child(i));
  return sprites;
}

nlohmann::ordered_json EventJson(const HostEvent& event) {
  nlohmann::ordered_json json = {{"type", KindName(event.kind)}};
  switch (event.kind) {
    case HostEvent::Kind::Sound:
      json["name"] = event.name;
      break;
    // For music and notify events, name holds the player.
    case HostEvent::Kind::Music:
      json["player"] = event.name;
      json["op"] = event.op;
      break;
    case HostEvent::Kind::Notify:
      json["player"] = event.name;
      break;
    case HostEvent::Kind::Text:
      json["x"] = event.x;
      json["y"] = event.y;
      json["size"] = event.size;
      json["text"] = event.name;
      break;
    case HostEvent::Kind::Message:
    case HostEvent::Kind::Error:
      json["text"] = event.name;
      break;
    // The type says it all.
    case HostEvent::Kind::Close:
      break;
    case HostEvent::Kind::LookSound:
      json["name"] = event.name;
      break;
  }
  return json;
}

// The look's own sounds are no part of the game: a trace is the same in either look.
nlohmann::ordered_json EventsJson(const std::vector<HostEvent>& events) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const HostEvent& e : events) {
    if (e.kind != HostEvent::Kind::LookSound) out.push_back(EventJson(e));
  }
  return out;
}

}  // namespace zephyrion
