/*
 * Keeps the process-wide record of window size, display size, full-screen request and orientation
 * in file-local variables that the functions below read and write. Every path that sets a size
 * raises values below 1 to 1, so callers can divide by the width or height.
 */
#include "engine/ui/Screen.h"

#include <utility>

namespace engine::Screen {
namespace {
int w = DEFAULT_WIDTH;
int h = DEFAULT_HEIGHT;
ScreenOrientation wanted = ScreenOrientation::AutoRotation;
DeviceOrientation device = DeviceOrientation::Unknown;
bool full = false;
DisplaySize display;
} // namespace

int width() { return w; }
int height() { return h; }

void SetResolution(int width, int height) {
    w = width < 1 ? 1 : width;
    h = height < 1 ? 1 : height;
}

void SetResolution(int width, int height, bool fullScreen) {
    full = fullScreen;
    SetResolution(width, height);
}

bool fullScreen() { return full; }

DisplaySize displaySize() { return display; }
void SetDisplaySize(int width, int height) { display = {width < 1 ? 1 : width, height < 1 ? 1 : height}; }

ScreenOrientation orientation() { return wanted; }

void SetOrientation(ScreenOrientation o) {
    wanted = o;
    const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    const bool landscape = o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
    // Asking for Portrait at the default 1920x1080 gives 1080x1920; asking again changes nothing,
    // because the width is no longer the larger side. A square size stays as it is.
    if ((portrait && w > h) || (landscape && h > w)) std::swap(w, h);
}

DeviceOrientation deviceOrientation() { return device; }
void SetDeviceOrientation(DeviceOrientation o) { device = o; }

void Reset() {
    w = DEFAULT_WIDTH;
    h = DEFAULT_HEIGHT;
    wanted = ScreenOrientation::AutoRotation;
    device = DeviceOrientation::Unknown;
    full = false;
    display = {};
}

} // namespace engine::Screen
