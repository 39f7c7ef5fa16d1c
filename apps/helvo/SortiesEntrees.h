#pragma once

#include "Commandes.h"

#include <string>

struct ReglagesHote;

// An output that names a file the run reads (the fault log, the previous read, a database, a
// settings file, a dictionary) would destroy it: the debug log is truncated when it opens, before
// the log is read, and the trace is renamed over its target at the end. The same file is recognised
// by device and inode, so that a hard or symbolic link to an input is refused as well. False, with
// the message naming both files and where each was set, when the debug log or the trace is an
// input. config is the settings file that was read; dossierPhrases the dictionary folder.
bool verifierSortiesEntrees(const OptionsCommunes& o, const ReglagesHote& r,
                            const std::string& config, const std::string& dossierPhrases,
                            std::string& erreur);
