// The program of one layer alone: linked with the whole of that layer's library and only the
// layers below it, so that a call up the layers is an undefined reference.
int main() { return 0; }
