// Writes the game's data folder, with --icons the desktop icons, or with
// --windows-icon the executable's icon for Windows:
// zozez_artgen [--icons] OUTPUT_FOLDER | --windows-icon FILE.ico
#include <iostream>
#include <string>

#include "byte_writer.h"
#include "data_folder.h"
#include "icon.h"

namespace {

bool Write(const std::string& mode, const char* output) {
  if (mode == "--icons") return art::WriteIconFolder(output);
  if (mode == "--windows-icon") return art::WriteFile(output, art::WindowsIconFile());
  return art::WriteDataFolder(output);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (!(argc == 2 || (argc == 3 && (mode == "--icons" || mode == "--windows-icon")))) {
    std::cerr << "usage: zozez_artgen [--icons] OUTPUT_FOLDER | --windows-icon FILE.ico\n";
    return 2;
  }
  const char* output = argv[argc - 1];
  if (!Write(mode, output)) {
    std::cerr << "zozez_artgen: could not write every file into " << output << "\n";
    return 1;
  }
  return 0;
}
