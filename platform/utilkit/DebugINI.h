#pragma once

#include <utilkit/GestINIBase.h>

// The debug settings file named by the host settings (ReglagesHote::fichierDebugIni): section
// "General", key "ModeJDD" ("Reel" by default, "Simule" for the simulated fault log).
class HELVO_EXPORT DebugINI : public GestINIBase {
public:
    DebugINI();
    explicit DebugINI(const std::string& chemin);
};
