// startup.h: graphics start-up and shutdown, and the InputPort.
#pragma once

void StartGraphics(); // graphics mode, settings, InputPort, viewport 0, mouse
void EndGraphics();   // cleared screen, back to text mode
void DefineInputPort(double x1, double x2, double y1, double y2); // screen fractions, y upwards
void DrawInputPort();                                             // select, fill and frame the InputPort
