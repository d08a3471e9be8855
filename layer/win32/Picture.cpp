#include "Picture.h"

#include <objidl.h>
#include <shlwapi.h>

#include <cctype>
#include <map>
#include <utility>

#include "Window.h"

// GDI+'s C++ classes are not used, only its flat functions.
#include <gdiplus.h>

namespace {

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

  bool Usable() const {
    return memoryStream != nullptr && startup != nullptr && shutdown != nullptr && fromStream != nullptr &&
           toBitmap != nullptr && dispose != nullptr;
  }
};

const Decoder& TheDecoder() {
  static const Decoder decoder;
  return decoder;
}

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
  }
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  void Draw(HDC dc) {
    if (resource_.data == nullptr) return;
    if (IsBitmap()) {
      const auto* info = reinterpret_cast<const BITMAPINFO*>(resource_.data + sizeof(BITMAPFILEHEADER));
      const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(resource_.data);
      const int height = std::abs(info->bmiHeader.biHeight);
      SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(info->bmiHeader.biWidth), static_cast<DWORD>(height), 0,
                        0, 0, static_cast<UINT>(height), resource_.data + file->bfOffBits, info,
                        DIB_RGB_COLORS);
      return;
    }
    if (!tried_) Decode();
    if (decoded_ == nullptr) return;
    BITMAP size;
    GetObjectW(decoded_, sizeof size, &size);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, decoded_);
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }

 private:
  bool IsBitmap() const {
    return resource_.size > sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) && resource_.data[0] == 'B' &&
           resource_.data[1] == 'M';
  }

  void Decode() {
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
      decoder.toBitmap(bitmap, &decoded_, 0xFFFFFFFF);
      decoder.dispose(bitmap);
    }
    stream->Release();
  }

  Resource resource_;
  HBITMAP decoded_ = nullptr;
  bool tried_ = false;
};

namespace {

std::map<std::wstring, std::shared_ptr<TPicture>>& Pictures() {
  static std::map<std::wstring, std::shared_ptr<TPicture>> pictures;
  return pictures;
}

}  // namespace

std::shared_ptr<TPicture> PictureFromFile(const std::string& file) {
  std::wstring name = ResourceName(file);
  if (Dpi() >= 192) {
    const std::size_t dot = file.find_last_of('.');
    const std::wstring sharp = ResourceName(file.substr(0, dot) + "@2x" + file.substr(dot));
    if (Find(sharp).data != nullptr) name = sharp;
  }
  std::shared_ptr<TPicture>& picture = Pictures()[name];
  if (picture == nullptr) picture = std::make_shared<TPicture>(Find(name));
  return picture;
}

void DrawPicture(TPicture& picture, HDC__* dc) { picture.Draw(dc); }

void ReleasePictures() {
  Pictures().clear();
  if (gdiplusToken != 0) TheDecoder().shutdown(std::exchange(gdiplusToken, 0));
}
