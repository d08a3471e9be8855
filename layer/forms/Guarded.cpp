/*
 * Hands an escaped exception to Application, which must exist by then.
 */
#include "Guarded.h"

#include "Application.h"

void ShowEscaped(const std::exception& error) { Application->ShowException(error); }
