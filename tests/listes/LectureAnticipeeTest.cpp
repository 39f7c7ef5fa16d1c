// Read-ahead over the events of a walk: at every place a walk asks for, including past the end
// and at empty places, it only reads what is there (the sanitizer build sees any other read).
#include "LectureAnticipee.h"
#include "Fabrique.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(LectureAnticipee, ReadsOnlyWhatIsThere) {
    Fabrique fabrique;
    fabrique.ajouter({1, 1, "", "", "libelle"}, APPARU_DISPARU);
    fabrique.tableau().Add(nullptr);
    fabrique.ajouter({1, 2, "", "", ""}, AUCUN);
    fabrique.ajouterFullCan(0x1234, 0x10, Evenement::CALCULATEUR_CODE_HEXA, true);
    fabrique.tableau().Add(nullptr);
    const TableauEvenements& evenements = fabrique.tableau();
    const TableauEvenements vide;
    for (const TableauEvenements* tableau : {&evenements, &vide}) {
        for (std::size_t i = 0; i < tableau->size() + LectureAnticipee::AVANCE + 2; ++i) {
            LectureAnticipee::evenement(*tableau, i);
            LectureAnticipee::libelle(*tableau, i);
            LectureAnticipee::contextes(*tableau, i);
            LectureAnticipee::pourTrace(*tableau, i);
        }
    }
}

} // namespace
