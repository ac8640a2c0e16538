// Writes the game's data folder, or with --icons the desktop icons:
// zozez_artgen [--icons] OUTPUT_FOLDER
#include <iostream>
#include <string>

#include "data_folder.h"

int main(int argc, char** argv) {
  const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
  if (argc != 2 && !icons) {
    std::cerr << "usage: zozez_artgen [--icons] OUTPUT_FOLDER\n";
    return 2;
  }
  const char* folder = argv[argc - 1];
  if (!(icons ? art::WriteIconFolder(folder) : art::WriteDataFolder(folder))) {
    std::cerr << "zozez_artgen: could not write every file into " << folder << "\n";
    return 1;
  }
  return 0;
}
