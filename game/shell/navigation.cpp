/*
 * Keeps one installed function pointer through which lower code can build the level select.
 */
#include "game/shell/navigation.h"

namespace {
SceneMaker levelSelectMaker = nullptr;
}

void setLevelSelectMaker(SceneMaker maker) { levelSelectMaker = maker; }

eng::Scene* makeLevelSelect() { return levelSelectMaker ? levelSelectMaker() : nullptr; }
