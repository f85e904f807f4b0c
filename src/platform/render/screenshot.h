// Pictures of the current frame without any display: the scene and interface of an
// engine drawn by the offscreen backend at a chosen size. The engine does not step;
// its screen size is set to the picture's for the drawing and put back afterwards.
#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace hs {

class Engine;

// The frame as a 32-bit ARGB surface (the caller frees it), or null (logged).
SDL_Surface* RenderOffscreen(Engine& engine, int width = 540, int height = 960);
// The frame written to a PNG file at `path`; false (logged) when it cannot be written.
bool SaveScreenshot(Engine& engine, const std::string& path, int width = 540, int height = 960);
// Any surface as PNG; false (logged) on failure.
bool SavePng(SDL_Surface* surface, const std::string& path);

}  // namespace hs
