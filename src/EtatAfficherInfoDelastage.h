#pragma once

#include <string>

class DonneesAutomateJdd;
class TWindow;

// The load-shedding dialog opened by F6 on a FullCAN context: nine lines, each marked "X" when
// the level belongs to it.
class EtatAfficherInfoDelastage {
public:
    EtatAfficherInfoDelastage(int p_niveau, const std::string& p_zoneCtx1,
                              const std::string& p_zoneCtx2, const std::string& p_zoneCtx3,
                              const std::string& p_zoneCtx4);
    ~EtatAfficherInfoDelastage();
    EtatAfficherInfoDelastage(const EtatAfficherInfoDelastage&) = delete;
    EtatAfficherInfoDelastage& operator=(const EtatAfficherInfoDelastage&) = delete;

    // Runs the dialog until the validation key, its second closing key or the end of input.
    void activer(DonneesAutomateJdd& donnees);

    int niveau() const { return m_niveau; }
    // The mark of line 1 to 9 for the level: "X" or one blank.
    static const char* marque(int ligne, int niveau);

private:
    TWindow* m_fenetreMere;
    std::string m_zoneCtx1;
    std::string m_zoneCtx2;
    std::string m_zoneCtx3;
    std::string m_zoneCtx4;
    int m_niveau;
};
