/*
 * Builds one object literal that maps each language's code to an object of the page's texts.
 * PageTextsObject goes through the languages, TextsObject reads one shared list of table members
 * for each, and Quoted escapes keys and values alike. Because the list is shared, every language
 * gets the same keys in the same order. The texts pass from Windows-1252 to UTF-8 before they are
 * quoted.
 */
#include "page_texts.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/internal/text_encoding.h"
#include "texts/texts.h"

namespace art {
namespace {

using Member = const char* texts::TextTable::*;

// The table's page texts, named as page.js reads them.
const std::vector<std::pair<const char*, Member>>& PageMembers() {
  using T = texts::TextTable;
  // Pointers to members let one list serve every language's table. A key changed here must change
  // in page.js too, and a new text stays out of the object until it has a row here. Keys need not
  // follow the member's name: fingersHint reads pageTouchHint.
  static const std::vector<std::pair<const char*, Member>> members = {
      {"loading", &T::pageLoading},
      {"loadFailed", &T::pageLoadFailed},
      {"cannotUnpack", &T::pageNoUnpacking},
      {"retryLoading", &T::pageRetryLoading},
      {"noConnection", &T::pageNoConnection},
      {"newVersion", &T::pageNewVersion},
      {"newVersionTitle", &T::pageNewVersionTitle},
      {"menuButton", &T::pageMenuButton},
      {"menuHint", &T::pageMenuHint},
      {"fullscreenButton", &T::pageFullscreenButton},
      {"smooth", &T::pageSmoothButton},
      {"sharp", &T::pageSharpButton},
      {"scaleSmoothly", &T::pageSmoothHint},
      {"scaleSharply", &T::pageSharpHint},
      {"turnForLargerScene", &T::pageTurnHint},
      {"fingersHint", &T::pageTouchHint},
      {"lockedHint", &T::pageLockedHint},
      {"clickToTakeMouseHint", &T::pageClickHint},
      {"frameFigures", &T::pageFrameStats},
      {"decimalSeparator", &T::pageDecimalSeparator},
      {"messageOk", &T::pageMessageOk},
      {"endedTitle", &T::pageEndedTitle},
      {"endedText", &T::pageEndedText},
      {"endedAfterError", &T::pageEndedAfterError},
      {"playAgain", &T::pagePlayAgain},
      {"appName", &T::pageAppName},
      {"appDescription", &T::pageAppDescription},
      {"noOfflineCopy", &T::pageNoOfflineCopy},
  };
  return members;
}

// A JSON string of UTF-8 text.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += {'\\', c};
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Six characters and the closing zero need 7 bytes.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string TextsObject(const texts::TextTable& table) {
  std::string object = "{";
  for (const auto& [name, member] : PageMembers()) {
    // Only the opening brace is there before the first entry, so a length above 1 means a comma is
    // due.
    if (object.size() > 1) object += ", ";
    object += Quoted(name) + ": " + Quoted(platform::Windows1252ToUtf8(table.*member));
  }
  return object + "}";
}

}  // namespace

std::string PageTextsObject() {
  std::string object = "{";
  for (const texts::Language language : texts::kLanguages) {
    const texts::TextTable& table = texts::TextsIn(language);
    if (object.size() > 1) object += ",\n ";
    object += Quoted(table.code) + ": " + TextsObject(table);
  }
  return object + "}";
}

}  // namespace art
