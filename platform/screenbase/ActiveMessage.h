#pragma once

// Processes the pending input of the screen on top (waiting a few milliseconds for it) and
// returns: at most one key is handed over per call, so a loop that reads the selected key after
// each call sees every key. True when a message was processed.
bool ActiveMessage();
