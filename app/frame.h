#pragma once

// The three passes of a frame, in this order.
void ProcessInput();
void UpdateGame();
void RenderFrame();
