// Prints the cursor the X server shows at the pointer, as "WIDTHxHEIGHT HASH"
// (a hash of its pixels), so that tests tell cursor shapes apart.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < image->width * image->height; ++i) {
        hash ^= static_cast<uint32_t>(image->pixels[i]);
        hash *= 1099511628211ull;
    }
    std::printf("%dx%d %016llx\n", image->width, image->height, static_cast<unsigned long long>(hash));
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
