#pragma once

#include <logscreens/TJDD_CA.h>

// The context window of a FullCAN log, by the record's modeAffichageFullCan:
//   1 (without variables)         the fixed values (label and value);
//   2 (with variables)            the fixed values, then the associated variables and values;
//   3 (min/max without variables) the fixed values;
//   4 (min/max with variables)    the fixed values, then each variable with its summary at
//                                 appearance and at disappearance side by side;
//   any other                     the fixed values and whatever lists the record holds.
// Keys and scrolling as TJDD_CA; F6 (load-shedding) only after SetAvailableF6(true).
class IhmContextFullCan : public TJDD_CA {
public:
    explicit IhmContextFullCan(TWindow* parent);

protected:
    std::vector<LigneCorps> lignesCorps(int largeur) const override;
};
