#pragma once
// The game holds every path as text: UTF-8 on Windows, whose file system
// names files in UTF-16; elsewhere the bytes the system gave, as they are.
// This is the one place where such text becomes the system's path and back,
// and where the file calls that take a path are made on it.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

std::filesystem::path SystemPath(const std::string& text);
std::string PathText(const std::filesystem::path& path);

// The arguments after the program's name, as such text: on Windows from the
// wide command line, since a program's char arguments come there in the ANSI
// code page and lose every letter outside it.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// open(), stat(), access() and unlink() on a path held as text: their
// results and errno as those calls give them.
int OpenPath(const std::string& path, int flags, int mode = 0);
int StatPath(const std::string& path, struct stat& status);
int AccessPath(const std::string& path, int mode);
// Allocates nothing: a signal handler may call it.
int RemovePath(const char* path);

}  // namespace platform
