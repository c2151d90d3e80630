// Prints the sample Lorenz series (examples/LORENZ.DAT) on standard output.
#include <cstdio>

#include "examples/lorenz_sample.h"

int main() {
    const std::string text = examples::lorenz_sample_text();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
