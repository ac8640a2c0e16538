// The page's texts in every language, for page.js.
#pragma once

#include <string>

namespace art {

// A JavaScript object literal: {"de": {"menuButton": "Menü", ...}, "en": {...}},
// each language's page texts in UTF-8, named without their "page" prefix.
std::string PageTextsObject();

}  // namespace art
