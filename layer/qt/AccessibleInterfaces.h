#pragma once
// The Qt front end's accessible interface for a node of the shared accessible tree: the one made for the
// control's widget where Widget() gives it one, else a virtual one (a control painted on its parent).

class QAccessibleInterface;
class TControl;

QAccessibleInterface* AccessibleOf(TControl& control);
