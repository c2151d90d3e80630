#include <cstdio>
int main() { std::puts("DRIVANO: not built yet"); return 1; }
