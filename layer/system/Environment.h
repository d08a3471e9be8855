#pragma once
// This process's environment variables, in the encoding of the file-system paths (FileSystem.h): UTF-8
// on Windows, read as the system keeps them (UTF-16), so that a variable naming a folder outside the
// ANSI code page keeps every letter; elsewhere the bytes as the system gives them.

#include <string>

// The variable's value; empty when it is unset.
std::string EnvironmentVariable(const char* name);
