#pragma once
// No screen reader listens to the null front end: the notices cost nothing and say nothing.

class TImage;

inline void NotifyAccessibleNameChanged(TImage&) {}
inline void NotifyAccessibleDescriptionChanged(TImage&) {}
