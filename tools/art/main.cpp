// Writes the game's data folder: zozez_artgen OUTPUT_FOLDER
#include <iostream>

#include "data_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zozez_artgen OUTPUT_FOLDER\n";
    return 2;
  }
  if (!art::WriteDataFolder(argv[1])) {
    std::cerr << "zozez_artgen: could not write every file into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
