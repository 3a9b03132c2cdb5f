// Placeholder entry point until the application object and main window are built.
#include <cstdio>

int main()
{
    std::puts("Orvanta: the computation library is built; the main window is not there yet.");
    return 0;
}
