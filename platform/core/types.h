#pragma once
// Fixed-width names for the sizes the document and print-file formats use.
// A Windows `long` is 32 bits in every stored format, so LONG is int32_t here.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using COLORREF = std::uint32_t;
// 64-bit values. Spelled as long long so that a plain `long` (64 bits here,
// 32 in the stored formats) is never mistaken for one.
using LONGLONG = long long;
using ULONGLONG = unsigned long long;

// Markers for values that were not computed.
inline constexpr std::int32_t TVX_INT_UNSET = 2147483647;
inline constexpr float TVX_FLOAT_UNSET = 3.4028235e38f;
inline constexpr double TVX_DOUBLE_UNSET = 1.7976931348623157e308;

// Opaque iteration position of the framework's linked collections.
struct TvxPositionOpaque;
using POSITION = TvxPositionOpaque*;
