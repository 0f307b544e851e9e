// The folder tree that the memory implementation of the native files keeps, as tests and fuzz
// targets set it up and look into it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tq::native::memory {

// The tree behaves as a POSIX file system that holds only plain files and folders: "/" is its
// root and the working folder, "/" separates names, names tell case apart, names beginning with
// "." are hidden. Every open file, lock and sync is kept in memory too, so a program linked with
// this implementation touches no disk.

// Empties the tree down to its root and forgets every open file.
void Reset();
// Writes a file, making the folders above it that are missing; replaces a file of that path.
void WriteFile(const std::string& path, std::string_view bytes);
// Makes a folder and every missing folder above it.
void MakeFolders(const std::string& path);
// How many files and folders are open, and how many syncs of files and folders were made.
std::size_t OpenFiles();
std::size_t Syncs();

}  // namespace tq::native::memory
