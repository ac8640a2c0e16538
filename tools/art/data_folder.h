// The whole data folder: names and contents of every generated file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "canvas.h"

namespace art {

struct PictureFile {
  std::string name;  // inside GFX/, without ".bmp"
  std::function<Canvas()> draw;
};

// In the order the preview shows them.
std::vector<PictureFile> PictureFiles();
// Every file of the data folder, by its path relative to the folder.
std::vector<std::pair<std::string, std::function<Bytes()>>> DataFiles();
// Writes every file; false when one could not be written.
bool WriteDataFolder(const std::filesystem::path& folder);
// Writes the desktop icons (hicolor/NxN/apps/zozez.png); false when one could not be written.
bool WriteIconFolder(const std::filesystem::path& folder);

inline constexpr int kCursorHotSpot = 16;

}  // namespace art
