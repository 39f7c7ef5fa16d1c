#pragma once

class Evenement;

// One mark of a fault on the mileage axis of the timeline.
struct SegmentChronogramme {
    enum Sorte {
        FERME,            // from an appearance to its disappearance
        ACTIF,            // from an appearance that never disappeared to the end of the axis
        DISPARITION_SEULE // a disappearance whose appearance is not in the log: one tick
    };

    Sorte sorte = FERME;
    unsigned long kmDebut = 0;
    unsigned long kmFin = 0; // kmDebut for a lone disappearance
    // The events that hold the two ends (the same event for a classic pair), or null.
    const Evenement* apparition = nullptr;
    const Evenement* disparition = nullptr;
};
