#pragma once
// Where the score file lives: <public folder><sep><documents folder><sep>Varnholt<sep>Zelbrin<sep>wyniki.dat
//
// The public folder is "PUBLIC", else "ALLUSERSPROFILE"; on Windows, with both empty, the root of the
// current drive ("\"). Elsewhere, with both empty, the user's home folder. The documents folder is the
// first of "Documents", "Dokumenty", "Moje Dokumenty", "My Documents" that exists there, or none.
// "Varnholt" and "Zelbrin" are created, one level at a time, when missing.
//
// Paths are in FileSystem.h's encoding: UTF-8 on Windows, so that a public folder of any name the
// system allows is found (the ANSI code page lacks most of the world's letters and would "best fit"
// some into others, naming another folder); elsewhere the system's own bytes. No letter's bytes hold the
// separator in either.

#include <functional>
#include <string>

// What the rule reads of the environment and the file system, so that it can be checked for either
// kind of system on any machine. Every text and path in the encoding above.
struct PathSystem {
  char Separator;        // '\\' on Windows, '/' elsewhere
  std::string Public;    // "PUBLIC", empty when unset
  std::string AllUsers;  // "ALLUSERSPROFILE", empty when unset
  std::string Fallback;  // the base when both are empty: "" on Windows, the home folder elsewhere
  std::function<bool(const std::string&)> DirectoryExists;
  std::function<bool(const std::string&)> CreateDir;
};

std::string GetScoreFilePath(const PathSystem& system);

// The rule on this machine's environment and file system.
PathSystem ThisSystem();
std::string GetScoreFilePath();
