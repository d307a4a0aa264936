#pragma once

// The text std::to_chars(first, last, value) writes for a double (the shortest one that reads back as the same
// value, in fixed or scientific form, whichever is shorter), written faster for the values the word memory keeps:
// positive values below ten million with at most eight decimals, as its scheduler rounds them. Any other value is
// written by std::to_chars itself. first must have room for 31 characters; returns the end of the text.
char* putShortestDecimal(char* first, double value);
