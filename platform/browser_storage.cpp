/*
 * Keeps the game's items in the page's localStorage through two JavaScript calls that catch
 * exceptions and answer with a string. Read and Write take over that string, tell from it whether
 * the call succeeded, and throw std::runtime_error with the browser's reason when it did not.
 */
#include "platform/browser_storage.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace zephyrion {
namespace {

// The item's text after "+", "-" when there is none, or "!" and why it cannot be read;
// the caller frees it.
EM_JS(char*, ReadLocalItem, (const char* key), {
  let answer;
  try {
    const value = localStorage.getItem(UTF8ToString(key));
    // The marker keeps stored text apart from the other answers: an item holding "-" comes back as
    // "+-".
    answer = value == null ? "-" : "+" + value;
  } catch (error) {
    answer = "!" + error;
  }
  return allocateUTF8(answer);
});

// "" when stored, else why not; the caller frees it.
EM_JS(char*, WriteLocalItem, (const char* key, const char* value), {
  let answer = "";
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
  } catch (error) {
    answer = String(error);
  }
  return allocateUTF8(answer);
});

// Items saved on earlier visits are found by these exact keys, so changing one loses sight of what
// was stored under it.
std::string Key(StoredItem item) {
  switch (item) {
    case StoredItem::HighScore:
      return "zephyrion/highscore";
    case StoredItem::Scores:
      return "zephyrion/scores";
    case StoredItem::Settings:
      return "zephyrion/settings.ini";
    case StoredItem::ControllerMappings:
      return "zephyrion/gamecontrollerdb.txt";
  }
  return {};
}

std::string Taken(char* text) {
  const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  // The returned string is copied from text before owned frees it.
  return text;
}

}  // namespace

std::optional<std::string> BrowserStorage::Read(StoredItem item) {
  const std::string answer = Taken(ReadLocalItem(Key(item).c_str()));
  if (answer.starts_with('+')) {
    // The marker does not count: "+abc" holds 3 bytes. A size equal to the limit still passes.
    const uint64_t size = answer.size() - 1;
    if (size > MaxStoredBytes(item)) {
      throw std::runtime_error(Describe(item) + " holds " + std::to_string(size) +
                               " bytes, more than the " + std::to_string(MaxStoredBytes(item)) +
                               " it may have");
    }
    return answer.substr(1);
  }
  if (answer == "-") return std::nullopt;
  throw std::runtime_error("the browser's storage cannot be read: " + answer.substr(1));
}

void BrowserStorage::Write(StoredItem item, std::string_view contents) {
  // A string_view need not end in a null character, which UTF8ToString relies on, hence the copy.
  const std::string why = Taken(WriteLocalItem(Key(item).c_str(), std::string(contents).c_str()));
  if (!why.empty()) throw std::runtime_error("the browser's storage cannot be written: " + why);
}

std::string BrowserStorage::Describe(StoredItem item) const {
  return "the browser's storage (" + Key(item) + ")";
}

}  // namespace zephyrion
