/*
 * Defines the virtual destructor out of line, outside the header.
 */
#include <win/RecepteurMessages.h>

RecepteurMessages::~RecepteurMessages() = default;
