// A small offscreen GL ES 3.0 context for the renderer's tests, made once per program.
#pragma once
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine::testing {

// The renderer on a hidden offscreen window, with the project's content; null (and the
// reason in error) when no GL ES 3.0 can be had.
Renderer* testRenderer(std::string& error);
// Releases (false) or restores (true) the test context on this thread.
void makeTestContextCurrent(bool current);

// The sample board: a 25 × 25 field of floor tiles with walls, trees, water, levers and lamps,
// `movers` characters walking about at `seconds`, under one light, seen by one camera of the
// given pixel size. Half-height `view` of the orthographic camera.
FrameList sampleBoard(Renderer& renderer, int width, int height, int movers, double seconds, float view = 9.f);

}  // namespace engine::testing
