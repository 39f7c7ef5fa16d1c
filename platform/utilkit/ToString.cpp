/*
 * Each overload hands its argument to std::to_string, so a negative value keeps its minus sign and
 * no padding is added.
 */
#include <utilkit/ToString.h>

std::string toString(int valeur) {
    return std::to_string(valeur);
}
std::string toString(unsigned int valeur) {
    return std::to_string(valeur);
}
std::string toString(long valeur) {
    return std::to_string(valeur);
}
std::string toString(unsigned long valeur) {
    return std::to_string(valeur);
}
