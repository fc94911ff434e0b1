// tic_labels.h: the text of tic labels and its width on the screen, in the
// message font (MessageFontSize). The axes (axes.cpp) draw them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t TicLabelLength = 5; // characters of a label where five can tell its value

// The text of a tic label at `value` for tics `spacing` apart, `width`
// characters at least: at most five characters, save where not even one
// digit of an exponent form fits (three-digit exponents: -1e199, 5e-300);
// that label is the shortest form that reads as its value.
std::string TicLabelText(double value, double spacing, int16_t width);
// The same label in the first shorter form ("-.01", fewer decimals, the
// exponent form) whose characters fit `room` screen pixels and that tells
// it from its neighbours at value -+ spacing; the narrowest such form when
// none fits. A label whose plain text fits keeps it.
std::string WholeTicText(double value, double spacing, int16_t width, int room);
int LabelCharacterPixels();                 // pixels across (and down) one character of a label
int LabelInkWidth(const std::string& text); // pixels across its characters, leading blanks left out

// The label's plain fixed-point text (as TicLabelText writes it) fits five
// characters: no exponent form, no cut, no spacing below a thousandth.
bool TicLabelIsPlain(double value, double spacing, int16_t width);
// The power of ten of a spacing (a power of ten give or take its roundings,
// or any spacing: the power of its leading digit).
int SpacingPower(double spacing);
// value / 10^power, without overflowing the power itself.
double WithoutPower(double value, int power);
// The mark of an axis whose labels leave out the common power: "x1e199".
std::string PowerMarkText(int power);
