// portable_math.h: the elementary functions the program's numbers come
// from, computed by its own code from IEEE additions, multiplications,
// divisions and square roots only, so that a figure has the same bits on
// every machine and in the page (each C library rounds its exp, cos and log
// its own way in the last bit). Each is within about one unit in the last
// place of the true value; special values (zeros, infinities, NaN) as the C
// library gives them. Depends on nothing.
#pragma once

double PortableExp(double x);
double PortableExpm1(double x); // e^x - 1, accurate near 0
double PortableLog(double x);
double PortableLog10(double x); // exact at the powers of ten a double holds
double PortableSin(double x);
double PortableCos(double x);
double PortableAtan2(double y, double x);
double PortableHypot(double x, double y);
double PortablePow(double x, double y); // exact where an integer power is
