#pragma once
// The hub in a desktop window: the same start as headless (data folder, seed, backend, first
// scene), then the window's frame loop until the window is closed. With --script the script
// drives the real window: click, key, frames and advance go through SDL's event queue and the
// window's own frames, screenshot reads the window, close-window closes it as a person would.
#include "app/HubOptions.h"

// True when a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY).
bool HubDisplayAvailable();

// Returns the exit code: 0 passed (or closed by the user), 1 a script line failed, 2 the setup
// failed, 3 no window could be opened.
int RunHubWindow(const HubOptions& options);
