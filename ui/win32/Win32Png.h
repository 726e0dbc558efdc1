#pragma once
// The program's PNG pictures read without the Windows Imaging Component (Win32Png.cpp).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui::win32 {

// Reads a PNG of 8 bits a sample, not interlaced, in true colour (with or without alpha) or
// with a palette, into pixels 0xAARRGGBB with straight alpha, row by row from the top. False
// for any other PNG and for a damaged one.
bool ReadPng(const std::uint8_t* file, std::size_t size, int& width, int& height,
             std::vector<std::uint32_t>& pixels);

} // namespace ui::win32
