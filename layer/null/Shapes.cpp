/*
 * Attaches a shape's native part at construction and returns it typed.
 */
#include "Native.h"

TShape::TShape(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TShape::Native& TShape::native() const { return static_cast<Native&>(TControl::native()); }
