#pragma once
// The runner's "screenshot FILE" command: writes what the scene shows as PNG. Headless it draws
// offscreen at the Screen's size; a window passes its own way of taking the picture. A relative
// FILE is taken from the current directory.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class ScriptRunner;
class Runtime;

// take returns "" when the file was written, else the reason.
using ScreenshotTaker = std::function<std::string(const std::filesystem::path& file)>;

// Draws runtime offscreen and writes the PNG.
std::string TakeOffscreenScreenshot(Runtime& runtime, const std::filesystem::path& file);

void AddScreenshotCommand(ScriptRunner& runner, ScreenshotTaker take = {});

} // namespace engine
