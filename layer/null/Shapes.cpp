#include "Native.h"

TPanel::Native& TPanel::native() const { return static_cast<Native&>(TControl::native()); }
