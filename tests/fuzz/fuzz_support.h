#pragma once
// Shared set-up of the fuzz targets: the string tables, a settings folder of
// their own, message boxes answered without a screen, and a scratch file for
// readers that take a path.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tvxfuzz {
// Once per process.
void Initialize();
// A file of this process holding exactly the bytes; its path.
const std::string& WriteScratch(const std::uint8_t* data, std::size_t size, const char* suffix);
}  // namespace tvxfuzz
