#pragma once

#include <helvo/Export.h>

#include <string>

// The local path of a path written the Windows way in the settings or in the library
// ("c:\tmp\jddtest.bin"): the drive is dropped, the rest goes under the root, backslashes
// become slashes. With the root "/", "c:\tmp\x.bin" is "/tmp/x.bin"; with "/srv/win" it is
// "/srv/win/tmp/x.bin". "\tmp\x.bin" (rooted, no drive) goes under the root too; a relative
// path only has its backslashes turned; a path without drive or backslash is left as it is.
HELVO_EXPORT std::string cheminLocal(const std::string& chemin, const std::string& racine);

// The same with the root of the host settings (ReglagesHote::racineWindows).
HELVO_EXPORT std::string cheminLocal(const std::string& chemin);
