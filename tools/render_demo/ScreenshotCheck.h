#pragma once
#include <filesystem>

/// Checks the render demo's screenshot with pixel probes (sky, ground, a block, the HUD text, a
/// control, the panel), printing each result. The interface probes follow the canvas scale
/// (`uiScale` pixels per unit); the camera moves, so the caller says where the question block
/// landed (screen pixels, origin bottom-left). False when a probe fails or the file cannot be read.
bool CheckScreenshot(const std::filesystem::path& png, float uiScale, float blockX, float blockY);
