#pragma once

namespace eng {
class Scene;
}

// The way back to the level select for the shell and the phases, which sit
// below the menu screens and so cannot name them. The launch code installs
// the maker once; until then there is nowhere to go back to.
using SceneMaker = eng::Scene* (*)();

void setLevelSelectMaker(SceneMaker maker);
// A new level select scene; null while no maker is installed.
eng::Scene* makeLevelSelect();
