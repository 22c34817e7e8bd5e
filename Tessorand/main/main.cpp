// Program entry: chooses the back end and runs the application.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    const char* backend = std::getenv("TESSORAND_BACKEND");
    if (!(backend && std::strcmp(backend, "headless") == 0) && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "Tessorand: no display (DISPLAY is not set); run it under xvfb-run or set TESSORAND_BACKEND=headless\n");
        return 1;
    }
    return 0;
}
