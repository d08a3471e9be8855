#pragma once
// Every event that a front end delivers to the layer runs inside a Delivery: a control released meanwhile
// (TImage::Release) is freed once the outermost one is over, so that a handler may release the control
// whose event it is.

class TControl;
class TForm;

class Delivery {
 public:
  Delivery();
  ~Delivery();
  Delivery(const Delivery&) = delete;
  Delivery& operator=(const Delivery&) = delete;
};

// Frees the control once no event runs any more; at once when none runs now.
void FreeAfterEvents(TControl* control);
// The control, or every released control of the form, is freed otherwise: it waits no more.
void NoLongerReleased(const TControl* control);
void NoLongerReleased(const TForm& form);
