// The window's remembered folders and place, kept as JSON beside the pattern data setting.
#include "form/window_settings.h"

#include <nlohmann/json.hpp>

#include "common/errors.h"
#include "patterns/pattern_setting_file.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/qpro.h"

namespace tq {
namespace {

Text ConfigurationFolder(const FileSystem& files) { return QPRTrim(SysDir(files)); }

// A missing key, or a value that is not a string, gives empty text, which the settings read as
// nothing remembered.
Text TextAt(const nlohmann::json& object, const char* key) {
  auto value = object.find(key);
  if (value == object.end() || !value->is_string()) return Text();
  return FromUtf8(value->get<std::string>());
}

std::optional<WindowPlace> PlaceAt(const nlohmann::json& object, const char* key) {
  auto place = object.find(key);
  if (place == object.end() || !place->is_object()) return std::nullopt;
  auto left = place->find("left");
  auto top = place->find("top");
  // The place is remembered only when both left and top are integers; a fraction, a string or a
  // missing corner drops the whole place.
  if (left == place->end() || top == place->end() || !left->is_number_integer() || !top->is_number_integer()) {
    return std::nullopt;
  }
  return WindowPlace{left->get<int>(), top->get<int>()};
}

}  // namespace

Text WindowSettingsPath(const FileSystem& files) { return JoinPath(ConfigurationFolder(files), U"window.json"); }

std::string WindowSettingsJson(const WindowSettings& settings) {
  nlohmann::json json = nlohmann::json::object();
  // Empty folders are left out, so reading the JSON back gives empty text again and the settings
  // compare equal.
  if (!settings.sourceFolder.empty()) json["source"] = ToUtf8(settings.sourceFolder);
  if (!settings.destination.empty()) json["destination"] = ToUtf8(settings.destination);
  if (settings.place) json["window"] = {{"left", settings.place->left}, {"top", settings.place->top}};
  // Invalid UTF-8 is replaced rather than thrown on, and the text is indented by two spaces and
  // ends with a newline.
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

WindowSettings WindowSettingsOf(const std::string& json) {
  // Without exceptions, malformed JSON parses to a value that is not an object, so it yields
  // default settings.
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return {};
  return {TextAt(parsed, "source"), TextAt(parsed, "destination"), PlaceAt(parsed, "window")};
}

WindowSettings ReadWindowSettings(const FileSystem& files) {
  std::optional<std::string> bytes = files.ReadFile(WindowSettingsPath(files));
  return bytes ? WindowSettingsOf(*bytes) : WindowSettings{};
}

bool WriteWindowSettings(const FileSystem& files, const WindowSettings& settings) {
  try {
    // A configuration folder that cannot be created gives false; a ConversionError from writing
    // the file gives false as well.
    if (!CreateConfigurationFolder(files, ConfigurationFolder(files))) return false;
    ReplaceFileContents(files, WindowSettingsPath(files), WindowSettingsJson(settings));
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

}  // namespace tq
