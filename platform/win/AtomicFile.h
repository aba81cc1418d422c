// Replacing a whole file so that readers see either the old bytes or the new ones.
#pragma once

#include <string>

// Writes the bytes beside the file, flushes them and renames them over it. False, with
// the old file untouched and the thread's last error set, when any step fails.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);
// The whole file, refused (false, last error set) when it cannot be read or is larger
// than maxBytes.
bool ReadFileContents(const std::string& path, std::string& bytes, size_t maxBytes);
