#pragma once
// The screen the interface is laid out on: size in pixels and orientation. Headless runs keep
// the default size; the front end sets the window's. Pixels have y up, origin at bottom left.
namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

namespace Screen {
inline constexpr int DEFAULT_WIDTH = 1920;
inline constexpr int DEFAULT_HEIGHT = 1080;

int width();
int height();
// Sets the size (front end: the window's client size). Values below 1 become 1.
void SetResolution(int width, int height);
// A game's request for a size and full screen: on the desktop the window takes that size at most
// (it fits the display) and stays a window; fullScreen() reads back what was asked.
void SetResolution(int width, int height, bool fullScreen);
bool fullScreen();
// The whole display in pixels (the front end sets it from the display its window is on; headless
// it is the default size). Values below 1 become 1.
struct DisplaySize { int width = DEFAULT_WIDTH; int height = DEFAULT_HEIGHT; };
DisplaySize displaySize();
void SetDisplaySize(int width, int height);

// What the game asked for; forcing portrait or landscape on a desktop window swaps the size
// when it does not match (so the layout follows), AutoRotation leaves it.
ScreenOrientation orientation();
void SetOrientation(ScreenOrientation orientation);
// The physical orientation the device reports (the front end or a test sets it).
DeviceOrientation deviceOrientation();
void SetDeviceOrientation(DeviceOrientation orientation);

// Back to the defaults (tests).
void Reset();
} // namespace Screen

} // namespace engine
