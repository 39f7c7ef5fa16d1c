#include "ChargeurJournal.h"

#include "CleDefaut.h"

#include <export/EcrivainEvenements.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// The mileage of a context whose value was not captured.
constexpr unsigned long kKmNonCapte = 0xFFFFFFFFUL;

// Why the file cannot be read as a log at all; empty when it can be opened.
std::string defautFichier(const std::string& chemin) {
    std::error_code ec;
    const auto statut = std::filesystem::status(chemin, ec);
    if (!std::filesystem::exists(statut))
        return "does not exist";
    if (!std::filesystem::is_regular_file(statut))
        return "is not a file";
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return {};
}

} // namespace

ResultatJournal ChargeurJournal::charger(const std::string& chemin) {
    ResultatJournal r;
    ReglagesHote& reglages = ReglagesHote::instance();
    // The layout the journal reads, as it chooses it.
    r.fullCAN = reglages.fullCAN && !reglages.nomVehicule.empty();
    if (r.erreur = defautFichier(chemin); !r.erreur.empty())
        return r;

    reglages.fichierJdd = chemin;
    JddObj jdd(reglages.nomTable);
    const unsigned long echecs = ConnexionSqlite::nombreEchecs();
    // The load itself, without the check that the log holds events: a vehicle with no fault
    // recorded is a vehicle of the fleet like the others.
    const bool ok =
        r.fullCAN ? jdd.remplirFullCAN(reglages.nomVehicule, reglages.assoc) : jdd.remplir();
    if (!ok) {
        r.erreur = ConnexionSqlite::nombreEchecs() != echecs
                       ? ConnexionSqlite::derniereErreur()
                       : "is not a complete fault log: it ends inside a record or holds a "
                         "malformed one";
        return r;
    }

    r.charge = true;
    r.kmTotal = static_cast<std::uint32_t>(jdd.kmTotal());
    const TableauEvenements& liste = jdd.listeEvenement();
    r.nbEvenements = static_cast<std::uint32_t>(liste.size());
    const EnTeteExport entete = EnTeteExport::de(jdd, true);
    // Its rendered labels are kept by the address of the log's texts: one for each log.
    EcrivainEvenements ecrivain;
    std::unordered_map<VueCleDefaut, std::size_t, HachageCleDefaut> positions;
    // Per fault: whether its first appearance was met already.
    std::vector<bool> apparu;
    for (const Evenement* e : liste) {
        const VueCleDefaut cle{e->numLID(), e->numAbsolu(), e->vueCodeDefaut(), e->vueCodeUCE()};
        auto [place, nouveau] = positions.try_emplace(cle, r.defauts.size());
        if (nouveau) {
            ResultatJournal::Defaut d;
            d.numLID = e->numLID();
            d.numAbsolu = e->numAbsolu();
            d.codeDefaut = e->vueCodeDefaut();
            d.codeUCE = e->vueCodeUCE();
            d.libelleDefaut = ecrivain.libelleRendu(e->libelleDefautPartage(), false);
            d.libelleUCE = ecrivain.libelleRendu(e->libelleUCEPartage(), false);
            r.defauts.push_back(std::move(d));
            apparu.push_back(false);
        }
        ResultatJournal::Defaut& d = r.defauts[place->second];
        ++d.nbEvenements;
        d.actif = e->apparition() != nullptr && e->disparition() == nullptr;
        if (e->apparition() && !apparu[place->second]) {
            apparu[place->second] = true;
            if (e->apparition()->km() != kKmNonCapte)
                d.kmPremiereApparition = static_cast<std::uint32_t>(e->apparition()->km());
        }
        if (m_evenements) {
            ecrivain.ndjson(r.evenements, chemin, entete, *e);
            r.evenements += '\n';
        }
    }
    return r;
}
