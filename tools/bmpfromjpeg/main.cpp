// zelbrin_bmpfromjpeg <picture.jpg> <picture.bmp>: the JPEG decoded once, at build time, into a 24-bit
// bitmap file, so that the game draws its logo straight from its resources without loading a decoder
// (on Windows GDI+ and the imaging codecs cost the start 2 MiB for one small picture, on Linux Qt's JPEG
// plugin and libjpeg). The JPEG stays the source; libjpeg-turbo decodes it.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// After the C headers that it needs and does not include (size_t, FILE).
#include <jpeglib.h>

namespace {

struct Failure {
  std::string what;
};

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf back;
};

void OnError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  std::fprintf(stderr, "zelbrin_bmpfromjpeg: %s\n", message);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1);
}

// Rows of RGB, top first.
std::vector<unsigned char> Decode(const std::vector<unsigned char>& jpeg, int& width, int& height) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  std::vector<unsigned char> pixels;
  if (setjmp(errors.back) != 0) {
    jpeg_destroy_decompress(&info);
    throw Failure{"the picture cannot be decoded"};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        pixels.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

void Put(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A BITMAPFILEHEADER, a BITMAPINFOHEADER and the rows bottom first, in blue, green, red order, each padded
// to four bytes, as Windows reads bitmaps.
std::vector<unsigned char> Bitmap(const std::vector<unsigned char>& rgb, int width, int height) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t size = stride * static_cast<std::uint32_t>(height);
  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  Put(out, 14 + 40 + size, 4);
  Put(out, 0, 4);
  Put(out, 14 + 40, 4);
  Put(out, 40, 4);
  Put(out, static_cast<std::uint32_t>(width), 4);
  Put(out, static_cast<std::uint32_t>(height), 4);
  Put(out, 1, 2);   // planes
  Put(out, 24, 2);  // bits per pixel
  Put(out, 0, 4);   // no compression
  Put(out, size, 4);
  Put(out, 3780, 4);  // 96 dots per inch, in dots per metre
  Put(out, 3780, 4);
  Put(out, 0, 4);
  Put(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    const unsigned char* row = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
    for (const unsigned char* pixel = row; pixel != row + static_cast<std::size_t>(width) * 3; pixel += 3) {
      out.push_back(pixel[2]);
      out.push_back(pixel[1]);
      out.push_back(pixel[0]);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zelbrin_bmpfromjpeg <picture.jpg> <picture.bmp>\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> jpeg((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) throw Failure{"cannot be read"};
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> rgb = Decode(jpeg, width, height);
    const std::vector<unsigned char> bitmap = Bitmap(rgb, width, height);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
    out.close();
    if (!out) throw Failure{std::string("cannot write ") + argv[2]};
  } catch (const Failure& failure) {
    std::fprintf(stderr, "zelbrin_bmpfromjpeg: %s: %s\n", argv[1], failure.what.c_str());
    return 1;
  }
  return 0;
}
