#pragma once
// What a front end does for a form's own window; the shared code (forms/Form.cpp, forms/Modal.cpp) keeps
// the form's state and its rules and calls these. A front end defines each of them:
// - ShowFormWindow, HideFormWindow: the window on the screen or not; a modal one stays above the others,
//   and the first showing puts it in its place;
// - EnableFormWindow: whether the window takes the player's input (not while a modal form is above it);
//   its controls look as they did;
// - FocusInForm: the system's keyboard to a control of the form, or to the form itself;
// - FocusedControl: the control of the form that has the keyboard, for TForm::ActiveControl;
// - ActiveForm, ActivateForm: the form whose window is active, and making one active;
// - RunModalLoop, EndModalLoop: the nested loop of ShowModal;
// - CloseMessageBoxes: the message boxes open when the system asks the program to stop;
// - ScreenWorkArea, FrameRect: for TForm::FirstPlace, the free part of the form's screen and its window
//   with the frame, in the screen's pixels.
// What the system delivers goes to the shared code: the close box to TForm::Close, the system's stop
// request to TApplication::CloseForSystem.

#include "Events.h"

class TControl;
class TForm;

void ShowFormWindow(TForm& form, bool modal);
void HideFormWindow(TForm& form);
void EnableFormWindow(TForm& form, bool enabled);
// control null: the form keeps the keyboard itself.
void FocusInForm(TForm& form, TControl* control);
// Null while the form has the keyboard itself, or none of its controls has it.
TControl* FocusedControl(const TForm& form);
// Null when no form's window is active.
TForm* ActiveForm();
void ActivateForm(TForm& form);
// Returns once EndModalLoop has been called for the form, or the program ends.
void RunModalLoop(TForm& form);
void EndModalLoop(TForm& form);
void CloseMessageBoxes();
TRect ScreenWorkArea(const TForm& form);
TRect FrameRect(const TForm& form);
