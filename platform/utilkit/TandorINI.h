#pragma once

#include <string>

// The host settings as the library asks for them.
class TandorINI {
public:
    // The local path of the fault-log file (ReglagesHote::fichierJdd, mapped by cheminLocal).
    static std::string jdd_FichierJdd();
};
