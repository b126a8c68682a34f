/*
 * Copies a window's client area from its device context into a top-down 32-bit DIB section and
 * returns those pixels with alpha forced to opaque. Every GDI object it takes is released on each
 * path.
 */
#include "tools/vst2host/WindowPicture.h"

#if defined(_WIN32)
std::vector<std::uint32_t> CaptureWindowPixels(HWND window, int& width, int& height)
{
  std::vector<std::uint32_t> pixels;
  width = height = 0;
  RECT client{};
  if (!window || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
    return pixels;
  width = client.right;
  height = client.bottom;
  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so the first row in bits is the top row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  // With 32 bits and BI_RGB, each pixel reads as 0x00RRGGBB in a uint32, so only the alpha byte
  // needs setting.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits)
  {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // Makes sure the blit has finished before the bits are read.
    GdiFlush();
    const auto* rows = static_cast<const std::uint32_t*>(bits);
    pixels.assign(rows, rows + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t& pixel : pixels)
      pixel |= 0xFF000000u; // a window is opaque
    // The original bitmap goes back into the memory DC before the DIB is deleted.
    SelectObject(memory, previous);
  }
  else
  {
    // The sizes were set before the bitmap was tried; they are reset so that an empty result
    // always has zero sizes.
    width = height = 0;
  }
  if (bitmap)
    DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return pixels;
}
#endif
