/*
 * Loads a whole settings file into memory, checks its lines, then lets inih parse them and pass
 * each pair to the caller's handler. The two callbacks share one Lecture: lireLigne() advances the
 * line number and traiterPaire() reports it. A failure ends in a single message, about the first
 * line at fault.
 */
#include <utilkit/LecteurINI.h>

#include <utilkit/FichierLecture.h>

#include <ini.h>

#include <cstring>
#include <sstream>
#include <vector>

namespace {

// suivante is the index, from 0, of the next line to hand out; courante is the number, from 1, of
// the line handed out last. ligneRefusee stays 0 until the handler refuses a pair.
struct Lecture {
    std::vector<std::string> lignes;
    std::size_t suivante = 0;
    int courante = 0;
    const LecteurINI::Traitement* traitement = nullptr;
    int ligneRefusee = 0;
    std::string message;
};

// Hands inih one line per call, so that the handler knows the line it is called for.
char* lireLigne(char* tampon, int taille, void* flux) {
    auto* l = static_cast<Lecture*>(flux);
    if (l->suivante >= l->lignes.size())
        return nullptr;
    const std::string& s = l->lignes[l->suivante++];
    l->courante = static_cast<int>(l->suivante);
    // Two bytes of the buffer are kept for the line feed and the final zero.
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(taille - 2));
    std::memcpy(tampon, s.data(), n);
    tampon[n] = '\n';
    tampon[n + 1] = '\0';
    return tampon;
}

int traiterPaire(void* utilisateur, const char* section, const char* cle, const char* valeur) {
    auto* l = static_cast<Lecture*>(utilisateur);
    std::string message;
    if ((*l->traitement)(section ? section : "", cle ? cle : "", valeur ? valeur : "", l->courante,
                         message))
        return 1;
    // inih may go on after a refusal, so only the first one is remembered, with its message.
    if (l->ligneRefusee == 0) {
        l->ligneRefusee = l->courante;
        l->message = message;
    }
    // For inih, 0 from the handler marks the line as an error.
    return 0;
}

} // namespace

LecteurINI::Resultat LecteurINI::lire(const std::string& chemin, const Traitement& traitement,
                                      std::string& erreur) {
    FichierLecture fichier(chemin);
    switch (fichier.etat()) {
    case FichierLecture::Etat::Ouvert:
        break;
    case FichierLecture::Etat::Absent:
        return Resultat::Absent;
    case FichierLecture::Etat::Dossier:
        erreur = chemin + ": is a folder, not a settings file";
        return Resultat::Erreur;
    default:
        erreur = chemin + ": " + fichier.raison();
        return Resultat::Erreur;
    }
    std::string texte;
    if (!fichier.lireTout(texte)) {
        erreur = chemin + ": read error";
        return Resultat::Erreur;
    }
    std::istringstream in(std::move(texte));

    Lecture lecture;
    lecture.traitement = &traitement;
    std::string ligne;
    while (std::getline(in, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        // The UTF-8 byte order mark is looked for on the first line only, and before the blanks
        // are cut, so that blanks behind it go too.
        if (lecture.lignes.empty() && ligne.starts_with("\xEF\xBB\xBF"))
            ligne.erase(0, 3);
        // On a line of blanks the search gives npos, and the erase empties the line.
        ligne.erase(0, ligne.find_first_not_of(" \t"));
        // inih works on C strings: a zero byte would hide the rest of the line from it.
        if (ligne.find('\0') != std::string::npos) {
            erreur = chemin + ":" + std::to_string(lecture.lignes.size() + 1) + ": not a text line";
            return Resultat::Erreur;
        }
        if (ligne.size() > kLongueurMax) {
            erreur = chemin + ":" + std::to_string(lecture.lignes.size() + 1) +
                     ": line longer than " + std::to_string(kLongueurMax) + " characters";
            return Resultat::Erreur;
        }
        // Empty lines are kept as well, so that index + 1 remains the line number in the file.
        lecture.lignes.push_back(std::move(ligne));
    }

    // The result is 0, a negative value when the parse could not be done, or the number of the
    // first line in error.
    int r = ini_parse_stream(lireLigne, &lecture, traiterPaire, &lecture);
    if (r == 0)
        return Resultat::Lu;
    if (r < 0) {
        erreur = chemin + ": cannot be parsed";
        return Resultat::Erreur;
    }
    if (lecture.ligneRefusee == r)
        erreur = chemin + ":" + std::to_string(r) + ": " + lecture.message;
    else
        erreur = chemin + ":" + std::to_string(r) +
                 ": malformed line (expected [section], key = value or a comment)";
    return Resultat::Erreur;
}
