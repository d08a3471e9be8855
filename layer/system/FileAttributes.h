#pragma once
// What a replaced file keeps on Linux beyond its owner and mode: its access list and extended attributes,
// copied with the system's own libraries (libacl, libattr), as the core file tools copy them.

#include <string>

// Copies the access list and the extended attributes of the open file from to the open file to. What the
// file system does not support, and what this user may not read or set (an attribute of root's), is let
// be, as cp does: the file then has what a new one gets. Any other failure (no space for the attributes,
// a read error) is returned as the reason; an empty text means success.
std::string CopyAccessListAndAttributes(int from, int to);
