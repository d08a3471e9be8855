// The Windows end-to-end test's view from inside Wine, run beside the game in its prefix:
//   zelbrin_wine_eye tooltips
//     prints the text of each shown tooltip window, one a line, in UTF-8;
//   zelbrin_wine_eye window TITLE
//     prints, for the shown top-level window titled TITLE, "class CLASS", "owner yes|no", then
//     "child CLASS TEXT" for each of its child windows, each value in UTF-8 on one line (line breaks
//     of a text as \n): what the window is made of, as a screen reader finds it;
//   zelbrin_wine_eye focus
//     prints "foreground TITLE" for the window that has the keyboard and "focus CLASS" for its control
//     that takes the keys (the X server's own focus says nothing under Wine, which keeps it itself);
//   zelbrin_wine_eye text FACE HEIGHT WEIGHT WIDTH HEIGHT TEXT FILE
//     draws TEXT black on white at the top left of a WIDTH x HEIGHT picture with the font
//     FACE of the given character height and weight, as a static control draws it, and writes it as
//     a 24-bit BMP: what a label with that text must look like on this system.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FontStandIns.h"

namespace {

// The arguments come in the ANSI code page.
std::wstring Wide(const char* ansi) {
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, text.data(), length);
  text.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
  return text;
}

std::string Utf8(const std::wstring& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                      nullptr);
  return bytes;
}

BOOL CALLBACK PrintTooltip(HWND window, LPARAM) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (lstrcmpiW(className, L"tooltips_class32") != 0 || !IsWindowVisible(window)) return TRUE;
  wchar_t text[512] = {};
  // The tooltip answers WM_GETTEXT with the tip it shows; the message crosses processes.
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  std::printf("%s\n", Utf8(text).c_str());
  return TRUE;
}

int Tooltips() {
  EnumWindows(PrintTooltip, 0);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

std::string OneLine(const std::wstring& text) {
  std::string line;
  for (const char c : Utf8(text)) {
    if (c == '\n')
      line += "\\n";
    else if (c != '\r')
      line += c;
  }
  return line;
}

std::wstring WindowText(HWND window) {
  wchar_t text[4096] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  std::printf("child %s %s\n", Utf8(ClassName(child)).c_str(), OneLine(WindowText(child)).c_str());
  return TRUE;
}

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK FindTitled(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window) || WindowText(window) != search->title) return TRUE;
  search->found = window;
  return FALSE;
}

int Window(const char* title) {
  Search search{Wide(title)};
  EnumWindows(FindTitled, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  std::printf("class %s\nowner %s\n", Utf8(ClassName(search.found)).c_str(),
              GetWindow(search.found, GW_OWNER) != nullptr ? "yes" : "no");
  EnumChildWindows(search.found, PrintChild, 0);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int Focus() {
  HWND foreground = GetForegroundWindow();
  if (foreground == nullptr) return 1;
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &thread)) return 1;
  std::printf("foreground %s\nfocus %s\n", OneLine(WindowText(foreground)).c_str(),
              thread.hwndFocus != nullptr ? Utf8(ClassName(thread.hwndFocus)).c_str() : "");
  return std::fflush(stdout) == 0 ? 0 : 1;
}

bool WriteBmp(const char* file, HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
    return false;
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + static_cast<DWORD>(pixels.size());
  std::FILE* out = std::fopen(file, "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
                       std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                       std::fwrite(pixels.data(), pixels.size(), 1, out) == 1;
  return std::fclose(out) == 0 && written;
}

bool Installed(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  HDC screen = GetDC(nullptr);
  bool found = false;
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM result) {
        *reinterpret_cast<bool*>(result) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// The game draws a face that the system lacks in its stand-in, when that one is there.
std::wstring FaceFor(const std::wstring& face) {
  const std::string narrow(face.begin(), face.end());  // the layouts' faces are ASCII
  const char* named = StandInFor(narrow);
  const std::wstring standIn = named != nullptr ? std::wstring(named, named + std::strlen(named)) : L"";
  return !standIn.empty() && !Installed(face) && Installed(standIn) ? standIn : face;
}

int Text(const char* face, int fontHeight, int weight, int width, int height, const char* text,
         const char* file) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const std::wstring wanted = Wide(face);
  const std::wstring drawn = FaceFor(wanted);
  // Smoothed as the game smooths it.
  const DWORD quality = drawn != wanted && std::abs(fontHeight) < kStandInSmoothedFrom
                            ? NONANTIALIASED_QUALITY
                            : DEFAULT_QUALITY;
  HFONT font =
      CreateFontW(fontHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_DONTCARE, drawn.c_str());
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT area{0, 0, width, height};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  const std::wstring wide = Wide(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
            DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS);
  const bool written = WriteBmp(file, dc, bitmap, width, height);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "tooltips" && argc == 2) return Tooltips();
  if (command == "focus" && argc == 2) return Focus();
  if (command == "window" && argc == 3) return Window(argv[2]);
  if (command == "text" && argc == 9)
    return Text(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                argv[7], argv[8]);
  std::fprintf(stderr,
               "usage: zelbrin_wine_eye tooltips | focus | window TITLE | text FACE HEIGHT WEIGHT WIDTH "
               "HEIGHT TEXT FILE\n");
  return 2;
}
