#pragma once

#include <tracerec/CTraceItem.h>
#include <tracerec/CTraceObjetPhrase.h>
#include <tracerec/LignesContexte.h>
#include <tracerec/TamponTrace.h>
#include <utilkit/StringVector.h>

#include <memory>
#include <string>

// A fault item of the trace: chapter, fault code, label and the contexts recorded.
class CTraceItemDefaut : public CTraceItem {
public:
    explicit CTraceItemDefaut(E_ID_CHAPITRE chapitre);
    ~CTraceItemDefaut() override;

    void SetCodeDef(const std::string& code);
    // Takes ownership of the label.
    void SetLibelleDefautP(CTraceObjetPhrase* libelle);
    // Classic context: the group letter, the mileage and the six values.
    void SetContext(bool apparition, char groupe, unsigned long km, float tensionBatterie,
                    unsigned char donneesSEV, float vitesseVehicule, float tempEau,
                    float tempExterieur, float regime);
    // FullCAN context: the mileage and the label and value lines of its variables.
    void SetContext(bool apparition, unsigned long km, const StringVector& libelles,
                    const StringVector& valeurs);
    // The same, with the lines already rendered.
    void SetContext(bool apparition, unsigned long km, const LignesContexte& lignes);
    void AddTraceItem() override;
    // Closes the item: nothing more may be added to it.
    void ForcerCloture();

private:
    int m_chapitre;
    std::string m_code;
    std::unique_ptr<CTraceObjetPhrase> m_libelle;
    // The contexts recorded so far, as JSON text separated by commas, in a buffer of the
    // recorder's.
    TamponTrace m_contextes;
    bool m_clos = false;
};
