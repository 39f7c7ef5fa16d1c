/*
 * Builds the timeline from the filter result, shows it in a window and runs a message loop of its
 * own until F9 or the end of the messages. The requested fault is moved up before the window
 * exists, since the window starts on the first line and remembers labels by position.
 */
#include "DialogueChronogramme.h"

#include "Chronogramme.h"
#include "FenetreChronogramme.h"

#include <helvo/DonneesAutomateJdd.h>
#include <win/Win.h>

void DialogueChronogramme::executer(TWindow* parent, const DonneesAutomateJdd& donnees,
                                    bool fullCAN, int numLID, int numAbsolu,
                                    const std::string& codeDefaut, const std::string& codeUCE) {
    Chronogramme chronogramme(donnees.resultatFiltre(), fullCAN, donnees.kmTotal());
    chronogramme.mettreEnTete(numLID, numAbsolu, codeDefaut, codeUCE);

    FenetreChronogramme fenetre(parent, chronogramme);
    fenetre.InitWindow(1);
    fenetre.InitZoneClient();
    fenetre.SetHeaderAllText(donnees.zoneCtx1(), donnees.zoneCtx2(), donnees.zoneCtx3(),
                             donnees.zoneCtx4());
    fenetre.Create();
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // Tested after the dispatch, which is what hands the key to the window.
        if (fenetre.GetKey() == static_cast<int>(VK_F9))
            break;
    }
    fenetre.Destroy(0);
}
