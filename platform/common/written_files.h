#pragma once
// The file-system steps of writing a file whole or not at all, each in the
// form the system offers: written_files.cpp is the one place they differ.
// Each gives -1 or false with errno set when it fails.
#include <string>

namespace platform {

// A new file at path, opened for writing; fails when anything is there
// already, a symbolic link included.
int CreateNewFile(const std::string& path);

// A device (/dev/null) opened for writing without waiting on it.
int OpenDeviceForWriting(const std::string& path);

// Returns once the file's bytes are on the disk.
bool SyncToDisk(int descriptor);

// Moves the file at from to to in one step, replacing a file there.
bool MoveOver(const std::string& from, const std::string& to);

// Takes the open file for this process alone until it is closed or the
// process ends, however it ends; false when another process holds it.
bool HoldExclusively(int descriptor);

// Whether a process holds the file at path with HoldExclusively: Unknown when
// the file cannot be opened to ask (gone meanwhile, or not ours to open).
enum class Holding { Free, Held, Unknown };
Holding HoldingOf(const std::string& path);

// True only when no process with this id runs now.
bool ProcessIsGone(long id);

}  // namespace platform
