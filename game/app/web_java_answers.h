#pragma once

namespace eng {
class WebJavaHost;
}

// What the browser build's Java host answers for the game: there is no ad
// service, so every banner size is 0 and nothing is squeezed to make room.
void setWebJavaAnswers(eng::WebJavaHost& host);
