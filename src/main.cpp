// Placeholder until the terminal platform lands.
int main() { return 0; }
