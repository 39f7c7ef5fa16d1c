// Load and unload entry of libhelvo.so.
