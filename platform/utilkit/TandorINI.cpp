/*
 * Maps the fault-log path anew at each call, so the result follows the current host settings.
 */
#include <utilkit/TandorINI.h>

#include <utilkit/CheminLocal.h>
#include <utilkit/ReglagesHote.h>

std::string TandorINI::jdd_FichierJdd() {
    return cheminLocal(ReglagesHote::instance().fichierJdd);
}
