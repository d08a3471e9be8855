// A bare Win32 window of the main window's client size with a few static texts: the least a window
// costs under the same system (or Wine).
//
//   zelbrin_win32floor.exe          the floor of the start-up measure
//   zelbrin_win32floor.exe click    the floor of the click-to-pixels measure: at the screen's right edge,
//                                   with the board's grid of squares, a click on one of which repaints
//                                   that square in the other of two colours, as little as a click can do

#include <windows.h>

#include <cwchar>

namespace {

// The board panel's place in the client area and its squares, as in the main window.
constexpr int kPanelX = 8, kPanelY = 139, kInset = 5, kPitch = 35, kSquare = 30, kSize = 11;

bool flipped[kSize][kSize] = {};

RECT Square(int row, int col) {
  const int left = kPanelX + kInset + kPitch * col, top = kPanelY + kInset + kPitch * row;
  return RECT{left, top, left + kSquare, top + kSquare};
}

void PaintSquares(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HBRUSH brushes[2] = {CreateSolidBrush(RGB(0, 0, 255)), CreateSolidBrush(RGB(255, 0, 0))};
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      const RECT square = Square(row, col);
      RECT shared;
      if (IntersectRect(&shared, &square, &paint.rcPaint)) FillRect(dc, &square, brushes[flipped[row][col]]);
    }
  }
  for (HBRUSH brush : brushes) DeleteObject(brush);
  EndPaint(window, &paint);
}

void Flip(HWND window, LPARAM where) {
  const int x = static_cast<short>(LOWORD(where)) - kPanelX - kInset;
  const int y = static_cast<short>(HIWORD(where)) - kPanelY - kInset;
  if (x < 0 || y < 0) return;
  const int col = x / kPitch, row = y / kPitch;
  if (row >= kSize || col >= kSize || x % kPitch >= kSquare || y % kPitch >= kSquare) return;
  flipped[row][col] = !flipped[row][col];
  const RECT square = Square(row, col);
  InvalidateRect(window, &square, FALSE);
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ClickFloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONUP:
      Flip(window, lParam);
      return 0;
    case WM_PAINT:
      PaintSquares(window);
      return 0;
    default:
      return FloorProc(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
  const bool clicks = std::wcscmp(commandLine, L"click") == 0;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = clicks ? ClickFloorProc : FloorProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"ZelbrinFloor";
  if (RegisterClassW(&windowClass) == 0) return 1;

  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, 407, 543};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Beside the game, which the click measure runs at the same time in the screen's middle.
  const int x = clicks ? GetSystemMetrics(SM_CXSCREEN) - width : CW_USEDEFAULT;
  const int y = clicks ? 0 : CW_USEDEFAULT;
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Floor", style, x, y, width, height, nullptr,
                                nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
  const wchar_t* const captions[] = {L"Twój wynik:", L"0", L"Rekord:", L"0", L"Nowa gra"};
  int top = 8;
  for (const wchar_t* caption : captions) {
    HWND label = CreateWindowExW(0, L"STATIC", caption, WS_CHILD | WS_VISIBLE, 8, top, 120, 20, window,
                                 nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    top += 24;
  }
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
  return static_cast<int>(message.wParam);
}
