#pragma once

#include <screenbase/SetOfKey.h>

#include <string>

class CThesauRes;
class TWindow;

// A modal menu: the title, nbLignes lines (the texts of their resources), opened on the line
// given. Returns when a line is validated with Enter (touche 32) or F7 (64) or F9 (128) is
// pressed, or a key of the set (its code), with ligne the line selected then; the result is the
// key. Once the input has ended or a quit was asked it returns 64 (F7) at once.
int DoDlgMenu(const CThesauRes& titre, const CThesauRes* lignes, int nbLignes, int& ligne,
              int& touche, const std::string& z1, const std::string& z2, const std::string& z3,
              const std::string& z4, TWindow* parent, const SetOfKey& touches);
