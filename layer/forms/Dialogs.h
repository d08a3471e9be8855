#pragma once
// The system's message box and the opening of a file or web address: the layer's services, which each
// front end gives (frontend/Services.h).

#include "frontend/Services.h"
