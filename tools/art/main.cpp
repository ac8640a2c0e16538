// Writes the game's data folder, with --icons the desktop icons, with
// --windows-icon the executable's icon for Windows, or with --page-texts the
// page's texts in every language (a JavaScript object, for page.js):
// zozez_artgen [--icons] OUTPUT_FOLDER | --windows-icon FILE.ico | --page-texts FILE
#include <iostream>
#include <string>

#include "byte_writer.h"
#include "data_folder.h"
#include "icon.h"
#include "page_texts.h"

namespace {

bool Write(const std::string& mode, const char* output) {
  if (mode == "--icons") return art::WriteIconFolder(output);
  if (mode == "--windows-icon") return art::WriteFile(output, art::WindowsIconFile());
  if (mode == "--page-texts") {
    const std::string object = art::PageTextsObject();
    return art::WriteFile(output, art::Bytes(object.begin(), object.end()));
  }
  return art::WriteDataFolder(output);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  const bool known = mode == "--icons" || mode == "--windows-icon" || mode == "--page-texts";
  if (!(argc == 2 || (argc == 3 && known))) {
    std::cerr << "usage: zozez_artgen [--icons] OUTPUT_FOLDER | --windows-icon FILE.ico | "
                 "--page-texts FILE\n";
    return 2;
  }
  const char* output = argv[argc - 1];
  if (!Write(mode, output)) {
    std::cerr << "zozez_artgen: could not write every file into " << output << "\n";
    return 1;
  }
  return 0;
}
