#pragma once

namespace eng {
class Scene;
}

// The scene of phase_n (n = 1..6), as the level select starts it; null
// outside 1..6.
eng::Scene* createPhaseScene(int n);
