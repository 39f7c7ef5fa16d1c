/*
 * Reads one log at a time and reduces its events to one row per fault, each row carrying the
 * fault's number in the shared repertoire. An event finds its row either through m_parCle, indexed
 * by the two small numbers of a classic key, or through a map of the log hashed on the fault's
 * texts. Both ways get the number from numero, which adds a fault to the repertoire when it is
 * first met. The repertoire and m_parCle last from log to log, while the rows and the map start
 * afresh.
 */
#include "ChargeurJournal.h"

#include "CleDefaut.h"

#include <export/EcrivainEvenements.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// The mileage of a context whose value was not captured.
constexpr unsigned long kKmNonCapte = 0xFFFFFFFFUL;

} // namespace

ResultatJournal ChargeurJournal::charger(const std::string& chemin) {
    ResultatJournal r;
    // The two bounds frame the faults this log adds: with 10 known before and 12 after, they are
    // numbers 10 and 11. A failed load returns with both equal, so with none.
    r.debutNouveaux = r.finNouveaux = static_cast<std::uint32_t>(m_repertoire.taille());
    r.repertoire = &m_repertoire;
    ReglagesHote& reglages = ReglagesHote::instance();
    // The layout the journal reads, as it chooses it.
    r.fullCAN = reglages.fullCAN && !reglages.nomVehicule.empty();
    // initialiserJdd is not given the path: it goes through the process-wide settings, set before
    // the journal object is made.
    reglages.fichierJdd = chemin;
    JddObj jdd(reglages.nomTable);
    // A log that holds no event is a vehicle with no fault recorded: loaded, with no row.
    if (!jdd.initialiserJdd(reglages.fullCAN, reglages.nomVehicule, reglages.assoc) &&
        jdd.causeEchec() != JddObj::ECHEC_AUCUN_EVENEMENT) {
        // A database that failed is told in its own words; the others as the screens tell
        // them, without the path that the row gives.
        r.erreur = jdd.causeEchec() == JddObj::ECHEC_BASE ? ConnexionSqlite::derniereErreur()
                                                          : std::string();
        // Also reached when the database failed but left no message of its own.
        if (r.erreur.empty()) {
            r.erreur = jdd.texteEchec();
            if (const std::string prefixe = jdd.cheminJdd() + ": "; r.erreur.starts_with(prefixe))
                r.erreur.erase(0, prefixe.size());
        }
        return r;
    }

    r.charge = true;
    r.kmTotal = static_cast<std::uint32_t>(jdd.kmTotal());
    const TableauEvenements& liste = jdd.listeEvenement();
    r.nbEvenements = static_cast<std::uint32_t>(liste.size());
    const EnTeteExport entete = EnTeteExport::de(jdd, true);
    // Its rendered labels are kept by the address of the log's texts: one for each log.
    EcrivainEvenements ecrivain;
    // The keys are views of the texts of this log's events, so the map must not outlive jdd.
    std::unordered_map<VueCleDefaut, std::size_t, HachageCleDefaut> positions;
    // Per fault: whether its first appearance was met already.
    std::vector<bool> apparu;
    // Makes the place in every entry of m_parCle out of date at once, without going through the
    // table. The first log gets 1, so a fresh entry, at 0, never matches.
    ++m_journal;
    // A new row for the fault numbered numero, at the end.
    auto ajouterLigne = [&](std::uint32_t numero) {
        ResultatJournal::Defaut d;
        d.numero = numero;
        // Both lists grow together, so one place serves for r.defauts and apparu.
        r.defauts.push_back(d);
        apparu.push_back(false);
        return r.defauts.size() - 1;
    };
    for (const Evenement* e : liste) {
        std::size_t place;
        if (ParCle* c = r.fullCAN ? nullptr : parCle(*e, ecrivain)) {
            // First event of this fault in this log: the place kept in the entry belongs to an
            // earlier log and is replaced by that of a new row.
            if (c->journal != m_journal) {
                c->journal = m_journal;
                c->place = static_cast<std::uint32_t>(ajouterLigne(c->numero));
            }
            place = c->place;
        } else {
            const VueCleDefaut cle{e->numLID(), e->numAbsolu(), e->vueCodeDefaut(),
                                   e->vueCodeUCE()};
            // The size passed is the index of the row that ajouterLigne appends just after, when
            // the key is new.
            auto [trouvee, nouveau] = positions.try_emplace(cle, r.defauts.size());
            if (nouveau)
                ajouterLigne(numero(*e, ecrivain));
            place = trouvee->second;
        }
        ResultatJournal::Defaut& d = r.defauts[place];
        ++d.nbEvenements;
        // Overwritten by each event, so the last one in the list decides: one that appeared and
        // disappeared, followed by one that only appeared, leaves the fault active.
        d.actif = e->apparition() != nullptr && e->disparition() == nullptr;
        if (e->apparition() && !apparu[place]) {
            // Marked even when the mileage was not captured, so that a later appearance is not
            // taken for the first.
            apparu[place] = true;
            if (e->apparition()->km() != kKmNonCapte)
                d.kmPremiereApparition = static_cast<std::uint32_t>(e->apparition()->km());
        }
        if (m_evenements) {
            ecrivain.ndjson(r.evenements, chemin, entete, *e);
        }
    }
    r.finNouveaux = static_cast<std::uint32_t>(m_repertoire.taille());
    return r;
}

std::uint32_t ChargeurJournal::numero(const Evenement& e, EcrivainEvenements& ecrivain) {
    const VueCleDefaut cle{e.numLID(), e.numAbsolu(), e.vueCodeDefaut(), e.vueCodeUCE()};
    if (const std::int64_t n = m_repertoire.chercher(cle); n >= 0)
        return static_cast<std::uint32_t>(n);
    // The record owns copies of the codes, as it stays after the log is gone. Its labels are those
    // of the first event met; later logs don't change them.
    FicheDefaut f;
    f.numLID = e.numLID();
    f.numAbsolu = e.numAbsolu();
    f.codeDefaut = e.vueCodeDefaut();
    f.codeUCE = e.vueCodeUCE();
    f.libelleDefaut = ecrivain.libelleRendu(e.libelleDefautPartage(), false);
    f.libelleUCE = ecrivain.libelleRendu(e.libelleUCEPartage(), false);
    return m_repertoire.ajouter(std::move(f));
}

ChargeurJournal::ParCle* ChargeurJournal::parCle(const Evenement& e, EcrivainEvenements& ecrivain) {
    const int lid = e.numLID();
    const int absolu = e.numAbsolu();
    const std::string& codeDefaut = e.vueCodeDefaut();
    const std::string& codeUCE = e.vueCodeUCE();
    // These limits keep the index below 65,536 and the codes within the fixed arrays of the entry.
    if (lid < 0 || lid > 0xFF || absolu < 0 || absolu > 0xFF ||
        codeDefaut.size() > ParCle::kCodeDefaut || codeUCE.size() > ParCle::kCodeUCE)
        return nullptr;
    // Sized once and not resized after, so the pointers returned stay valid.
    if (m_parCle.empty())
        m_parCle.resize(std::size_t{1} << 16);
    // LID 0x12 with absolute number 0x34 gives entry 0x1234.
    ParCle& c = m_parCle[static_cast<std::size_t>(lid << 8 | absolu)];
    // An entry is set once and then keeps its fault. A given fault therefore takes the same way
    // for a whole log and can't get two rows.
    if (!c.connue) {
        c.numero = numero(e, ecrivain);
        c.longueurDefaut = static_cast<std::uint8_t>(codeDefaut.size());
        c.longueurUCE = static_cast<std::uint8_t>(codeUCE.size());
        std::memcpy(c.codeDefaut, codeDefaut.data(), codeDefaut.size());
        std::memcpy(c.codeUCE, codeUCE.data(), codeUCE.size());
        c.connue = true;
        return &c;
    }
    // The codes are stored without a terminator, so they are compared by their kept lengths.
    const bool memes = codeDefaut == std::string_view(c.codeDefaut, c.longueurDefaut) &&
                       codeUCE == std::string_view(c.codeUCE, c.longueurUCE);
    return memes ? &c : nullptr;
}
