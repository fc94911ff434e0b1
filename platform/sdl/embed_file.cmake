# embed_file.cmake: a file's bytes as a C++ array, so that the program
# carries them and finds no file at run time.
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=Symbol -P embed_file.cmake
# writes `const unsigned char Symbol[]` and `const size_t SymbolSize`.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}"
  "// Generated from ${INPUT} by embed_file.cmake; not edited by hand.\n"
  "#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[];\n"
  "extern const size_t ${NAME}Size;\n"
  "const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n"
  "const size_t ${NAME}Size = ${size};\n")
