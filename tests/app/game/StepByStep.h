#pragma once
// The click handler written out step by step as the game's rules describe it, with every scan, hint
// writing, settling cycle and fall sweep that the rules name, including those whose work no player can
// see. The differential test holds the real handler against it.

#include "BoardGame.h"

void StepByStepClick(BoardGame& game, GameWindow& window, const TTopTen& topTen, BallView& sender);
