#pragma once

namespace eng {
class Scene;
}

// The scene of phase_n (n = 1..6), as the level select starts it; null
// outside 1..6. Phases that are not built yet start a placeholder scene that
// names the phase and returns to the level select on the back key.
eng::Scene* createPhaseScene(int n);
