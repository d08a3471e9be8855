// The parts of windows to be drawn again, gathered while a message is handled (Window.h RedrawBatch).

#include <utility>
#include <vector>

#include "Window.h"

namespace {

int batches = 0;
std::vector<std::pair<HWND, RECT>> waiting;

}  // namespace

RedrawBatch::RedrawBatch() { ++batches; }

RedrawBatch::~RedrawBatch() {
  --batches;
  SendRedraws();
}

void RedrawLater(HWND window, const RECT& area) {
  if (batches == 0) {
    RedrawWindow(window, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return;
  }
  waiting.emplace_back(window, area);
}

// Each window's areas as one region.
void SendRedraws() {
  while (!waiting.empty()) {
    const HWND window = waiting.front().first;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    std::vector<std::pair<HWND, RECT>> others;
    for (const auto& [target, area] : std::exchange(waiting, {})) {
      if (target != window) {
        others.emplace_back(target, area);
        continue;
      }
      HRGN part = CreateRectRgnIndirect(&area);
      CombineRgn(region, region, part, RGN_OR);
      DeleteObject(part);
    }
    waiting = std::move(others);
    RedrawWindow(window, nullptr, region, RDW_INVALIDATE | RDW_ALLCHILDREN);
    DeleteObject(region);
  }
}
