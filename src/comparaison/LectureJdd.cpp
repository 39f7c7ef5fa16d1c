// A read of a fault log loaded from a file of its own, for the comparison of two reads.
#include <helvo/LectureJdd.h>

#include <utilkit/CheminLocal.h>
#include <utilkit/ReglagesHote.h>

#include <array>
#include <fstream>
#include <utility>

namespace {

// The reader takes its file from the settings: they name this file while it reads, and the
// settings' own file again afterwards, whatever happens.
class FichierLuTemporaire {
public:
    explicit FichierLuTemporaire(const std::string& chemin)
        : m_sauve(std::exchange(ReglagesHote::instance().fichierJdd, chemin)) {}
    ~FichierLuTemporaire() { ReglagesHote::instance().fichierJdd = m_sauve; }
    FichierLuTemporaire(const FichierLuTemporaire&) = delete;
    FichierLuTemporaire& operator=(const FichierLuTemporaire&) = delete;

private:
    std::string m_sauve;
};

// The header of both layouts is whole and counts no record. The reader takes such a file as a
// log without event, which a comparison needs to tell from a file it could not read.
bool enteteSansEnregistrement(const std::string& chemin) {
    std::ifstream fichier(cheminLocal(chemin), std::ios::binary);
    std::array<unsigned char, 7> entete{};
    if (!fichier.read(reinterpret_cast<char*>(entete.data()), entete.size()))
        return false;
    return entete[5] == 0 && entete[6] == 0;
}

} // namespace

LectureJdd::LectureJdd(const std::string& nomTable) : m_journal(nomTable) {}

bool LectureJdd::charger(const std::string& chemin, bool fullCAN, const std::string& nomVehicule,
                         const std::string& assoc) {
    m_chemin = chemin;
    m_journal.viderResultatFiltre();
    m_journal.viderListeEvenement();
    FichierLuTemporaire fichier(chemin);
    m_charge = m_journal.initialiserJdd(fullCAN, nomVehicule, assoc) ||
               (m_journal.listeEvenement().empty() && enteteSansEnregistrement(chemin));
    return m_charge;
}
