/*
 * Gives the virtual destructor its single definition, outside the header.
 */
#include <term/Terminal.h>

Terminal::~Terminal() = default;
