/*
 * Copies the path at construction, so an existing object ignores later host settings.
 */
#include <utilkit/DebugINI.h>

#include <utilkit/ReglagesHote.h>

DebugINI::DebugINI() : GestINIBase(ReglagesHote::instance().fichierDebugIni) {}

DebugINI::DebugINI(const std::string& chemin) : GestINIBase(chemin) {}
