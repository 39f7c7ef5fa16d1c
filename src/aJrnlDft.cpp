// Main automaton.
