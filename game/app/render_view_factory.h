#pragma once

#include <string>

namespace eng {
class GLView;
}

// Makes the platform's render view when the platform has not attached one
// already (the desktop window and the headless runner always attach theirs
// before launch). The view lives until the process ends. Null where the
// platform cannot make one here.
eng::GLView* createRenderView(const std::string& name);
