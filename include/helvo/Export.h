#pragma once

// Marks what libhelvo.so exports to its host; everything else is hidden.
#define HELVO_EXPORT __attribute__((visibility("default")))
