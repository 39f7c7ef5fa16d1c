#pragma once

#include <string>

// Decimal text of a number.
std::string toString(int valeur);
std::string toString(unsigned int valeur);
std::string toString(long valeur);
std::string toString(unsigned long valeur);
