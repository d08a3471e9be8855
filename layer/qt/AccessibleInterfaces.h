#pragma once
// The Qt front end's accessible interface for a node of the shared accessible tree: the widget's own for
// a windowed control, a virtual one for a control painted on its parent.

class QAccessibleInterface;
class TControl;

QAccessibleInterface* AccessibleOf(TControl& control);
