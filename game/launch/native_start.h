#pragma once

class GameApplication;

// The native start hook: the host calls it once when it loads the library.
// Makes the one GameApplication (a previous one is destroyed first).
extern "C" void tamburel_native_init();

// The application made by the start hook, or null before it ran.
GameApplication* gameApplication();
