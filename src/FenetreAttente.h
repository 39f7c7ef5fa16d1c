#pragma once

#include <notifkit/Notification.h>

#include <memory>

class DonneesAutomateJdd;

// The waiting window shown while a log loads or the filters run: the "please wait" text in the
// frame with the header zones, no key offered. It is shown when returned; the caller gives it
// the focus if it needs to and destroys it (Destroy(0)) once the work is done.
std::unique_ptr<Notification> ouvrirFenetreAttente(const DonneesAutomateJdd& donnees);
