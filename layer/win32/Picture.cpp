/*
 * Finds pictures among the program's own resources and draws them with GDI at the screen's scale.
 * PictureFromFile maps a file name to a resource and hands out one shared TPicture for each
 * resource name; DrawPicture makes it paint itself. Bitmaps are drawn straight from the resource's
 * memory, while other formats are decoded through GDI+ at their first drawing and kept.
 * ReleasePictures empties the cache before it stops GDI+; a picture that a view still holds lives
 * until that view lets go of it.
 */
#include "Picture.h"

#include <objidl.h>
#include <shlwapi.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

#include "Window.h"

// GDI+'s C++ classes are not used, only its flat functions.
#include <gdiplus.h>

namespace {

// Zero while GDI+ is not running: Decode starts it at need, and ReleasePictures sets it back.
ULONG_PTR gdiplusToken = 0;

// GDI+ and the memory stream are loaded with the first picture that needs them, after the window is on
// the screen: the bitmaps need neither.
struct Decoder {
  decltype(&SHCreateMemStream) memoryStream =
      SystemFunction<decltype(&SHCreateMemStream)>(L"shlwapi.dll", "SHCreateMemStream");
  decltype(&Gdiplus::GdiplusStartup) startup =
      SystemFunction<decltype(&Gdiplus::GdiplusStartup)>(L"gdiplus.dll", "GdiplusStartup");
  decltype(&Gdiplus::GdiplusShutdown) shutdown =
      SystemFunction<decltype(&Gdiplus::GdiplusShutdown)>(L"gdiplus.dll", "GdiplusShutdown");
  decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream) fromStream =
      SystemFunction<decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream)>(
          L"gdiplus.dll", "GdipCreateBitmapFromStream");
  decltype(&Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap) toBitmap =
      SystemFunction<decltype(&Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap)>(
          L"gdiplus.dll", "GdipCreateHBITMAPFromBitmap");
  decltype(&Gdiplus::DllExports::GdipDisposeImage) dispose =
      SystemFunction<decltype(&Gdiplus::DllExports::GdipDisposeImage)>(L"gdiplus.dll", "GdipDisposeImage");

  // All or nothing: with one function missing, Decode gives up and pictures that need it draw
  // nothing, while bitmaps still work.
  bool Usable() const {
    return memoryStream != nullptr && startup != nullptr && shutdown != nullptr && fromStream != nullptr &&
           toBitmap != nullptr && dispose != nullptr;
  }
};

// The local static delays loading the libraries until the first call; a failed lookup is kept too
// and not tried again.
const Decoder& TheDecoder() {
  static const Decoder decoder;
  return decoder;
}

// A view into the module's own memory, never freed here; null data means that the resource was not
// found.
struct Resource {
  const unsigned char* data = nullptr;
  DWORD size = 0;
};

// "pictures/k1@2x.bmp" -> "K1_2X_BMP"
std::wstring ResourceName(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  std::wstring name;
  for (const char c : file.substr(slash == std::string::npos ? 0 : slash + 1))
    name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<wchar_t>(std::toupper(c)) : L'_';
  return name;
}

Resource Find(const std::wstring& name) {
  HRSRC found = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  return {static_cast<const unsigned char*>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

}  // namespace

class TPicture {
 public:
  explicit TPicture(Resource resource) : resource_(resource) {}
  ~TPicture() {
    if (decoded_ != nullptr) DeleteObject(decoded_);
    if (scaled_ != nullptr) DeleteObject(scaled_);
  }
  // A copy would delete the same GDI bitmaps a second time.
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // At its size in layout pixels times the screen's scale; a picture of another size is scaled once, with
  // the system's smoothing filter, and kept at that size.
  void Draw(HDC dc) {
    int width = 0;
    int height = 0;
    if (!SourceSize(width, height)) return;
    // A 200 pixel wide picture of density 2 covers 100 layout pixels: at 192 dots per inch it is
    // copied unscaled, at 144 it is shrunk to 150.
    const int wanted = Scaled(width / density_);
    const int wantedHeight = Scaled(height / density_);
    if (wanted == width && wantedHeight == height) {
      DrawSource(dc, 0, 0, width, height);
      return;
    }
    // A changed screen scale gives another wanted size, so the kept copy is replaced at the next
    // drawing.
    if (scaled_ == nullptr || scaledWidth_ != wanted || scaledHeight_ != wantedHeight) {
      if (scaled_ != nullptr) DeleteObject(scaled_);
      scaledWidth_ = wanted;
      scaledHeight_ = wantedHeight;
      scaled_ = CreateCompatibleBitmap(dc, wanted, wantedHeight);
      HDC target = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(target, scaled_);
      SetStretchBltMode(target, HALFTONE);
      // Windows requires the brush origin to be set again after HALFTONE is chosen, or the brush
      // can be misaligned.
      SetBrushOrgEx(target, 0, 0, nullptr);
      DrawSource(target, wanted, wantedHeight, width, height);
      // A bitmap can be selected into only one device context at a time, so it must leave this one
      // before the copy below.
      SelectObject(target, old);
      DeleteDC(target);
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, scaled_);
    BitBlt(dc, 0, 0, wanted, wantedHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }

  // 2 for a twice-as-large variant: it covers half as many layout pixels as it has.
  void SetDensity(int density) { density_ = density; }

 private:
  bool IsBitmap() const {
    // The size is tested first, so that the signature and both headers can be read within the
    // resource.
    return resource_.size > sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) && resource_.data[0] == 'B' &&
           resource_.data[1] == 'M';
  }

  const BITMAPINFO* Info() const {
    return reinterpret_cast<const BITMAPINFO*>(resource_.data + sizeof(BITMAPFILEHEADER));
  }

  bool SourceSize(int& width, int& height) {
    if (resource_.data == nullptr) return false;
    if (IsBitmap()) {
      width = Info()->bmiHeader.biWidth;
      // A negative height marks rows stored from the top down; only the size drops the sign, GDI
      // still reads it from the header.
      height = std::abs(Info()->bmiHeader.biHeight);
      return true;
    }
    if (!tried_) Decode();
    if (decoded_ == nullptr) return false;
    BITMAP size;
    GetObjectW(decoded_, sizeof size, &size);
    width = size.bmWidth;
    height = size.bmHeight;
    return true;
  }

  // The picture as it is (width by height) into the origin of dc, at its own size when toWidth is 0,
  // else stretched to toWidth by toHeight in dc's stretching mode.
  void DrawSource(HDC dc, int toWidth, int toHeight, int width, int height) const {
    const bool stretched = toWidth > 0;
    if (IsBitmap()) {
      const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(resource_.data);
      // The offset counts from the start of the file, past the headers and any colour table.
      const unsigned char* bits = resource_.data + file->bfOffBits;
      if (stretched)
        StretchDIBits(dc, 0, 0, toWidth, toHeight, 0, 0, width, height, bits, Info(), DIB_RGB_COLORS,
                      SRCCOPY);
      else
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), bits, Info(), DIB_RGB_COLORS);
      return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, decoded_);
    if (stretched)
      StretchBlt(dc, 0, 0, toWidth, toHeight, source, 0, 0, width, height, SRCCOPY);
    else
      BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }

  void Decode() {
    // Set before the early returns, so that a picture that fails is not decoded again at every
    // painting.
    tried_ = true;
    const Decoder& decoder = TheDecoder();
    if (!decoder.Usable()) return;
    if (gdiplusToken == 0) {
      Gdiplus::GdiplusStartupInput input;
      if (decoder.startup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok) return;
    }
    IStream* stream = decoder.memoryStream(resource_.data, resource_.size);
    if (stream == nullptr) return;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (decoder.fromStream(stream, &bitmap) == Gdiplus::Ok) {
      // Transparent parts are blended onto opaque white. The result is a plain GDI bitmap,
      // independent of GDI+ and its shutdown.
      decoder.toBitmap(bitmap, &decoded_, 0xFFFFFFFF);
      decoder.dispose(bitmap);
    }
    // GDI+ may read from the stream as long as its bitmap exists, so the stream goes last.
    stream->Release();
  }

  Resource resource_;
  int density_ = 1;
  HBITMAP decoded_ = nullptr;
  bool tried_ = false;
  HBITMAP scaled_ = nullptr;
  int scaledWidth_ = 0;
  int scaledHeight_ = 0;
};

namespace {

// The key leaves out folders: files of the same name in two folders share one picture.
std::map<std::wstring, std::shared_ptr<TPicture>>& Pictures() {
  static std::map<std::wstring, std::shared_ptr<TPicture>> pictures;
  return pictures;
}

}  // namespace

std::shared_ptr<TPicture> PictureFromFile(const std::string& file) {
  // Above 96 dots per inch the larger variant, scaled down where the screen has less than twice as many:
  // the small one scaled up would be blurred or blocky.
  std::wstring name = ResourceName(file);
  int density = 1;
  if (Dpi() > 96) {
    const std::size_t dot = file.find_last_of('.');
    const std::wstring sharp = ResourceName(file.substr(0, dot) + "@2x" + file.substr(dot));
    // Without a larger variant the plain picture stays, at density 1, and is scaled up.
    if (Find(sharp).data != nullptr) {
      name = sharp;
      density = 2;
    }
  }
  // The reference is to the map's own entry, so filling it caches the picture, even one whose
  // resource is missing and which draws nothing.
  std::shared_ptr<TPicture>& picture = Pictures()[name];
  if (picture == nullptr) {
    picture = std::make_shared<TPicture>(Find(name));
    picture->SetDensity(density);
  }
  return picture;
}

void DrawPicture(TPicture& picture, HDC__* dc) { picture.Draw(dc); }

void ReleasePictures() {
  Pictures().clear();
  if (gdiplusToken != 0) TheDecoder().shutdown(std::exchange(gdiplusToken, 0));
}
