// inflate.h: the raw deflate format (RFC 1951) decoded, for the entries of
// a zip file. The same code on every device, the page included, so that a
// measurement's zip reads alike everywhere and needs no library.
//
// Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <string>

// Decodes the deflate stream in data[0..size) into out. Stops with false
// and a reason in `why` on a malformed stream, one that ends early, or one
// whose output would pass `limit` bytes (a zip bomb is cut short).
bool InflateRaw(const unsigned char* data, size_t size, size_t limit, std::string& out, std::string& why);
