// Writes the game's data folder, with --icons the desktop icons, with
// --windows-icon the executable's icon for Windows, or with --page-texts the
// page's texts in every language (a JavaScript object, for page.js):
// zozez_artgen [--icons] OUTPUT_FOLDER | --windows-icon FILE.ico | --page-texts FILE
#include <iostream>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "data_folder.h"
#include "icon.h"
#include "page_texts.h"
#include "platform/internal/system_paths.h"

namespace {

bool Write(const std::string& mode, const std::filesystem::path& output) {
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
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  const std::string mode = arguments.size() == 2 ? arguments[0] : "";
  const bool known = mode == "--icons" || mode == "--windows-icon" || mode == "--page-texts";
  if (!(arguments.size() == 1 || (arguments.size() == 2 && known))) {
    std::cerr << "usage: zozez_artgen [--icons] OUTPUT_FOLDER | --windows-icon FILE.ico | "
                 "--page-texts FILE\n";
    return 2;
  }
  const std::string& output = arguments.back();
  if (!Write(mode, platform::SystemPath(output))) {
    std::cerr << "zozez_artgen: could not write every file into " << output << "\n";
    return 1;
  }
  return 0;
}
