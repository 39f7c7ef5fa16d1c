/*
 * Builds the keyless waiting window over the parent window, with the four header zones filled in,
 * and hands it over already created and shown.
 */
#include "FenetreAttente.h"

#include <helvo/DonneesAutomateJdd.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/SetOfKey.h>
#include <win/Win.h>

namespace {

// ShowWindow's "show" command.
constexpr int kAfficherFenetre = 5;

} // namespace

std::unique_ptr<Notification> ouvrirFenetreAttente(const DonneesAutomateJdd& donnees) {
    auto attente = std::make_unique<Notification>(SetOfKey(), donnees.fenetreMere(),
                                                  textePhrase(phrases::ATTENTE), 2);
    attente->InitWindow(1);
    attente->InitZoneClient();
    attente->SetHeaderAllText(donnees.zoneCtx1(), donnees.zoneCtx2(), donnees.zoneCtx3(),
                              donnees.zoneCtx4());
    attente->ResetKey();
    attente->Create();
    attente->ShowWindow(kAfficherFenetre);
    // Paints the window at once instead of waiting for the message loop, which may not run while
    // the caller works.
    UpdateWindow(attente->GetHandle());
    return attente;
}
