/*
 * Loads an INI file into a map on first use and answers the lookups from it. Lookup and check both
 * start with charger, which reads at most once per object, so later edits of the file are not
 * seen.
 */
#include <utilkit/GestINIBase.h>

#include <utilkit/CheminLocal.h>
#include <utilkit/LecteurINI.h>

#include <debugout/DebugStream.h>

#include <cctype>
#include <ostream>

namespace {

// Names read line by line hold no line feed, so "ab" + "c" and "a" + "bc" stay distinct.
std::string cleInterne(const std::string& section, const std::string& cle) {
    std::string k = section + '\n' + cle;
    for (char& c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

} // namespace

GestINIBase::GestINIBase(const std::string& chemin) : m_chemin(chemin) {}

GestINIBase::~GestINIBase() = default;

void GestINIBase::charger() const {
    if (m_charge)
        return;
    // Set before the read, so that a failure is neither retried nor logged again.
    m_charge = true;
    if (m_chemin.empty())
        return;
    // Filled aside: after an error halfway, m_valeurs stays empty and every lookup gives its
    // default.
    std::map<std::string, std::string> valeurs;
    auto garder = [&valeurs](const std::string& section, const std::string& cle,
                             const std::string& valeur, int, std::string&) {
        valeurs[cleInterne(section, cle)] = valeur;
        return true;
    };
    if (LecteurINI::lire(cheminLocal(m_chemin), garder, m_erreur) == LecteurINI::Resultat::Erreur) {
        DebugStream::acqFlux() << "GestINIBase::LireFichierINI : " << m_erreur << std::endl;
        return;
    }
    m_valeurs = std::move(valeurs);
}

std::string GestINIBase::LireFichierINI(const std::string& section, const std::string& cle,
                                        const std::string& defaut) const {
    charger();
    auto it = m_valeurs.find(cleInterne(section, cle));
    return it == m_valeurs.end() ? defaut : it->second;
}

bool GestINIBase::verifier(std::string& erreur) const {
    charger();
    erreur = m_erreur;
    return m_erreur.empty();
}
