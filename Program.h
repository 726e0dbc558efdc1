#pragma once
// The desktop program's start up to its message loop: the application and its two windows.
// The program's main function and the start-up benches share it, so that a bench times the
// program's own start.

void StartProgram();
