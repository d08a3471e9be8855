#include "Native.h"

TMemo::TMemo(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TMemo::Native& TMemo::native() const { return static_cast<Native&>(TControl::native()); }

std::string TMemo::Text() const { return native().text; }
void TMemo::SetText(const std::string& text) { native().text = text; }

TButton::TButton(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TButton::Native& TButton::native() const { return static_cast<Native&>(TControl::native()); }

void TButton::SetCaption(const std::string& caption) { caption_ = caption; }
void TButton::SetParent(TMemo* memo) { MoveTo(memo); }
void TButton::Click() { native().RaiseClick(OnClick); }

TEdit::TEdit(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TEdit::Native& TEdit::native() const { return static_cast<Native&>(TControl::native()); }
