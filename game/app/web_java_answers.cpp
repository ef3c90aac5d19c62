/*
 * Gives both banner sizes as text, which AdServiceBridge parses to 0.
 */
#include "game/app/web_java_answers.h"

#include "engine/platform/web_java_host.h"

void setWebJavaAnswers(eng::WebJavaHost& host) {
  host.setAnswer("Get_Banner_Height", "0");
  host.setAnswer("Get_Banner_Width", "0");
}
