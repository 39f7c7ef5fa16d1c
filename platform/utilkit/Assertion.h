#pragma once

// Reports a programming error: the condition's text, the source name, the line and the message go
// to the debug stream and to standard error. Returns, so that the caller goes on with its fallback.
// Nothing is reported when the condition holds.
void throwAssertion(bool condition, const char* expression, const char* source, int ligne,
                    const char* message);

// How many assertions were reported since the start (tests read it).
unsigned long nombreAssertions();
