#pragma once
// The literal, step-by-step form of the click handler: every scan, hint writing, settling cycle and fall
// sweep done in full, also those whose work no player can see. The real handler is the fast form that
// skips such work; the differential test checks it against this one, and the rules benchmark times both.

#include "BoardGame.h"

void StepByStepClick(BoardGame& game, GameWindow& window, const TTopTen& topTen, BallView& sender);
