#pragma once
// The base of each native part that a front end gives a control or the application (Control.h,
// Application.h): the owner frees its part through this, without knowing the front end's type.

struct NativePart {
  NativePart() = default;
  virtual ~NativePart() = default;
  NativePart(const NativePart&) = delete;
  NativePart& operator=(const NativePart&) = delete;
};
