// Entry point; the real wiring lands with the engine core.
int main() { return 0; }
