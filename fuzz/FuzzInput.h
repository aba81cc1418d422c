// What the fuzz targets share: the input written to a file of this process's own, for
// readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A path in the temporary folder named after the target and the process.
std::string FuzzPath(const char* name);
// Replaces the file with the bytes (a new file each time, so readers that cache by file
// identity read it again); false when it cannot be written.
bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);
