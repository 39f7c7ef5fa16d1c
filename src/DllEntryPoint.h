#pragma once

#include <win/Win.h>

// The library's load and unload entry, called with the instance handle of the library and the
// reason of the call. Returns 1 for the process attach and detach, 0 for the thread ones.
BOOL DllEntryPoint(HINSTANCE instance, DWORD raison, LPVOID reserve);
