#pragma once
// What the board rules need of the main window besides the ball views: the score bar and the
// game-over dialog.

#include <cstdint>
#include <string>

enum class ScoreColour { Black, Red };

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual void ShowScore(const std::string& text) = 0;   // Label2
  virtual void ShowRecord(const std::string& text) = 0;  // Label4
  virtual void SetScoreColour(ScoreColour colour) = 0;   // Label1 to Label4
  // No move is left: enter the final score. Returns when the dialog has closed.
  virtual void GameOver(std::int32_t score) = 0;
};
