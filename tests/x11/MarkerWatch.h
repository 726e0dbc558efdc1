#pragma once
// How many presses of the marker key (Pause) the window system has handed to the program's
// windows so far; the first call starts counting.
int MarkerPresses();
