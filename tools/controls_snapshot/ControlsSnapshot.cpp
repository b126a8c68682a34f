// Draws the control library's gallery (captions, graph displays, radial meters in a few states)
// with cairo and writes it as PNG.
//
//   controls_snapshot <picture.png>

#include <cstdio>
#include <memory>

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/cairo/CairoBackend.h"
#include "tools/controls_gallery/ControlsGallery.h"

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
    return 2;
  }
  GalleryDelegate delegate;
  auto backend = std::make_unique<CairoBackend>();
  CairoBackend* cairo = backend.get();
  IGraphics graphics(std::move(backend), kGalleryWidth, kGalleryHeight);
  // A bare context carries no fonts: the gallery's come from the project's font folder.
  graphics.AddFontFolder(VQ_FONT_SOURCE_DIR);
  graphics.SetDelegate(&delegate);
  BuildControlsGallery(graphics);
  graphics.Draw();
  if (!cairo->WritePng(argv[1]))
  {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  std::printf("controls picture: %s (%d x %d)\n", argv[1], cairo->PixelWidth(), cairo->PixelHeight());
  return 0;
}
