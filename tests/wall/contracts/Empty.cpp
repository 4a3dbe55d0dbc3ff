// A probe with no contract line at all.
int main() { return 0; }
