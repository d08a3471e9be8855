// The floor of the web start-up measure: the least a page built like the game costs. One 407x543
// picture (the main window's size) made in WebAssembly and drawn on a canvas, then the same mark the
// game sets when its first board is drawn.

#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 407;
constexpr int kHeight = 543;

}  // namespace

// clang-format off
EM_JS(void, DrawPicture, (const std::uint8_t* pixels, int width, int height), {
  const canvas = document.getElementById("floor");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  const data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4).slice(),
                             width, height);
  context.putImageData(data, 0, 0);
  performance.mark("zelbrin-first-board");
});
// clang-format on

int main() {
  // A picture with some content in every row, so that nothing is cheaper to draw than the board.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      pixel[0] = static_cast<std::uint8_t>(x * 255 / kWidth);
      pixel[1] = static_cast<std::uint8_t>(y * 255 / kHeight);
      pixel[2] = static_cast<std::uint8_t>((x ^ y) & 255);
      pixel[3] = 255;
    }
  }
  DrawPicture(pixels.data(), kWidth, kHeight);
  return 0;
}
