#pragma once
// Writing a bitmap's pixels to a picture file (PNG), for page pictures.
#include <string>

class CBitmap;

// False when the bitmap has no pixels or the file cannot be written.
bool TvxSaveBitmapPng(const CBitmap& bitmap, const std::string& path);
