#include "ScoreFilePath.h"

#include "Environment.h"
#include "FileSystem.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// The home folder when HOME is unset: the account's entry in the user database.
std::string HomeFolder() {
#ifdef _WIN32
  return "";
#else
  std::string home = EnvironmentVariable("HOME");
  if (home.empty()) {
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
      home = account->pw_dir;
  }
  return home;
#endif
}

}  // namespace

std::string GetScoreFilePath(const PathSystem& system) {
  const std::string sep(1, system.Separator);
  std::string path = system.Public;
  if (path.empty()) path = system.AllUsers;
  if (path.empty()) path = system.Fallback;
  if (path.empty() || path.back() != system.Separator) path += sep;

  for (const char* documents : {"Documents", "Dokumenty", "Moje Dokumenty", "My Documents"}) {
    if (system.DirectoryExists(path + documents)) {
      path += documents;
      break;
    }
  }
  for (const char* folder : {"Varnholt", "Zelbrin"}) {
    // With no documents folder the base already ends in a separator; doubling it at the start would
    // turn the drive's root into a network path ("\\Varnholt").
    if (path.back() != system.Separator) path += sep;
    path += folder;
    if (!system.DirectoryExists(path)) system.CreateDir(path);
  }
  return path + sep + "wyniki.dat";
}

PathSystem ThisSystem() {
#ifdef _WIN32
  constexpr char separator = '\\';
#else
  constexpr char separator = '/';
#endif
  return PathSystem{separator,
                    EnvironmentVariable("PUBLIC"),
                    EnvironmentVariable("ALLUSERSPROFILE"),
                    HomeFolder(),
                    ::DirectoryExists,
                    ::CreateDir};
}

std::string GetScoreFilePath() { return GetScoreFilePath(ThisSystem()); }
